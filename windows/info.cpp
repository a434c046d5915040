#include "windows/info.h"

#include <string_view>

#include "resources/resource_ids.h"
#include "windows/control_lookup.h"

namespace windows {
namespace {

const tk::FormStyle kInfoStyle{
    .caption = L"",
    .clientWidth = 5310,
    .clientHeight = 2010,
    .titleBar = false,
    .closeBox = false,
    .taskBar = false,
    .iconId = IDI_BLANK,
    .blackBackground = true,
};

const wchar_t* const kGone = L"NX ist zur HÖLLE gefahren und richtet jetzt keinen schaden mehr an!";
const wchar_t* const kSurvivor =
    L"Es ist möglich das ein kleiner teil des bösen überlebt hat, diesen solltet ihr unverzüglich zerstören.";
const wchar_t* const kWarning = L"Das Böse darf sich nicht wieder ausbreiten!";

// Each sentence stands twice: a white copy 15 twips right of and below a
// dark red one, which shows as a thin edge.
struct Sentence {
    std::wstring_view name;
    tk::Rect rect;
    tk::Color fore;
    const wchar_t* text;
};

// Earlier rows lie in front, so the white copies must come before the dark red ones or the red
// would cover them.
const Sentence kSentences[] = {
    {L"Label6", {1455, 1455, 3735, 375}, tk::colors::white, kWarning},
    {L"Label5", {1455, 855, 3735, 615}, tk::colors::white, kSurvivor},
    {L"Label4", {1455, 375, 3735, 375}, tk::colors::white, kGone},
    {L"Label3", {1440, 1440, 3735, 375}, tk::colors::darkRed, kWarning},
    {L"Label2", {1440, 840, 3735, 615}, tk::colors::darkRed, kSurvivor},
    {L"Label1", {1440, 360, 3735, 375}, tk::colors::darkRed, kGone},
};

void addControls(tk::Form& form) {
    // In front of everything and past the edges, so every click lands on it.
    form.add<tk::Label>(L"exit", -1, tk::Rect{0, 0, 5415, 2055}, true, tk::LabelStyle{});
    for (const Sentence& s : kSentences) {
        tk::LabelStyle style;
        style.caption = s.text;
        style.font = tk::Font{L"MS Sans Serif", 8.25f, true};
        style.fore = s.fore;
        style.wordWrap = true;
        form.add<tk::Label>(std::wstring(s.name), -1, s.rect, true, style);
    }
    // Added last so that it lies behind the text.
    form.add<tk::Picture>(L"Image1", tk::Rect{0, 0, 5295, 2010}, true, IDP_NOTICE, true);
}

}  // namespace

// Timer1 is a reference and must be bound here; the Form base already exists, so addTimer can be
// called.
info::info(tk::Toolkit& toolkit) : tk::Form(toolkit, kInfoStyle), Timer1(addTimer(L"Timer1", 35000)) {
    addControls(*this);
    controlOf<tk::Label>(*this, L"exit").onClick = [this](int) { exit_Click(); };
    Timer1.onTick = [this] { Timer1_Tick(); };
}

void info::exit_Click() {
    close();
    toolkit().endProgram();
}

// Ends the program just as a click does, for a notice nobody clicks.
void info::Timer1_Tick() {
    close();
    toolkit().endProgram();
}

}  // namespace windows
