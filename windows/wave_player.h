#pragma once
// The wave player of the main window: plays a sound of the resources.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "platform/system.h"

namespace windows {

// A resource of type "WAVE", by number or by name.
using WaveId = std::variant<int, std::wstring>;

// Plays the resource with sndPlaySoundA. Without flags it plays
// synchronously and plays no default sound; the sound is always taken from
// memory.
void PlayWaveResource(platform::System& sys, const WaveId& id, std::optional<std::uint32_t> flags = std::nullopt);

}  // namespace windows
