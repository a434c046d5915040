#include <gtest/gtest.h>

#include "support/fake_system.h"
#include "windows/wave_player.h"

namespace {

using windows::PlayWaveResource;

TEST(WavePlayer, PlaysFromTheResourcesOwnMemoryWithTheMemoryFlag) {
    struct Case {
        std::optional<std::uint32_t> flags;
        std::uint32_t played;
    };
    const Case cases[] = {
        {std::nullopt, 6},  // synchronous, no default sound
        {1, 5},             // asynchronous: the data must outlive the call
        {4 | 2, 6},
    };
    for (const Case& c : cases) {
        fake::System sys;
        sys.resources[L"WAVE#SELECT"] = platform::Bytes{'R', 'I', 'F', 'F'};
        PlayWaveResource(sys, std::wstring(L"SELECT"), c.flags);
        EXPECT_EQ(sys.calls.back(), L"sndPlaySoundA " + std::to_wstring(c.played));
        EXPECT_EQ(sys.playedSound, sys.resources[L"WAVE#SELECT"].data());
    }
}

TEST(WavePlayer, AMissingOrEmptyResourceFails) {
    fake::System sys;
    sys.addResource(L"WAVE", 7, {});
    for (const windows::WaveId& id : {windows::WaveId(7), windows::WaveId(std::wstring(L"FEHLT"))}) {
        EXPECT_THROW(PlayWaveResource(sys, id), platform::Failure);
    }
    EXPECT_EQ(sys.callCount("sndPlaySoundA"), 0);
}

}  // namespace
