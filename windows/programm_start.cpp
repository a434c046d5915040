#include "windows/programm_start.h"

#include <string_view>

#include "resources/resource_ids.h"
#include "windows/austilger.h"

namespace windows {
namespace {

const tk::FormStyle kSplashStyle{
    .caption = L"",
    .clientWidth = 3735,
    .clientHeight = 5325,
    .titleBar = false,
    .closeBox = false,
    .taskBar = false,
    .iconId = IDI_BLANK,
    .blackBackground = false,
};

// The maker's name at the foot of the picture, large initials and all.
// "ransk" is widened to the right so that the substitute fonts do not cut it.
struct NamePart {
    std::wstring_view name;
    const wchar_t* caption;
    tk::Rect rect;
    float points;
};

const NamePart kName[] = {
    {L"Label4", L"ransk", {2180, 4900, 780, 255}, 12.0f},
    {L"Label3", L"D", {1920, 4800, 375, 495}, 18.0f},
    {L"Label2", L"alvo", {1220, 4930, 1215, 375}, 13.5f},
    {L"Label1", L"T", {960, 4800, 375, 495}, 24.0f},
};

void addControls(tk::Form& form) {
    for (const NamePart& part : kName) {
        tk::LabelStyle style;
        style.caption = part.caption;
        style.font = tk::Font{L"MS Sans Serif", part.points, true};
        style.fore = tk::colors::white;
        form.add<tk::Label>(std::wstring(part.name), -1, part.rect, true, style);
    }
    form.add<tk::Picture>(L"Splash_Pic", tk::Rect{0, 0, 3750, 5325}, true, IDP_SPLASH, false);
}

}  // namespace

Programm_Start::Programm_Start(tk::Toolkit& toolkit, Austilger& mainWindow)
    : tk::Form(toolkit, kSplashStyle), SplashTimer(addTimer(L"SplashTimer", 1500)), mainWindow_(mainWindow) {
    addControls(*this);
    // The timer runs from the moment the window loads.
    onLoad = [this] { SplashTimer.setEnabled(true); };
    SplashTimer.onTick = [this] { SplashTimer_Tick(); };
}

void Programm_Start::SplashTimer_Tick() {
    SplashTimer.setEnabled(false);
    // Loads the main window first, which runs its load handler.
    mainWindow_.show();
    close();
}

}  // namespace windows
