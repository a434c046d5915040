#include "cleaner/game_folder.h"

#include "cleaner/file_helpers.h"

namespace cleaner {

const std::array<const wchar_t*, 20> kMarkerFiles = {
    L"\\base\\update103.pk3",  L"\\base\\update102.pk3",     L"\\base\\update101.pk3",
    L"\\base\\textures1234.pk3", L"\\base\\textures0.pk3",    L"\\base\\skins.pk3",
    L"\\base\\musicandsound.pk3", L"\\base\\mp.pk3",          L"\\base\\models.pk3",
    L"\\base\\maps.pk3",       L"\\snd_dsx86.dll",           L"\\snd_alx86.dll",
    L"\\Menusx86.dll",         L"\\IFC22.dll",               L"\\gamex86.dll",
    L"\\ffx86.dll",            L"\\EaxMan.dll",              L"\\cgamex86.dll",
    L"\\sof2mp.exe",           L"\\sof2.exe",
};

bool IsGameFolder(platform::System& sys, const std::wstring& folder) {
    bool all = true;
    // Every marker is tested, so the recorded error code is always the one
    // left by the last test.
    for (const wchar_t* marker : kMarkerFiles) {
        all = FileExists(sys, folder + marker) && all;
    }
    return all;
}

}  // namespace cleaner
