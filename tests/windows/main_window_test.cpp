#include <gtest/gtest.h>

#include <algorithm>

#include "program_fixture.h"

namespace {

using testing_windows::ProgramWorld;

using testing_windows::kFace;
using testing_windows::kRightStrip;
using testing_windows::Point;

// A world with the main window up, the prompt showing or not. Without the
// prompt the game folder then loses a marker, so that a run stops at its
// check and touches nothing.
struct MainWindow : ProgramWorld {
    explicit MainWindow(bool prompt) {
        if (!prompt) layOutGameFolder();
        showMain();
        if (!prompt) sys.remove(testing_windows::kDefaultFolder + cleaner::kMarkerFiles[0]);
    }
};

TEST(MainWindowClicks, EachPlaceDoesWhatItsZoneDoes) {
    struct Case {
        Point at;
        bool prompt;
        const wchar_t* picturesSeen;  // besides Hintergrund, in order
    };
    const Case cases[] = {
        {{4000, 2500}, false, L"Button_klick"},  // the bar over the face band: a run
        {{5200, 4000}, false, L"Button_klick"},  // the upright below the bar
        {kFace, false, L"hintergrund2"},
        {kRightStrip, false, L"to_head"},
        {{6500, 4000}, false, L"to_head"},
        {{4700, 500}, false, L"to_head"},  // the staircase between face and cross
        {{100, 4000}, false, L""},         // no zone
        {{3000, 4900}, true, L""},         // the prompt's caption over the face band
        {{3000, 4900}, false, L"hintergrund2"},
    };
    for (const Case& c : cases) {
        MainWindow w(c.prompt);
        std::wstring seen;
        w.toolkit.onPump = [&] {
            for (const tk::Picture* p : {&w.main.Button_klick, &w.main.hintergrund2, &w.main.to_head}) {
                if (p->visible() && seen.find(p->name()) == std::wstring::npos) seen += p->name();
            }
        };
        fake::click(w.main, c.at.x, c.at.y);
        EXPECT_EQ(seen, c.picturesSeen) << c.at.x << "," << c.at.y << (c.prompt ? " with the prompt" : "");
        EXPECT_EQ(w.shownPictures(), L"Hintergrund") << c.at.x << "," << c.at.y;
    }
}

// Where two controls overlap, the front one takes the point; hidden, it
// leaves the point to the one behind.
TEST(MainWindowClicks, FrontControlWinsWhereControlsOverlap) {
    struct Member {
        const wchar_t* name;
        int index;
    };
    struct Case {
        Point at;
        bool prompt;
        Member front, behind;
    };
    const Case cases[] = {
        // The upright's seams with the staircases, the right strip and the face bands.
        {{5000, 245}, false, {L"button", 0}, {L"button2", 1}},
        {{4925, 300}, false, {L"button", 0}, {L"button2", 2}},
        {{4925, 500}, false, {L"button", 0}, {L"button2", 3}},
        {{4925, 800}, false, {L"button", 0}, {L"button2", 4}},
        {{4925, 1000}, false, {L"button", 0}, {L"button2", 5}},
        {{4925, 1250}, false, {L"button", 0}, {L"button2", 6}},
        {{4925, 4000}, false, {L"button", 0}, {L"button2", 7}},
        {{4925, 4300}, false, {L"button", 0}, {L"button2", 8}},
        {{4925, 4500}, false, {L"button", 0}, {L"button2", 9}},
        {{5525, 1000}, false, {L"button", 0}, {L"button2", 0}},
        {{4925, 1400}, false, {L"button", 0}, {L"das_boese", 6}},
        {{4925, 1700}, false, {L"button", 0}, {L"das_boese", 7}},
        {{4925, 3000}, false, {L"button", 0}, {L"das_boese", 8}},
        {{4925, 3600}, false, {L"button", 0}, {L"das_boese", 9}},
        {{4925, 3800}, false, {L"button", 0}, {L"das_boese", 10}},
        // The thin band under the forehead.
        {{1000, 1205}, false, {L"das_boese", 17}, {L"das_boese", 4}},
        {{1000, 1325}, false, {L"das_boese", 17}, {L"das_boese", 6}},
        {{4600, 1205}, false, {L"das_boese", 17}, {L"button2", 5}},
        {{4690, 1250}, false, {L"das_boese", 17}, {L"button2", 6}},
        // The bar over the face and over the right strip.
        {{4000, 2500}, false, {L"button", 1}, {L"das_boese", 7}},
        {{6000, 2500}, false, {L"button", 1}, {L"button2", 0}},
        // The prompt: its caption before the face bands, behind the cross
        // zones; the text box before everything.
        {{3000, 4900}, true, {L"Label5", -1}, {L"das_boese", 13}},
        {{5000, 4900}, true, {L"button", 0}, {L"Label5", -1}},
        {{6000, 4900}, true, {L"button2", 0}, {L"Label5", -1}},
        {{4700, 4805}, true, {L"button2", 9}, {L"Label5", -1}},
        {{5200, 5200}, true, {L"text1", -1}, {L"button", 0}},
    };
    for (const Case& c : cases) {
        MainWindow w(c.prompt);
        tk::Control& front = w.control(c.front.name, c.front.index);
        tk::Control& behind = w.control(c.behind.name, c.behind.index);
        EXPECT_EQ(w.main.hitTest(c.at.x, c.at.y), &front) << c.at.x << "," << c.at.y;
        front.setVisible(false);
        EXPECT_EQ(w.main.hitTest(c.at.x, c.at.y), &behind) << c.at.x << "," << c.at.y;
    }
}

TEST(MainWindowClicks, NoZoneIsMemberFiveOfTheHead) {
    MainWindow w(false);
    EXPECT_EQ(w.main.das_boese.count(), 17);
    EXPECT_FALSE(w.main.das_boese.has(5));
}

TEST(PictureFlash, ShowsItsPictureForAFifthOfASecondAndHoldsAsLongAgain) {
    struct Case {
        Point at;
        const wchar_t* flash;
    };
    for (const Case& c : {Case{kFace, L"hintergrund2"}, Case{kRightStrip, L"to_head"}}) {
        MainWindow w(false);
        auto& seen = w.watch([&] { return w.shownPictures(); });
        const std::int64_t start = w.now();
        fake::click(w.main, c.at.x, c.at.y);
        const std::int64_t returned = w.now() - start;

        ASSERT_EQ(seen.size(), 2u) << c.flash;
        EXPECT_EQ(seen[0].what, c.flash);
        EXPECT_EQ(seen[1].what, L"Hintergrund");
        EXPECT_NEAR(seen[1].at - start, 200, 3) << c.flash;
        EXPECT_NEAR(returned, 400, 3) << c.flash;
    }
}

// A second click during a flash runs its whole flash inside the first one.
TEST(PictureFlash, QuickClicksEndWithTheNormalPicture) {
    struct Case {
        Point first, second;
        std::vector<std::wstring> inView;
    };
    const Case cases[] = {
        {kFace, kFace, {L"hintergrund2", L"Hintergrund"}},
        {kFace, kRightStrip, {L"hintergrund2", L"to_head", L"Hintergrund"}},
        {kRightStrip, kFace, {L"to_head", L"hintergrund2", L"Hintergrund"}},
    };
    for (const Case& c : cases) {
        MainWindow w(false);
        auto& seen = w.watch([&] { return w.shownPictures(); });
        const std::int64_t start = w.now();
        w.toolkit.at(start + 100, [&] { fake::click(w.main, c.second.x, c.second.y); });
        fake::click(w.main, c.first.x, c.first.y);

        std::vector<std::wstring> inView;
        for (const auto& s : seen) inView.push_back(s.what);
        EXPECT_EQ(inView, c.inView);
        EXPECT_NEAR(w.now() - start, 700, 5);
    }
}

TEST(MainWindowLayout, FocusVisitsTheFolderBoxFirstAndTheLogLast) {
    MainWindow w(true);
    std::vector<const tk::Control*> windowed;
    for (const auto& c : w.main.controls()) {
        if (c->windowed()) windowed.push_back(c.get());
    }
    std::stable_sort(windowed.begin(), windowed.end(),
                     [](const tk::Control* a, const tk::Control* b) { return a->tabIndex() < b->tabIndex(); });
    std::wstring order;
    for (const tk::Control* c : windowed) order += c->name() + L" ";
    EXPECT_EQ(order, L"text1 OLE1 OLE2 OLE3 cmdSearchFolder txtDebug ");
}

}  // namespace
