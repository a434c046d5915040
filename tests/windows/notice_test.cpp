#include <gtest/gtest.h>

#include "program_fixture.h"

namespace {

using testing_windows::ProgramWorld;

// The main window after a run's work, with the prompt showing: Timer8 runs.
struct HandOverWorld : ProgramWorld {
    HandOverWorld() {
        toolkit.pumpStepMs = 1;
        showMain();
        main.setEnabled(false);
        main.Timer8.setEnabled(true);
        started = now();
    }
    std::int64_t started = 0;
};

struct HandOver : HandOverWorld, ::testing::Test {};

TEST_F(HandOver, TheNoticeComesUpAfterOnePointOneSecondsAndEndsTheProgramAfter35) {
    toolkit.runUntil(started + 999);
    EXPECT_FALSE(main.Timer9.enabled());
    toolkit.runUntil(started + 1000);
    EXPECT_FALSE(main.Timer8.enabled());
    EXPECT_TRUE(main.Timer9.enabled());
    toolkit.runUntil(started + 1099);
    EXPECT_FALSE(notice.shown());
    ASSERT_TRUE(promptShown());

    toolkit.runUntil(started + 1100);
    EXPECT_FALSE(main.Timer9.enabled());
    EXPECT_FALSE(main.text1.visible());
    EXPECT_FALSE(main.text1.enabled());
    EXPECT_FALSE(main.Label5.visible());
    EXPECT_FALSE(main.cmdSearchFolder.visible());
    EXPECT_FALSE(main.enabled());
    EXPECT_TRUE(notice.shown());
    EXPECT_TRUE(notice.Timer1.enabled());

    EXPECT_THROW(toolkit.runFor(40000), fake::ProgramEnded);
    EXPECT_EQ(now(), started + 1100 + 35000);
    EXPECT_FALSE(notice.shown());
    // The main window ends with the program, without its farewell.
    EXPECT_TRUE(main.shown());
    EXPECT_FALSE(main.to_hell.visible());
    EXPECT_TRUE(main.Hintergrund.visible());
}

TEST(Notice, AClickAnywhereOnItEndsTheProgramAtOnce) {
    struct Point {
        int x, y;
    };
    // A sentence in white, one's dark red edge, the picture, the far corner.
    for (Point p : {Point{2000, 450}, Point{1445, 845}, Point{300, 1000}, Point{5305, 2005}}) {
        HandOverWorld w;
        w.toolkit.runUntil(w.started + 1100);
        ASSERT_TRUE(w.notice.shown());
        const std::int64_t shown = w.now();
        EXPECT_THROW(fake::click(w.notice, p.x, p.y), fake::ProgramEnded) << p.x << "," << p.y;
        EXPECT_FALSE(w.notice.shown());
        EXPECT_EQ(w.now(), shown);
        EXPECT_FALSE(w.main.to_hell.visible());
    }
}

// The whole road: a run passes its check, restores, and hands over.
TEST(HandOverAfterARun, FollowsTheRunsEnd) {
    ProgramWorld w;
    w.layOutRun();
    w.showMain();
    fake::click(w.main, 5200, 4000);
    ASSERT_EQ(w.sys.started.size(), 2u);
    EXPECT_TRUE(w.main.Timer8.enabled());
    EXPECT_FALSE(w.main.enabled());
    w.toolkit.runFor(1200);
    EXPECT_TRUE(w.notice.shown());
    EXPECT_THROW(w.toolkit.runFor(36000), fake::ProgramEnded);
}

}  // namespace
