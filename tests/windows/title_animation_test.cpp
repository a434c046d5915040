#include <gtest/gtest.h>

#include <iterator>

#include "program_fixture.h"

namespace {

using testing_windows::ProgramWorld;
using testing_windows::Seen;

// The running timer of the chain and the shown words with their colours.
std::wstring screen(const windows::Austilger& m) {
    std::wstring out;
    for (const tk::Timer* t : {&m.Timer1, &m.Timer2, &m.Timer3, &m.Timer4, &m.Timer5, &m.Timer6, &m.Timer7}) {
        if (t->enabled()) out += t->name() + L" ";
    }
    out += L"|";
    for (const tk::Label* word : {&m.Label1, &m.Label2, &m.Label3, &m.Label4}) {
        if (!word->visible()) continue;
        const tk::Color c = word->foreColor();
        const wchar_t* colour = c == tk::colors::yellow ? L" gelb" : c == tk::colors::red ? L" rot" : L" ?";
        out += L" " + word->style().caption + colour;
    }
    return out;
}

// Counted from the enabling of Timer1, events pumped all the time.
const Seen kTimeline[] = {
    {350, L"Timer2 | NX gelb"},
    {700, L"Timer3 | NX rot fahr gelb"},
    {1050, L"Timer4 | NX rot fahr rot zur gelb"},
    {1400, L"Timer5 | NX rot fahr rot zur rot HÖLLE gelb"},
    {1750, L"Timer6 | NX rot fahr rot zur rot HÖLLE rot"},
    {2100, L"Timer7 | NX rot fahr rot zur rot HÖLLE rot"},
    {3100, L"| NX gelb fahr rot zur rot HÖLLE rot"},
    {3150, L"| fahr gelb zur rot HÖLLE rot"},
    {3200, L"| zur gelb HÖLLE rot"},
    {3250, L"| HÖLLE gelb"},
    {3300, L"|"},
};

struct TitleAnimation : ProgramWorld, ::testing::Test {
    TitleAnimation() {
        layOutGameFolder();
        showMain();
        toolkit.pumpStepMs = 1;
        watch([this] { return screen(main); });
    }

    // Enables Timer1 as a run does, lets delayMs pass without a pump, then
    // pumps until the pass is long over. What the screen showed, in ms from
    // the enabling.
    std::vector<Seen> playPass(std::int64_t delayMs = 0) {
        seen.clear();
        main.Timer1.setEnabled(true);
        const std::int64_t start = now();
        toolkit.clockNow.now += delayMs;
        toolkit.runFor(5000);
        std::vector<Seen> out;
        for (const Seen& s : seen) out.push_back({s.at - start, s.what});
        return out;
    }

    void expectTimeline(std::vector<Seen> screens, std::int64_t shift) {
        if (!screens.empty() && screens.front().what == L"Timer1 |") screens.erase(screens.begin());
        ASSERT_EQ(screens.size(), std::size(kTimeline));
        for (std::size_t i = 0; i < screens.size(); ++i) {
            EXPECT_EQ(screens[i].what, kTimeline[i].what);
            EXPECT_GE(screens[i].at, kTimeline[i].at + shift) << screens[i].what;
            EXPECT_LE(screens[i].at, kTimeline[i].at + shift + 3) << screens[i].what;
        }
    }

    void expectAtRest() {
        EXPECT_EQ(screen(main), L"|");
        for (const tk::Label* word : {&main.Label1, &main.Label2, &main.Label3, &main.Label4}) {
            EXPECT_EQ(word->foreColor(), tk::colors::yellow) << word->name();
        }
    }
};

TEST_F(TitleAnimation, FollowsTheTimelineAndComesBackToRest) {
    const auto first = playPass();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first.front().what, L"Timer1 |");
    expectTimeline(first, 0);
    expectAtRest();

    // Nothing starts again by itself; enabling Timer1 plays the same pass.
    toolkit.runFor(3000);
    expectAtRest();
    expectTimeline(playPass(), 0);
    expectAtRest();
}

TEST_F(TitleAnimation, ALateFirstTickShiftsThePassWithoutSkippingAStep) {
    // The first pump comes 2 s late: "NX" then, the rest at its intervals.
    expectTimeline(playPass(2000), 2001 - 350);
    expectAtRest();
}

TEST(TitleAnimationClosed, ClosingTheMainWindowStopsThePassForGood) {
    // Each step of the pass, the fade-out's pauses included.
    for (std::int64_t closeAt : {200, 500, 900, 1200, 1600, 2000, 2500, 3120, 3170, 3220, 3270}) {
        ProgramWorld w;
        w.showMain();
        w.toolkit.pumpStepMs = 1;
        auto& seen = w.watch([&] { return screen(w.main); });
        w.main.Timer1.setEnabled(true);
        const std::int64_t start = w.now();
        w.toolkit.at(start + closeAt, [&] { w.main.closeRequested(); });
        EXPECT_THROW(w.toolkit.runFor(5000), fake::ProgramEnded);

        // From the close on, through the farewell's second, no word and no
        // timer of the chain.
        int afterClose = 0;
        for (const Seen& s : seen) {
            if (s.at <= start + closeAt) continue;
            ++afterClose;
            EXPECT_EQ(s.what, L"|") << "closed at " << closeAt << ", seen at " << s.at - start;
        }
        EXPECT_EQ(afterClose, 1) << closeAt;
        EXPECT_EQ(screen(w.main), L"|");
        EXPECT_NEAR(w.now() - start, closeAt + 1000, 3);
    }
}

}  // namespace
