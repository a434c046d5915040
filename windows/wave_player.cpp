#include "windows/wave_player.h"

namespace windows {

void PlayWaveResource(platform::System& sys, const WaveId& id, std::optional<std::uint32_t> flags) {
    constexpr std::uint32_t kSndNoDefault = 2;
    constexpr std::uint32_t kSndMemory = 4;
    // The resource's own memory lives as long as the program, so a sound
    // played asynchronously never plays from freed memory.
    const platform::ByteView sound = std::visit([&](const auto& key) { return sys.resourceView(L"WAVE", key); }, id);
    // Without data there is no first byte to hand over.
    if (sound.empty()) throw platform::failure(platform::failures::kResourceNotFound);
    const std::uint32_t how = flags.value_or(kSndNoDefault | kSndMemory) | kSndMemory;
    sys.sndPlaySoundA(sound.data(), how);
}

}  // namespace windows
