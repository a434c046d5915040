/*
 * Builds the main window's controls from constant tables and hands back references to them by
 * member name. LayOutAustilger first adds the controls that are windows of their own, then walks
 * kFrontToBack, which fixes the stacking; addWindowless finds each name in the zone, label or
 * picture table and adds the control from that row. The finished form is then searched by name to
 * fill AustilgerControls. A table and the stacking list must therefore agree on each name: a place
 * without a row, or a wanted single control without a place, ends in std::logic_error.
 */
#include "windows/austilger_layout.h"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string_view>

#include "resources/resource_ids.h"
#include "windows/control_lookup.h"

namespace windows {

// The client area stops at 7545 by 5370, and several controls are placed beyond it on purpose: the
// log and its caption start below 5370, the three package boxes right of 7545.
const tk::FormStyle kAustilgerStyle{
    .caption = L" VORBANTH:   Die MIRVANDOL vom NX",
    .clientWidth = 7545,
    .clientHeight = 5370,
    .titleBar = true,
    .closeBox = true,
    .taskBar = true,
    .iconId = IDI_CROSS,
    .blackBackground = false,
};

// Serves both as the starting text of text1, which Form_Load tests, and as that box's tool tip.
const wchar_t* const kDefaultGameFolder = L"C:\\Programme\\Activision\\Soldier of Fortune2";

namespace {

const tk::Font kBold{L"MS Sans Serif", 8.25f, true};
const tk::Font kWordBig{L"MS Sans Serif", 24.0f, true};
const tk::Font kWordSmall{L"MS Sans Serif", 18.0f, false, true};

// The hot zones: captionless transparent labels, used only as click areas.
struct Zone {
    // The number the click handlers receive and the key in ControlArray. It is looked up by value,
    // so gaps and any order in the tables are fine.
    int index;
    // Left, top, width, height: the upright runs from 4920 to 5535 across and from 240 to 5415
    // down. Neighbours often overlap by 15 so that no dead line is left between them: button2's
    // zone 1 ends at 255, its zone 2 starts at 240.
    tk::Rect rect;
};

// Over the cross.
const Zone kButton[] = {
    {0, {4920, 240, 615, 5175}},   // the upright
    {1, {3360, 2040, 3855, 855}},  // the bar
};

// Next to the cross: the strip on the right, the upper and the lower staircase.
const Zone kButton2[] = {
    {0, {5520, 0, 2055, 5415}}, {1, {3720, 0, 1815, 255}},  {2, {4080, 240, 855, 255}},
    {3, {4320, 480, 615, 255}}, {4, {4440, 720, 495, 255}}, {5, {4560, 960, 375, 255}},
    {6, {4680, 1200, 255, 135}}, {7, {4800, 3960, 135, 255}}, {8, {4680, 4200, 255, 255}},
    {9, {4560, 4440, 375, 375}},
};

// Over the head, from the top edge down; there is no member 5.
const Zone kDasBoese[] = {
    {0, {1680, 0, 2055, 255}},   {1, {1440, 240, 2655, 255}},  {2, {1200, 480, 3135, 255}},
    {3, {960, 720, 3495, 255}},  {4, {840, 960, 3735, 255}},   {17, {720, 1200, 3975, 135}},
    {6, {600, 1320, 4335, 255}}, {7, {720, 1560, 4215, 1335}}, {16, {480, 2040, 255, 375}},
    {15, {240, 2400, 495, 375}}, {8, {1440, 2880, 3495, 615}}, {9, {1560, 3480, 3375, 255}},
    {10, {1680, 3720, 3255, 255}}, {11, {1800, 3960, 3015, 255}}, {12, {1920, 4200, 2775, 255}},
    {13, {2040, 4440, 2535, 615}}, {14, {2040, 5040, 2655, 375}},
};

struct ZoneArray {
    std::wstring_view name;
    std::span<const Zone> members;
    tk::Color fore;
    tk::Color back;
    const wchar_t* toolTip;
};

// The colours never show: the zones are fully transparent.
const ZoneArray kZoneArrays[] = {
    {L"button", kButton, tk::colors::black, tk::colors::red, L"MIRVANDOL vom NX"},
    {L"button2", kButton2, tk::colors::white, tk::colors::white, L""},
    {L"das_boese", kDasBoese, tk::colors::black, tk::colors::white, L""},
};

// All centred.
struct LabelRow {
    std::wstring_view name;
    tk::Rect rect;
    // Only the state at the start. The title timers show Label1 to Label4 one by one, and
    // Form_Load shows Label5 when the default folder fails its test.
    bool visible;
    const wchar_t* caption;
    // Refers to one of the font constants above, which live as long as the table does.
    const tk::Font& font;
    tk::Color fore;
    // When false, the black background that addLabel sets is painted; when true, that colour has
    // no effect.
    bool transparent;
};

const LabelRow kLabels[] = {
    {L"Label1", {1560, 2400, 1095, 495}, false, L"NX", kWordBig, tk::colors::yellow, true},
    {L"Label2", {1320, 2880, 1095, 495}, false, L"fahr", kWordSmall, tk::colors::yellow, true},
    {L"Label3", {1920, 3000, 1095, 495}, false, L"zur", kWordSmall, tk::colors::yellow, true},
    {L"Label4", {1200, 3480, 1935, 495}, false, L"HÖLLE", kWordBig, tk::colors::yellow, true},
    // White on black.
    {L"Label5", {960, 4800, 5655, 255}, false, L"Installationsordner von Soldier of Fortune 2 auswählen:", kBold,
     tk::colors::white, false},
    {L"Label6", {-120, 5520, 7695, 255}, true, L"Fehlerausgabe", kBold, tk::colors::white, false},
};

// Each one fills the client area, at the picture's natural size.
struct PictureRow {
    std::wstring_view name;
    int imageId;
    bool visible;
};

// The pictures all share one rectangle, so a visible one covers those behind it. Hintergrund
// stands in front of to_hell, hintergrund2 and to_head, which is why Flash and Farewell hide it
// before showing one of them.
const PictureRow kPictures[] = {
    {L"Button_klick", IDP_BUTTON_KLICK, false}, {L"Hintergrund", IDP_HINTERGRUND, true},
    {L"to_hell", IDP_TO_HELL, false},           {L"hintergrund2", IDP_HINTERGRUND2, false},
    {L"to_head", IDP_TO_HEAD, false},
};
// Slightly larger than the client area, by 15 across and 30 down, so no bare edge shows.
constexpr tk::Rect kPictureRect{0, 0, 7560, 5400};

// The labels and pictures, frontmost first; array members by index.
struct Place {
    std::wstring_view name;
    // Stays -1 for labels and pictures, which belong to no array; only addZone reads it.
    int index = -1;
};

// Where zones overlap, the earlier entry gets the click. The bar, button 1, comes first: it wins
// where it crosses the upright, and from 5520 to 7215 across it also wins over the strip, button2
// 0.
const Place kFrontToBack[] = {
    {L"button", 1},     {L"button", 0},     {L"button2", 9},    {L"button2", 8},    {L"button2", 7},
    {L"das_boese", 17}, {L"button2", 0},    {L"button2", 6},    {L"button2", 5},    {L"button2", 4},
    {L"button2", 3},    {L"button2", 2},    {L"button2", 1},    {L"Label5"},        {L"Label6"},
    {L"das_boese", 16}, {L"das_boese", 15}, {L"das_boese", 14}, {L"das_boese", 13}, {L"das_boese", 12},
    {L"das_boese", 11}, {L"das_boese", 10}, {L"das_boese", 9},  {L"das_boese", 8},  {L"das_boese", 7},
    {L"das_boese", 6},  {L"das_boese", 4},  {L"das_boese", 3},  {L"das_boese", 2},  {L"das_boese", 1},
    {L"das_boese", 0},  {L"Label4"},        {L"Label3"},        {L"Label2"},        {L"Label1"},
    {L"Button_klick"},  {L"Hintergrund"},   {L"to_hell"},       {L"hintergrund2"},  {L"to_head"},
};

// The order in which the keyboard focus visits the windowed controls.
const std::wstring_view kTabOrder[] = {L"text1", L"OLE1", L"OLE2", L"OLE3", L"cmdSearchFolder", L"txtDebug"};

// Returns the first row with this name, or null if there is none, which lets addWindowless try one
// table after another. The pointer leads into a constant table and stays valid. Callers must spell
// out Row, as it can't be deduced from a plain array.
template <class Row>
const Row* rowNamed(std::span<const Row> rows, std::wstring_view name) {
    auto it = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.name == name; });
    return it == rows.end() ? nullptr : &*it;
}

// Searches by index, not position: das_boese 17 is the sixth row of its table.
void addZone(tk::Form& form, const ZoneArray& zones, int index) {
    auto zone = std::find_if(zones.members.begin(), zones.members.end(),
                             [&](const Zone& z) { return z.index == index; });
    // Reached when kFrontToBack names an array but gives an index its table lacks, including a
    // forgotten one, which is -1.
    if (zone == zones.members.end()) throw std::logic_error("no such zone");
    tk::LabelStyle style;
    style.fore = zones.fore;
    style.back = zones.back;
    style.toolTip = zones.toolTip;
    form.add<tk::Label>(std::wstring(zones.name), index, zone->rect, true, style);
}

void addLabel(tk::Form& form, const LabelRow& label) {
    tk::LabelStyle style;
    style.caption = label.caption;
    style.font = label.font;
    style.fore = label.fore;
    style.back = tk::colors::black;
    style.transparent = label.transparent;
    style.align = tk::Align::Center;
    // Index -1 keeps the label out of arrayOf and is what controlOf looks for by default.
    form.add<tk::Label>(std::wstring(label.name), -1, label.rect, label.visible, style);
}

// No name occurs in two tables, so the order of the tests doesn't matter; a new name must keep it
// so. The comparison is case-sensitive.
void addWindowless(tk::Form& form, const Place& place) {
    if (const auto* zones = rowNamed<ZoneArray>(kZoneArrays, place.name)) {
        addZone(form, *zones, place.index);
    } else if (const auto* label = rowNamed<LabelRow>(kLabels, place.name)) {
        addLabel(form, *label);
    } else if (const auto* picture = rowNamed<PictureRow>(kPictures, place.name)) {
        form.add<tk::Picture>(std::wstring(picture->name), kPictureRect, picture->visible, picture->imageId, false);
    } else {
        throw std::logic_error("a place for an unknown control");
    }
}

// Adds front to back, in an order that differs from the tab order, so the tab positions are set
// separately at the end.
void addWindowed(tk::Form& form) {
    tk::TextBoxStyle log;
    log.multiLine = true;
    log.verticalScrollBar = true;
    log.fore = tk::colors::yellow;
    log.back = tk::colors::darkGreen;
    form.add<tk::TextBox>(L"txtDebug", tk::Rect{0, 5760, 7560, 1815}, true, L"", log);

    // Button, folder box and Label5 form one block from 960 to 6615 across. All three start hidden
    // and appear together if Form_Load rejects the default folder.
    form.add<tk::Button>(L"cmdSearchFolder", tk::Rect{960, 5040, 975, 285}, false, L"Suchen...");

    tk::TextBoxStyle folder;
    folder.fore = tk::colors::white;
    folder.back = tk::colors::black;
    folder.align = tk::Align::Center;
    // The tool tip keeps the default path whatever the box comes to hold.
    folder.toolTip = kDefaultGameFolder;
    form.add<tk::TextBox>(L"text1", tk::Rect{1920, 5040, 4695, 285}, false, kDefaultGameFolder, folder);

    form.add<tk::PackageBox>(L"OLE3", tk::Rect{7680, 1800, 855, 855}, IDR_PACKAGE_OLE3);
    form.add<tk::PackageBox>(L"OLE2", tk::Rect{7680, 960, 855, 855}, IDR_PACKAGE_OLE2);
    form.add<tk::PackageBox>(L"OLE1", tk::Rect{7680, 120, 855, 855}, IDR_PACKAGE_OLE1);

    int tabIndex = 0;
    // Numbers the controls from 0 for text1 to 5 for txtDebug. This must follow the adds above,
    // because controlOf throws for a control that isn't there yet.
    for (std::wstring_view name : kTabOrder) controlOf<tk::Control>(form, name).setTabIndex(tabIndex++);
}

}  // namespace

// Called while Austilger is being constructed, to initialise its second base. The Form base comes
// first, so controls can already be added; the handlers are attached later, in the constructor's
// body.
AustilgerControls LayOutAustilger(tk::Form& form) {
    addWindowed(form);
    for (const Place& place : kFrontToBack) addWindowless(form, place);

    // The initialisers must keep the order in which the struct declares its members. A missing
    // single control throws here, but arrayOf simply returns fewer members, so a zone left out of
    // kFrontToBack goes unnoticed until its index is used.
    return AustilgerControls{
        .txtDebug = controlOf<tk::TextBox>(form, L"txtDebug"),
        .cmdSearchFolder = controlOf<tk::Button>(form, L"cmdSearchFolder"),
        .text1 = controlOf<tk::TextBox>(form, L"text1"),
        .OLE3 = controlOf<tk::PackageBox>(form, L"OLE3"),
        .OLE2 = controlOf<tk::PackageBox>(form, L"OLE2"),
        .OLE1 = controlOf<tk::PackageBox>(form, L"OLE1"),
        .button = arrayOf<tk::Label>(form, L"button"),
        .button2 = arrayOf<tk::Label>(form, L"button2"),
        .das_boese = arrayOf<tk::Label>(form, L"das_boese"),
        .Label1 = controlOf<tk::Label>(form, L"Label1"),
        .Label2 = controlOf<tk::Label>(form, L"Label2"),
        .Label3 = controlOf<tk::Label>(form, L"Label3"),
        .Label4 = controlOf<tk::Label>(form, L"Label4"),
        .Label5 = controlOf<tk::Label>(form, L"Label5"),
        .Label6 = controlOf<tk::Label>(form, L"Label6"),
        .Button_klick = controlOf<tk::Picture>(form, L"Button_klick"),
        .Hintergrund = controlOf<tk::Picture>(form, L"Hintergrund"),
        .to_hell = controlOf<tk::Picture>(form, L"to_hell"),
        .hintergrund2 = controlOf<tk::Picture>(form, L"hintergrund2"),
        .to_head = controlOf<tk::Picture>(form, L"to_head"),
        .Timer1 = form.addTimer(L"Timer1", 350),
        .Timer2 = form.addTimer(L"Timer2", 350),
        .Timer3 = form.addTimer(L"Timer3", 350),
        .Timer4 = form.addTimer(L"Timer4", 350),
        .Timer5 = form.addTimer(L"Timer5", 350),
        .Timer6 = form.addTimer(L"Timer6", 350),
        .Timer7 = form.addTimer(L"Timer7", 1000),
        .Timer8 = form.addTimer(L"Timer8", 1000),
        .Timer9 = form.addTimer(L"Timer9", 100),
    };
}

}  // namespace windows
