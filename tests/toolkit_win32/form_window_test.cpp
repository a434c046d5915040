#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "fixture_ids.h"
#include "toolkit/form.h"
#include "toolkit/win32/win32_toolkit.h"

namespace {

// Converts pixels to the twips of the model, 15 to the pixel: 128 becomes 1920.
tk::Rect px(int left, int top, int width, int height) { return {left * 15, top * 15, width * 15, height * 15}; }

std::wstring textOf(HWND hwnd) {
    wchar_t buffer[256] = {};
    GetWindowTextW(hwnd, buffer, 256);
    return buffer;
}

// Children front to back.
std::vector<HWND> childrenOf(HWND parent) {
    std::vector<HWND> all;
    // GW_CHILD gives the child at the top of the z-order and GW_HWNDNEXT the one below it.
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) all.push_back(c);
    return all;
}

RECT clientRectOf(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    // Maps both corners at once, as a RECT is laid out like two points.
    MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// Forms on real windows. Without a display Wine may give no window at all;
// these tests then have nothing to look at.
struct FormWindow : ::testing::Test {
    // Declared before the form, which refers to it and therefore has to go first.
    tk::Win32Toolkit toolkit;
    std::unique_ptr<tk::Form> form;
    HWND hwnd = nullptr;

    tk::Form& makeForm(tk::FormStyle style) {
        // The new form is built before the assignment destroys the previous one, so a test can
        // call this in a loop.
        form = std::make_unique<tk::Form>(toolkit, std::move(style));
        return *form;
    }
    tk::Form& mainLike() { return makeForm(tk::FormStyle{L" Haupt", 7545, 5370, true, true, true, 0, false}); }
    // Shows the form; false when the system gave it no window.
    bool open() {
        form->show();
        hwnd = reinterpret_cast<HWND>(form->handle());
        return hwnd != nullptr;
    }
    void TearDown() override { form.reset(); }
};

// A macro, because GTEST_SKIP returns only from the function it stands in; within a helper the
// test would run on without a window.
#define OPEN_OR_SKIP() \
    if (!open()) GTEST_SKIP() << "no window without a display"

TEST_F(FormWindow, FrameFollowsTheStyleAroundAClientAreaOfTheGivenTwips) {
    struct Case {
        tk::FormStyle style;
        bool caption;
    };
    const Case cases[] = {
        {{L" Haupt", 7545, 5370, true, true, true, 0, false}, true},
        {{L"", 5310, 2010, false, false, false, 0, true}, false},
        {{L"", 3735, 5325, false, false, false, 0, false}, false},
    };
    for (const Case& c : cases) {
        makeForm(c.style);
        OPEN_OR_SKIP();
        RECT client;
        GetClientRect(hwnd, &client);
        EXPECT_EQ(client.right, c.style.clientWidth / 15);
        EXPECT_EQ(client.bottom, c.style.clientHeight / 15);

        const LONG_PTR style = GetWindowLongPtrW(hwnd, GWL_STYLE);
        // WS_CAPTION consists of WS_BORDER and WS_DLGFRAME. All the forms here have the latter, so
        // only a comparison with the full mask tells a caption from a plain frame.
        EXPECT_EQ((style & WS_CAPTION) == WS_CAPTION, c.caption);
        EXPECT_EQ((style & WS_SYSMENU) != 0, c.caption);
        EXPECT_TRUE(style & WS_DLGFRAME);
        EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
        // An owned window has no task-bar button.
        EXPECT_EQ(GetWindow(hwnd, GW_OWNER) == nullptr, c.style.taskBar);
        EXPECT_EQ(textOf(hwnd), c.style.caption);

        RECT outer;
        GetWindowRect(hwnd, &outer);
        // The tolerance of one pixel absorbs the rounding of the integer halves.
        EXPECT_NEAR((outer.left + outer.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
        EXPECT_NEAR((outer.top + outer.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
    }
}

TEST_F(FormWindow, CarriesTheIconItNamesAndNoneForZero) {
    for (const int iconId : {FIXTURE_ICON, 0}) {
        tk::FormStyle style{L" Haupt", 7545, 5370, true, true, true, iconId, false};
        makeForm(style);
        OPEN_OR_SKIP();
        for (const WPARAM kind : {ICON_BIG, ICON_SMALL}) {
            const auto icon = reinterpret_cast<HICON>(SendMessageW(hwnd, WM_GETICON, kind, 0));
            EXPECT_EQ(icon != nullptr, iconId != 0) << "icon " << iconId << ", kind " << kind;
        }
    }
}

TEST_F(FormWindow, OuterHeightEnabledStateAndCloseFollowTheForm) {
    mainLike();
    OPEN_OR_SKIP();
    RECT before;
    GetWindowRect(hwnd, &before);
    form->setOuterHeight(7455);
    RECT after;
    GetWindowRect(hwnd, &after);
    // The height includes the frame: 7455 / 15 = 497. Growing must leave the width and the top
    // edge alone.
    EXPECT_EQ(after.bottom - after.top, 497);
    EXPECT_EQ(after.right - after.left, before.right - before.left);
    EXPECT_EQ(after.top, before.top);

    form->setEnabled(false);
    EXPECT_FALSE(IsWindowEnabled(hwnd));
    form->setEnabled(true);
    EXPECT_TRUE(IsWindowEnabled(hwnd));

    form->close();
    // Closing from the program destroys the window, unlike a close request from the user, which
    // only calls the handler.
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(FormWindow, CloseRequestGoesToTheHandlerAndTheWindowStays) {
    mainLike();
    int requests = 0;
    form->onCloseRequest = [&] { ++requests; };
    OPEN_OR_SKIP();
    // Default handling of WM_CLOSE would destroy the window, so the form has to intercept it.
    SendMessageW(hwnd, WM_CLOSE, 0, 0);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(FormWindow, TheEndOfTheSessionIsACloseRequestOnceItIsCertain) {
    mainLike();
    int requests = 0;
    // As the farewell does, the handler takes the window with it.
    form->onCloseRequest = [&] {
        ++requests;
        form->close();
    };
    OPEN_OR_SKIP();
    // Shut-down, log-off, and an installer that wants the program gone.
    const LPARAM reasons[] = {0, static_cast<LPARAM>(ENDSESSION_LOGOFF), ENDSESSION_CLOSEAPP};
    for (const LPARAM why : reasons) {
        EXPECT_EQ(SendMessageW(hwnd, WM_QUERYENDSESSION, 0, why), TRUE) << why;
        // Another program refused: the session goes on.
        SendMessageW(hwnd, WM_ENDSESSION, FALSE, why);
    }
    EXPECT_EQ(requests, 0);
    ASSERT_TRUE(IsWindow(hwnd));

    SendMessageW(hwnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
    EXPECT_EQ(requests, 1);
    EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(FormWindow, TheFormDecidesWhetherTheSessionMayEndNow) {
    mainLike();
    int requests = 0;
    std::vector<bool> asked;  // whether each query was a critical one
    form->onCloseRequest = [&] { ++requests; };
    form->onEndSessionQuery = [&](bool critical) {
        asked.push_back(critical);
        return critical;  // not now, unless it must be
    };
    OPEN_OR_SKIP();
    const LPARAM logOff = static_cast<LPARAM>(ENDSESSION_LOGOFF);
    const LPARAM critical = static_cast<LPARAM>(ENDSESSION_CRITICAL);
    struct Case {
        LPARAM why;
        LRESULT answer;
    };
    const Case cases[] = {{0, FALSE}, {logOff, FALSE}, {ENDSESSION_CLOSEAPP, FALSE}, {critical, TRUE},
                          {critical | logOff, TRUE}};
    for (const Case& c : cases) {
        EXPECT_EQ(SendMessageW(hwnd, WM_QUERYENDSESSION, 0, c.why), c.answer) << c.why;
        if (!c.answer) SendMessageW(hwnd, WM_ENDSESSION, FALSE, c.why);
    }
    EXPECT_EQ(asked, (std::vector<bool>{false, false, false, true, true}));
    EXPECT_EQ(requests, 0);
    EXPECT_TRUE(IsWindow(hwnd));
}

TEST_F(FormWindow, MouseReachesTheModelInClientTwipsAndIsCaptured) {
    mainLike();
    // Reaches past the top-left corner, as a caption band wider than the form does.
    tk::Label& zone = form->add<tk::Label>(L"zone", 4, px(-10, -10, 40, 40), true, tk::LabelStyle{});
    std::vector<std::wstring> events;
    zone.onMouseDown = [&](int i) { events.push_back(L"down" + std::to_wstring(i)); };
    zone.onMouseUp = [&](int i) { events.push_back(L"up" + std::to_wstring(i)); };
    zone.onClick = [&](int i) { events.push_back(L"click" + std::to_wstring(i)); };
    OPEN_OR_SKIP();
    // The casts keep the low 16 bits, so -3 travels as 0xFFFD and the window has to read it back
    // as signed.
    auto at = [](int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); };
    struct Case {
        POINT down, up;
        std::vector<std::wstring> expected;
    };
    // The zone covers -10 to 29 both ways, so 29 is inside and 30 is not. A press or release is
    // reported by itself, but a click needs both on the zone.
    const Case cases[] = {
        {{12, 29}, {12, 29}, {L"down4", L"up4", L"click4"}},
        // Released outside the client area, above and left of it: still seen, and signed.
        {{12, 12}, {-3, -3}, {L"down4", L"up4", L"click4"}},
        {{12, 12}, {30, 12}, {L"down4"}},  // right edge, not inside
        {{31, 12}, {12, 12}, {L"up4"}},
    };
    for (const Case& c : cases) {
        events.clear();
        SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, at(c.down.x, c.down.y));
        // Capture lasts from press to release; it is what lets a real release outside the window
        // still arrive.
        EXPECT_EQ(GetCapture(), hwnd);
        SendMessageW(hwnd, WM_LBUTTONUP, 0, at(c.up.x, c.up.y));
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(events, c.expected) << c.down.x << "," << c.down.y << " to " << c.up.x << "," << c.up.y;
    }
}

TEST_F(FormWindow, HourglassPointerOverTheWindowAndItsChildren) {
    mainLike();
    form->add<tk::TextBox>(L"box", px(0, 0, 100, 20), true, L"", tk::TextBoxStyle{});
    OPEN_OR_SKIP();
    HWND box = childrenOf(hwnd).at(0);
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT), arrow = LoadCursorW(nullptr, IDC_ARROW);
    // WM_SETCURSOR is what a window gets when the mouse moves over it, so the real pointer need
    // not be moved.
    auto hover = [](HWND over) {
        SendMessageW(over, WM_SETCURSOR, reinterpret_cast<WPARAM>(over), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return GetCursor();
    };
    form->setPointer(tk::Pointer::Hourglass);
    EXPECT_EQ(hover(hwnd), wait);
    EXPECT_EQ(hover(box), wait);
    form->setPointer(tk::Pointer::Normal);
    EXPECT_EQ(hover(hwnd), arrow);
    // With the normal pointer the text box may show one of its own, so only the hourglass is ruled
    // out.
    EXPECT_NE(hover(box), wait);
}

TEST_F(FormWindow, WindowedControlsAreChildrenFrontToBackAndKeptInSync) {
    mainLike();
    tk::TextBoxStyle log;
    log.multiLine = true;
    log.verticalScrollBar = true;
    log.fore = tk::colors::yellow;
    log.back = tk::colors::darkGreen;
    tk::TextBoxStyle centred;
    centred.align = tk::Align::Center;
    centred.fore = tk::colors::white;
    centred.back = tk::colors::black;
    tk::TextBox& logBox = form->add<tk::TextBox>(L"log", px(0, 384, 504, 121), true, L"", log);
    tk::Button& button = form->add<tk::Button>(L"search", px(64, 336, 65, 19), false, L"Suchen...");
    form->add<tk::Label>(L"caption", -1, px(0, 0, 50, 50), true, tk::LabelStyle{});
    tk::TextBox& path = form->add<tk::TextBox>(L"path", px(128, 336, 313, 19), true, L"C:\\Spiel", centred);
    form->add<tk::PackageBox>(L"package", px(512, 8, 57, 57), 1);
    OPEN_OR_SKIP();

    const std::vector<HWND> children = childrenOf(hwnd);
    // Five controls were added, but the label and the package box get no window. The hidden button
    // does have one, and the children keep the order of adding.
    ASSERT_EQ(children.size(), 3u);
    const HWND logWindow = children[0], buttonWindow = children[1], pathWindow = children[2];
    EXPECT_EQ(textOf(buttonWindow), L"Suchen...");
    EXPECT_EQ(textOf(pathWindow), L"C:\\Spiel");
    const RECT r = clientRectOf(pathWindow);
    EXPECT_EQ(r.left, 128);
    EXPECT_EQ(r.top, 336);
    EXPECT_EQ(r.right - r.left, 313);
    EXPECT_EQ(r.bottom - r.top, 19);

    const LONG_PTR pathStyle = GetWindowLongPtrW(pathWindow, GWL_STYLE);
    const LONG_PTR logStyle = GetWindowLongPtrW(logWindow, GWL_STYLE);
    EXPECT_TRUE(pathStyle & ES_CENTER);
    EXPECT_TRUE(pathStyle & ES_AUTOHSCROLL);
    EXPECT_FALSE(pathStyle & ES_MULTILINE);
    EXPECT_TRUE(logStyle & ES_MULTILINE);
    EXPECT_TRUE(logStyle & WS_VSCROLL);
    EXPECT_FALSE(logStyle & ES_AUTOHSCROLL);  // lines wrap
    for (HWND c : children) EXPECT_TRUE(GetWindowLongPtrW(c, GWL_STYLE) & WS_TABSTOP);
    EXPECT_FALSE(IsWindowVisible(buttonWindow));

    // From here on the windows exist, so each change to the model has to be passed on to them.
    button.setVisible(true);
    path.setEnabled(false);
    logBox.setText(L"Fehler: 1\r\n");
    EXPECT_TRUE(IsWindowVisible(buttonWindow));
    EXPECT_FALSE(IsWindowEnabled(pathWindow));
    EXPECT_EQ(textOf(logWindow), L"Fehler: 1\r\n");
    EXPECT_EQ(logBox.text(), L"Fehler: 1\r\n");
}

TEST_F(FormWindow, TypingReachesTheModelAndButtonsClick) {
    mainLike();
    tk::TextBox& box = form->add<tk::TextBox>(L"box", px(10, 10, 200, 20), true, L"", tk::TextBoxStyle{});
    tk::Button& button = form->add<tk::Button>(L"button", px(10, 40, 60, 20), true, L"OK");
    std::vector<int> clicks;
    button.onClick = [&](int i) { clicks.push_back(i); };
    OPEN_OR_SKIP();
    const std::vector<HWND> children = childrenOf(hwnd);
    ASSERT_EQ(children.size(), 2u);

    // The characters go straight to the edit window, including one outside ASCII, and the model
    // has to pick up the text from there.
    for (wchar_t ch : std::wstring(L"D:\\ö")) SendMessageW(children[0], WM_CHAR, ch, 1);
    EXPECT_EQ(box.text(), L"D:\\ö");

    SendMessageW(children[1], BM_CLICK, 0, 0);
    // The button was added without an index, and its handler receives -1.
    EXPECT_EQ(clicks, std::vector<int>{-1});
}

TEST_F(FormWindow, TextBoxesTakeTheirColours) {
    mainLike();
    tk::TextBoxStyle s;
    s.fore = tk::colors::yellow;
    s.back = tk::colors::darkGreen;
    form->add<tk::TextBox>(L"box", px(10, 10, 200, 20), true, L"", s);
    OPEN_OR_SKIP();
    HWND box = childrenOf(hwnd).at(0);
    HDC dc = CreateCompatibleDC(nullptr);
    // An edit control asks its parent for colours with the first message, and with the second when
    // it is disabled or read-only. Both have to give the same answer.
    for (UINT message : {WM_CTLCOLOREDIT, WM_CTLCOLORSTATIC}) {
        auto brush = reinterpret_cast<HBRUSH>(
            SendMessageW(hwnd, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(box)));
        LOGBRUSH lb{};
        // The reply is a brush for the background, while the text colours are set on the device
        // context passed in.
        ASSERT_TRUE(brush && GetObjectW(brush, sizeof(lb), &lb));
        EXPECT_EQ(lb.lbColor, RGB(0, 64, 0));
        EXPECT_EQ(GetTextColor(dc), RGB(255, 255, 0));
        EXPECT_EQ(GetBkColor(dc), RGB(0, 64, 0));
    }
    DeleteDC(dc);
}

TEST_F(FormWindow, FocusStartsAndMovesInTabOrderOverShownEnabledControls) {
    mainLike();
    // The name doubles as the text, so that the text of the focused window tells which control has
    // the focus.
    auto box = [&](const wchar_t* name, int top, bool visible, int tabIndex) -> tk::TextBox& {
        tk::TextBox& b = form->add<tk::TextBox>(name, px(10, top, 100, 20), visible, name, tk::TextBoxStyle{});
        b.setTabIndex(tabIndex);
        return b;
    };
    box(L"third", 10, true, 2);
    box(L"hidden", 40, false, 0);
    box(L"first", 70, true, 1);
    tk::TextBox& off = box(L"off", 100, true, 3);
    off.setEnabled(false);
    form->add<tk::Button>(L"last", px(10, 130, 60, 20), true, L"last").setTabIndex(4);
    OPEN_OR_SKIP();
    auto tab = [&] {
        // Posted, not sent, so that the key passes through the toolkit's pump; a sent message
        // would go directly to the control and bypass it.
        PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 1);
        toolkit.pumpPending();
        return textOf(GetFocus());
    };
    // The order of adding differs from the tab order on purpose. Index 0 is hidden, so focus
    // starts at 1; index 3 is disabled, so Tab goes from 2 to 4 and then wraps round to 1.
    EXPECT_EQ(textOf(GetFocus()), L"first");
    EXPECT_EQ(tab(), L"third");
    EXPECT_EQ(tab(), L"last");
    EXPECT_EQ(tab(), L"first");
}

TEST_F(FormWindow, ToolTipsFollowTheShownControls) {
    mainLike();
    tk::LabelStyle tipped;
    tipped.toolTip = L"MIRVANDOL vom NX";
    tk::TextBoxStyle boxTipped;
    boxTipped.toolTip = L"C:\\Spiel";
    tk::Label& hidden = form->add<tk::Label>(L"zone", 0, px(0, 0, 40, 40), false, tipped);
    form->add<tk::Label>(L"zone", 1, px(50, 0, 40, 40), true, tipped);
    form->add<tk::Label>(L"plain", -1, px(100, 0, 40, 40), true, tk::LabelStyle{});
    tk::TextBox& box = form->add<tk::TextBox>(L"box", px(0, 50, 100, 20), true, L"", boxTipped);
    OPEN_OR_SKIP();
    HWND tips = nullptr;
    // The tool tip window is a top-level window owned by the form, not its child. Each round
    // continues after the last one found, until the owner matches or none is left.
    do tips = FindWindowExW(nullptr, tips, TOOLTIPS_CLASSW, nullptr);
    while (tips && GetWindow(tips, GW_OWNER) != hwnd);
    ASSERT_NE(tips, nullptr);
    auto count = [&] { return SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0); };
    // Only the shown controls with a tip count: the second zone and the text box. Showing the
    // first zone makes three, and hiding the box makes two again.
    EXPECT_EQ(count(), 2);
    hidden.setVisible(true);
    EXPECT_EQ(count(), 3);
    box.setVisible(false);
    EXPECT_EQ(count(), 2);
}

}  // namespace
