#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "program_fixture.h"

namespace {

using testing_windows::ProgramWorld;

using testing_windows::kFace;
using testing_windows::kCross;
using testing_windows::kRightStrip;

TEST(Farewell, ShowsTheFarewellPictureForASecondAndEnds) {
    struct Case {
        const char* situation;
        bool gameAtDefault;
        std::function<void(ProgramWorld&)> lead;  // what comes before the close
    };
    const Case cases[] = {
        {"right after start-up", true, [](ProgramWorld&) {}},
        {"with the prompt", false, [](ProgramWorld&) {}},
        {"during a flash", true, [](ProgramWorld& w) { fake::click(w.main, kFace.x, kFace.y); }},
        {"within the first 0.11 s of a run", true, [](ProgramWorld& w) { fake::click(w.main, kCross.x, kCross.y); }},
    };
    for (const Case& c : cases) {
        ProgramWorld w;
        if (c.gameAtDefault) w.layOutRun();
        w.showMain();
        // The timer and its label are switched on so that the checks after the close can see both
        // turned off.
        w.main.Timer1.setEnabled(true);  // the title animation as a run starts it
        w.main.Label1.setVisible(true);
        w.toolkit.pumpStepMs = 1;
        std::int64_t closedAt = 0;
        bool farewellInView = true;
        // At 50 ms the close lands inside a flash, whose click takes about 400 ms to return, and
        // before a run's first 0.11 s are over.
        w.toolkit.at(w.now() + 50, [&] {
            closedAt = w.now();
            // Installed only at the close, so the picture must be visible at every pump from then
            // on; a single miss leaves the flag false.
            w.toolkit.onPump = [&] { farewellInView = farewellInView && w.main.to_hell.visible(); };
            w.main.closeRequested();
        });
        EXPECT_THROW(
            {
                c.lead(w);
                w.toolkit.runFor(5000);
            },
            fake::ProgramEnded)
            << c.situation;

        EXPECT_TRUE(farewellInView) << c.situation;
        EXPECT_NEAR(w.now() - closedAt, 1000, 3) << c.situation;
        EXPECT_FALSE(w.main.shown()) << c.situation;
        EXPECT_TRUE(w.main.to_hell.visible());
        EXPECT_FALSE(w.main.Hintergrund.visible());
        EXPECT_FALSE(w.main.text1.visible());
        EXPECT_FALSE(w.main.Label5.visible());
        EXPECT_FALSE(w.main.cmdSearchFolder.visible());
        EXPECT_FALSE(w.main.Label1.visible());
        EXPECT_FALSE(w.main.Timer1.enabled());
        EXPECT_TRUE(w.main.enabled()) << c.situation;
        // Nothing tested or touched on disk.
        EXPECT_TRUE(w.sys.calls.empty()) << c.situation;
    }
}

// Once a run has disabled the window, a close from the system waits for the
// run's end; the farewell then ends the program.
TEST(Farewell, ACloseDuringARunWaitsForItsEnd) {
    ProgramWorld w;
    w.layOutRun();
    w.showMain();
    bool requested = false;
    // 99 means the farewell has not been seen yet; if it never appears, the comparison with 2
    // fails.
    std::size_t extractorsAtFarewell = 99;
    w.toolkit.onPump = [&] {
        // A disabled window with the hourglass marks a run at work, and the flag keeps the request
        // to a single one.
        if (!requested && !w.main.enabled() && w.main.pointer() == tk::Pointer::Hourglass) {
            requested = true;
            w.main.closeRequested();
        }
        // Keeps the count from the first pump that shows the farewell: 2 means both processes had
        // been started by then.
        if (w.main.to_hell.visible() && extractorsAtFarewell == 99) extractorsAtFarewell = w.sys.started.size();
    };
    EXPECT_THROW(fake::click(w.main, kCross.x, kCross.y), fake::ProgramEnded);

    ASSERT_TRUE(requested);
    EXPECT_EQ(extractorsAtFarewell, 2u);
    EXPECT_EQ(w.main.pointer(), tk::Pointer::Normal);
    EXPECT_TRUE(w.main.to_hell.visible());
    EXPECT_FALSE(w.main.shown());
    EXPECT_FALSE(w.notice.shown());
}

// The system may end the process as soon as the close from the session's end
// has returned. So once a run has disabled the window the session is asked to
// wait; the farewell follows the run, with all of its work done.
TEST(SessionEnd, WaitsForARunThatDisabledTheWindowThenTheFarewellFollows) {
    struct Case {
        const char* moment;
        std::function<bool(const ProgramWorld&)> reached;
    };
    const Case cases[] = {
        {"as the window is disabled", [](const ProgramWorld& w) { return !w.main.enabled(); }},
        {"with the first extractor", [](const ProgramWorld& w) { return w.sys.started.size() == 1; }},
        {"with the second extractor",
         [](const ProgramWorld& w) { return w.sys.started.size() == 2 && w.main.pointer() == tk::Pointer::Hourglass; }},
    };
    for (const Case& c : cases) {
        ProgramWorld w;
        w.layOutRun();
        w.showMain();
        std::optional<bool> mayEnd;
        std::size_t extractorsAtFarewell = 99;
        std::vector<std::wstring> workingFilesAtFarewell;
        w.toolkit.onPump = [&] {
            if (!mayEnd && c.reached(w)) mayEnd = w.main.endSessionQueried(false);
            if (w.main.to_hell.visible() && extractorsAtFarewell == 99) {
                extractorsAtFarewell = w.sys.started.size();
                workingFilesAtFarewell = w.workingFiles();
            }
        };
        EXPECT_THROW(fake::click(w.main, kCross.x, kCross.y), fake::ProgramEnded) << c.moment;

        ASSERT_TRUE(mayEnd.has_value()) << c.moment;
        EXPECT_FALSE(*mayEnd) << c.moment;
        EXPECT_EQ(extractorsAtFarewell, 2u) << c.moment;
        EXPECT_TRUE(workingFilesAtFarewell.empty()) << c.moment;
        EXPECT_EQ(w.main.pointer(), tk::Pointer::Normal) << c.moment;
        EXPECT_FALSE(w.main.shown()) << c.moment;
        EXPECT_FALSE(w.notice.shown()) << c.moment;
    }
}

// Before the run has disabled the window, and at a critical end, the session
// may end at once: nothing waits, and the run goes on to the notice.
TEST(SessionEnd, MayEndAtOnceOutsideTheWorkAndWhenCritical) {
    struct Case {
        const char* moment;
        std::int64_t afterClickMs;  // -1: before the click
        bool critical;
    };
    const Case cases[] = {
        {"before a run", -1, false},
        {"with the cross lit", 50, false},
        {"after the lit cross, the window still enabled", 105, false},
        {"critical, the window disabled", 150, true},
        {"critical, with the hourglass", 300, true},
    };
    for (const Case& c : cases) {
        ProgramWorld w;
        w.layOutRun();
        w.showMain();
        w.toolkit.pumpStepMs = 1;
        std::optional<bool> mayEnd;
        bool enabledWhenAsked = false;
        const auto ask = [&] {
            enabledWhenAsked = w.main.enabled();
            mayEnd = w.main.endSessionQueried(c.critical);
        };
        if (c.afterClickMs < 0) ask();
        else w.toolkit.at(w.now() + c.afterClickMs, ask);
        fake::click(w.main, kCross.x, kCross.y);
        w.toolkit.runFor(1200);

        ASSERT_TRUE(mayEnd.has_value()) << c.moment;
        EXPECT_TRUE(*mayEnd) << c.moment;
        EXPECT_EQ(enabledWhenAsked, !c.critical) << c.moment;
        EXPECT_EQ(w.sys.started.size(), 2u) << c.moment;
        EXPECT_TRUE(w.notice.shown()) << c.moment;
        EXPECT_FALSE(w.main.to_hell.visible()) << c.moment;
    }
}

// The reason the system shows while the session waits is held exactly while
// a run has the window disabled: not during the lit cross, not after a failed
// check, not behind the notice.
TEST(SessionEnd, TheBusyReasonIsHeldWhileTheRunHasTheWindowDisabled) {
    for (const bool gameAtDefault : {true, false}) {
        ProgramWorld w;
        if (gameAtDefault) w.layOutRun();
        w.showMain();
        bool inRun = false;
        int heldPumps = 0;
        std::vector<std::int64_t> wrong;
        w.toolkit.onPump = [&] {
            const bool held = !w.main.heldReason().empty();
            if (held != (inRun && !w.main.enabled())) wrong.push_back(w.now());
            heldPumps += held;
        };
        inRun = true;
        fake::click(w.main, kCross.x, kCross.y);
        inRun = false;
        EXPECT_EQ(w.main.heldReason(), L"") << gameAtDefault;
        w.toolkit.runFor(1200);

        EXPECT_TRUE(wrong.empty()) << gameAtDefault << ": first at " << (wrong.empty() ? 0 : wrong[0]);
        EXPECT_EQ(heldPumps > 0, gameAtDefault);
        EXPECT_EQ(w.notice.shown(), gameAtDefault);
        EXPECT_EQ(w.main.enabled(), !gameAtDefault);
    }
}

// Once the farewell has begun the hot zones take no clicks, and a further
// close starts no second farewell.
TEST(Farewell, TakesNoClicksAndNoSecondClose) {
    ProgramWorld w;
    w.layOutRun();
    w.showMain();
    w.toolkit.pumpStepMs = 1;
    const std::int64_t start = w.now();
    std::int64_t closedAt = 0;
    std::wstring otherPictures;
    w.toolkit.at(start + 10, [&] {
        closedAt = w.now();
        w.toolkit.onPump = [&] {
            if (w.shownPictures() != L"to_hell") otherPictures = w.shownPictures();
        };
        w.main.closeRequested();
    });
    w.toolkit.at(start + 200, [&] { fake::click(w.main, kCross.x, kCross.y); });
    w.toolkit.at(start + 400, [&] { fake::click(w.main, kFace.x, kFace.y); });
    w.toolkit.at(start + 500, [&] { fake::click(w.main, kRightStrip.x, kRightStrip.y); });
    w.toolkit.at(start + 600, [&] { w.main.closeRequested(); });
    EXPECT_THROW(w.toolkit.runFor(5000), fake::ProgramEnded);

    EXPECT_NEAR(w.now() - closedAt, 1000, 3);
    EXPECT_EQ(otherPictures, L"");
    EXPECT_TRUE(w.sys.calls.empty());  // no run tested anything
    EXPECT_FALSE(w.main.Timer1.enabled());
    EXPECT_TRUE(w.main.enabled());
    EXPECT_EQ(w.main.outerHeight(), 0);
}

}  // namespace
