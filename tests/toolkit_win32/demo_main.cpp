// Forms on the real toolkit to look at, laid out like the program's main
// window and its closing notice. Not part of the program.
//
//   toolkit_win32_demo.exe          the main-like form
//   toolkit_win32_demo.exe grown    the same, grown so that the log shows
//   toolkit_win32_demo.exe notice   the notice-like form in front of it
//   toolkit_win32_demo.exe alone    the notice-like form by itself
//
// A click on the search button grows the form and logs a line; a click on the
// cross flashes the red picture with the hourglass; a click on the notice ends.
#include <windows.h>

#include <cstring>

#include "fixture_ids.h"
#include "resources/resource_ids.h"
#include "toolkit/form.h"
#include "toolkit/win32/win32_toolkit.h"

namespace {

// The two font flags are opposites, so a title sets exactly one of them. The label stays
// transparent, which lets the picture behind it show through.
tk::LabelStyle title(const wchar_t* caption, float points, bool italic) {
    tk::LabelStyle s;
    s.caption = caption;
    s.font = tk::Font{L"MS Sans Serif", points, !italic, italic};
    s.fore = tk::colors::yellow;
    s.align = tk::Align::Center;
    return s;
}

// The back colour is painted only because transparent is switched off.
tk::LabelStyle whiteOnBlack(const wchar_t* caption) {
    tk::LabelStyle s;
    s.caption = caption;
    s.font = tk::Font{L"MS Sans Serif", 8.25f, true, false};
    s.fore = tk::colors::white;
    s.back = tk::colors::black;
    s.transparent = false;
    s.align = tk::Align::Center;
    return s;
}

// Pumps messages instead of sleeping, so the window can still repaint while a click handler is
// waiting here.
void wait(tk::Toolkit& toolkit, int ms) {
    const auto until = toolkit.clock().milliseconds() + ms;
    while (toolkit.clock().milliseconds() < until) toolkit.pumpPending();
}

}  // namespace

// The toolkit is declared first because both forms refer to it and must be destroyed before it.
// The handlers capture locals by reference, which holds because the message loop runs inside this
// function.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
    tk::Win32Toolkit toolkit;

    tk::Form main(toolkit, tk::FormStyle{L" VORBANTH:   Vorschau", 7545, 5370, true, true, true, IDI_CROSS, false});
    tk::TextBoxStyle logStyle;
    logStyle.multiLine = true;
    logStyle.verticalScrollBar = true;
    logStyle.fore = tk::colors::yellow;
    logStyle.back = tk::colors::darkGreen;
    // Starts at 5760 twips, below the client height of 5370, so the log stays out of sight until
    // the form grows.
    tk::TextBox& log = main.add<tk::TextBox>(L"txtDebug", tk::Rect{0, 5760, 7560, 1815}, true, L"", logStyle);
    tk::Button& search = main.add<tk::Button>(L"cmdSearchFolder", tk::Rect{960, 5040, 975, 285}, true, L"Suchen...");
    tk::TextBoxStyle pathStyle;
    pathStyle.fore = tk::colors::white;
    pathStyle.back = tk::colors::black;
    pathStyle.align = tk::Align::Center;
    pathStyle.toolTip = L"C:\\Programme\\Activision\\Soldier of Fortune2";
    tk::TextBox& path = main.add<tk::TextBox>(L"text1", tk::Rect{1920, 5040, 4695, 285}, true,
                                              L"C:\\Programme\\Activision\\Soldier of Fortune2", pathStyle);
    // Tab order is set apart from the order of adding, since that order also decides which control
    // lies in front.
    path.setTabIndex(0);
    search.setTabIndex(1);
    log.setTabIndex(2);
    tk::LabelStyle zone;
    zone.toolTip = L"MIRVANDOL vom NX";
    // The two labels cross each other to cover the cross in the picture. Without a caption they
    // paint nothing and serve only for clicks and tool tips.
    tk::Label& upright = main.add<tk::Label>(L"button", 0, tk::Rect{4920, 240, 615, 5175}, true, zone);
    tk::Label& bar = main.add<tk::Label>(L"button", 1, tk::Rect{3360, 2040, 3855, 855}, true, zone);
    main.add<tk::Label>(L"Label5", -1, tk::Rect{960, 4800, 5655, 255}, true,
                        whiteOnBlack(L"Installationsordner von Soldier of Fortune 2 auswählen:"));
    main.add<tk::Label>(L"Label6", -1, tk::Rect{-120, 5520, 7695, 255}, true, whiteOnBlack(L"Fehlerausgabe"));
    main.add<tk::Label>(L"Label4", -1, tk::Rect{1200, 3480, 1935, 495}, true, title(L"HÖLLE", 24, false));
    main.add<tk::Label>(L"Label3", -1, tk::Rect{1920, 3000, 1095, 495}, true, title(L"zur", 18, true));
    main.add<tk::Label>(L"Label2", -1, tk::Rect{1320, 2880, 1095, 495}, true, title(L"fahr", 18, true));
    main.add<tk::Label>(L"Label1", -1, tk::Rect{1560, 2400, 1095, 495}, true, title(L"NX", 24, false));
    // Added after the labels but before the normal scene: once shown, it hides the scene while the
    // titles stay in front of it.
    tk::Picture& red = main.add<tk::Picture>(L"Button_klick", tk::Rect{0, 0, 7560, 5400}, false, DEMO_SCENE_RED, false);
    main.add<tk::Picture>(L"Hintergrund", tk::Rect{0, 0, 7560, 5400}, true, DEMO_SCENE, false);

    int lines = 0;
    auto logLine = [&] {
        // Repeating this for each line is harmless, because the height is absolute: 7455 twips, or
        // 497 pixels, frame included.
        main.setOuterHeight(7455);
        log.setText(log.text() + L"Fehler: " + std::to_wstring(++lines) + L" - 2 - Datei nicht gefunden\r\n");
    };
    search.onClick = [&](int) { logLine(); };
    auto flash = [&](int) {
        red.setVisible(true);
        main.setPointer(tk::Pointer::Hourglass);
        // The picture and pointer are changed before the wait, since the pumping in it is what
        // lets them appear.
        wait(toolkit, 400);
        red.setVisible(false);
        main.setPointer(tk::Pointer::Normal);
    };
    upright.onClick = flash;
    bar.onClick = flash;
    main.onCloseRequest = [&] { toolkit.endProgram(); };

    tk::Form notice(toolkit, tk::FormStyle{L"", 5310, 2010, false, false, false, 0, true});
    // Added first and larger than the client area, so it lies in front of the texts and the
    // picture and takes a click anywhere on the notice.
    tk::Label& exit = notice.add<tk::Label>(L"exit", -1, tk::Rect{0, 0, 5415, 2055}, true, tk::LabelStyle{});
    const wchar_t* sentences[] = {L"NX ist zur HÖLLE gefahren und richtet jetzt keinen schaden mehr an!",
                                  L"Es ist möglich das ein kleiner teil des bösen überlebt hat, diesen solltet "
                                  L"ihr unverzüglich zerstören.",
                                  L"Das Böse darf sich nicht wieder ausbreiten!"};
    const int tops[] = {375, 855, 1455};
    const int heights[] = {375, 615, 375};
    // Each sentence is added twice to give it a shadow. The white copy comes first and so lies in
    // front, 15 twips (one pixel) right of and below the dark red one.
    for (int copy = 0; copy < 2; ++copy) {
        for (int i = 2; i >= 0; --i) {
            tk::LabelStyle s;
            s.caption = sentences[i];
            s.font = tk::Font{L"MS Sans Serif", 8.25f, true, false};
            s.fore = copy == 0 ? tk::colors::white : tk::colors::darkRed;
            s.wordWrap = true;
            const int shift = copy == 0 ? 15 : 0;
            notice.add<tk::Label>(L"Label", -1, tk::Rect{1440 + shift, tops[i] - 15 + shift, 3735, heights[i]}, true, s);
        }
    }
    // Added last, so it lies behind all the texts.
    notice.add<tk::Picture>(L"Image1", tk::Rect{0, 0, 5295, 2010}, true, DEMO_NOTICE, true);
    exit.onClick = [&](int) {
        notice.close();
        toolkit.endProgram();
    };

    // The words are searched for anywhere in the command line. This one is tested first and
    // returns before the main form is shown, while the other two can be combined.
    if (std::strstr(commandLine, "alone")) {
        notice.show();
        return toolkit.runMessageLoop();
    }
    main.show();
    if (std::strstr(commandLine, "grown")) {
        for (int i = 0; i < 4; ++i) logLine();
    }
    if (std::strstr(commandLine, "notice")) {
        // Disabled before the notice appears, so that the form behind it takes no input.
        main.setEnabled(false);
        notice.show();
    }
    return toolkit.runMessageLoop();
}
