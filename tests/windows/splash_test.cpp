#include <gtest/gtest.h>

#include "program_fixture.h"

namespace {

using testing_windows::ProgramWorld;

struct Splash : ProgramWorld, ::testing::Test {};

TEST_F(Splash, HandsOverToTheMainWindowOnceAfterItsTime) {
    // The splash counts from its own load, not from when it was made.
    toolkit.clockNow.now += 5000;
    splash.show();
    const std::int64_t shown = now();

    struct AtFirstTest {
        bool mainLoaded, mainShown, splashShown;
    };
    std::vector<AtFirstTest> atFirstTest;
    sys.inject = [&](const std::string&, const std::wstring&) -> std::optional<platform::Failure> {
        if (atFirstTest.empty()) atFirstTest.push_back({main.loaded(), main.shown(), splash.shown()});
        return std::nullopt;
    };

    toolkit.runUntil(shown + 1499);
    EXPECT_TRUE(sys.calls.empty()) << "nothing is tested on disk before the tick";
    EXPECT_FALSE(main.loaded());

    toolkit.runUntil(shown + 1500);
    // The main window's load tests the folder while it is still hidden and
    // the splash still up; then it shows, and the splash closes.
    ASSERT_EQ(atFirstTest.size(), 1u);
    EXPECT_TRUE(atFirstTest[0].mainLoaded);
    EXPECT_FALSE(atFirstTest[0].mainShown);
    EXPECT_TRUE(atFirstTest[0].splashShown);
    EXPECT_TRUE(main.shown());
    EXPECT_FALSE(splash.shown());
    EXPECT_EQ(splash.handle(), 0);
    EXPECT_FALSE(splash.SplashTimer.enabled());

    const int folderTests = sys.callCount("PathFileExistsA");
    EXPECT_EQ(folderTests, 20);
    toolkit.runFor(10000);
    EXPECT_EQ(sys.callCount("PathFileExistsA"), folderTests);
    EXPECT_FALSE(splash.shown());
}

}  // namespace
