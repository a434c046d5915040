#include "toolkit/win32/form_window.h"

#include <windowsx.h>

#include "toolkit/win32/dc_scopes.h"
#include "toolkit/win32/form_painter.h"
#include "toolkit/win32/units.h"

namespace tk::win32 {

namespace {

constexpr wchar_t kClassName[] = L"TkForm";
ATOM classAtom = 0;

struct WindowStyles {
    DWORD style;
    DWORD exStyle;
};

WindowStyles stylesFor(const FormStyle& s) {
    // A fixed dialog frame either way: no sizing border, no minimise or
    // maximise box. Without a title bar the frame stays and the caption goes.
    DWORD style = WS_CLIPCHILDREN | WS_DLGFRAME;
    if (s.titleBar) {
        style |= WS_OVERLAPPED | WS_CAPTION;
        if (s.closeBox) style |= WS_SYSMENU;
    } else {
        style |= WS_POPUP;
    }
    return {style, WS_EX_WINDOWEDGE};
}

HICON loadIcon(HINSTANCE instance, int id, int sizeMetric) {
    const int size = GetSystemMetrics(sizeMetric);
    return static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, 0));
}

}  // namespace

void FormWindow::registerClass(HINSTANCE instance) {
    if (classAtom) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // No CS_DBLCLKS: a quick second click is a second press, as the model wants.
    wc.lpfnWndProc = &FormWindow::windowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    classAtom = RegisterClassExW(&wc);
}

std::unique_ptr<FormWindow> FormWindow::create(Form& form, const FormEnvironment& env, HWND owner) {
    std::unique_ptr<FormWindow> w(new FormWindow(form, env, owner));
    if (!w->window_) return nullptr;
    return w;
}

FormWindow::FormWindow(Form& form, const FormEnvironment& env, HWND owner) : form_(form), env_(env) {
    const FormStyle& style = form.style();
    const WindowStyles ws = stylesFor(style);
    const int clientWidth = toPixels(style.clientWidth);
    const int clientHeight = toPixels(style.clientHeight);
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, ws.style, FALSE, ws.exStyle);
    // The window lands in window_ at WM_NCCREATE.
    if (!CreateWindowExW(ws.exStyle, kClassName, style.caption.c_str(), ws.style, 0, 0, outer.right - outer.left,
                         outer.bottom - outer.top, owner, nullptr, env.instance, this))
        return;
    // The frame the system draws may differ from what it reported beforehand
    // (themes, Wine's window manager); the client size is what counts.
    RECT client;
    GetClientRect(hwnd(), &client);
    if (client.right != clientWidth || client.bottom != clientHeight) {
        RECT r;
        GetWindowRect(hwnd(), &r);
        SetWindowPos(hwnd(), nullptr, 0, 0, r.right - r.left + clientWidth - client.right,
                     r.bottom - r.top + clientHeight - client.bottom, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    if (style.iconId) {
        bigIcon_.reset(loadIcon(env.instance, style.iconId, SM_CXICON));
        smallIcon_.reset(loadIcon(env.instance, style.iconId, SM_CXSMICON));
        if (bigIcon_) SendMessageW(hwnd(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
        if (smallIcon_) SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));
    }

    // Decoded now, so that the first paint after showing does not wait for
    // the decoder to start up and the window never shows empty.
    for (const auto& c : form.controls()) {
        if (c->kind() == ControlKind::Picture) env.pictures.get(static_cast<const Picture&>(*c).imageId());
    }

    children_ = std::make_unique<ChildControls>(hwnd(), env.instance, form, env.fonts.get(Font{}));
    tips_ = std::make_unique<ToolTips>(hwnd(), env.instance, form, *children_);
    formChanged();
}

FormWindow::~FormWindow() {
    if (window_) SetWindowLongPtrW(hwnd(), GWLP_USERDATA, 0);
    tips_.reset();
    children_.reset();
    window_.reset();
}

FormWindow* FormWindow::fromWindow(HWND hwnd) {
    if (!hwnd || !classAtom || GetClassLongPtrW(hwnd, GCW_ATOM) != classAtom) return nullptr;
    return reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT CALLBACK FormWindow::windowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE) {
        auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams);
        self->window_.reset(hwnd);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
    return self->handleMessage(msg, wp, lp);
}

// Handlers of the form may close it, which destroys this object: every call
// into the model that can run a handler comes last in its branch.
LRESULT FormWindow::handleMessage(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
        paint();
        return 0;
    case WM_LBUTTONDOWN:
        // Captured so that a release outside the window still arrives.
        SetCapture(hwnd());
        form_.mouseDown(toTwips(GET_X_LPARAM(lp)), toTwips(GET_Y_LPARAM(lp)));
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd()) ReleaseCapture();
        form_.mouseUp(toTwips(GET_X_LPARAM(lp)), toTwips(GET_Y_LPARAM(lp)));
        return 0;
    case WM_SETCURSOR:
        // Children ask their parent first, so the hourglass covers them too.
        if (form_.pointer() == Pointer::Hourglass) {
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
        if (children_) {
            if (HBRUSH brush = children_->colors(reinterpret_cast<HWND>(lp), reinterpret_cast<HDC>(wp)))
                return reinterpret_cast<LRESULT>(brush);
        }
        break;
    case WM_COMMAND:
        if (lp && children_) children_->command(reinterpret_cast<HWND>(lp), HIWORD(wp));
        return 0;
    case WM_ACTIVATE:
        // Give the focus back to the child that had it, as dialogs do.
        if (LOWORD(wp) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd(), focus)) lastFocus_ = focus;
        } else if (lastFocus_ && children_ && children_->canFocus(lastFocus_)) {
            SetFocus(lastFocus_);
            return 0;
        }
        break;
    case WM_CLOSE:
        // Never the default, which would destroy the window: the form's
        // handler decides, and ends the program itself.
        form_.closeRequested();
        return 0;
    case WM_QUERYENDSESSION:
        // The form may ask the session to wait: the system may end the
        // process as soon as the WM_ENDSESSION handler returns, and a close
        // cannot wait for work below it on the stack. The close itself comes
        // only once the session really ends: another program may still refuse.
        return form_.endSessionQueried((lp & ENDSESSION_CRITICAL) != 0) ? TRUE : FALSE;
    case WM_ENDSESSION:
        // The same close as from the close box. The handler ends the program
        // itself; should the system end it first meanwhile, so be it.
        if (wp) form_.closeRequested();
        return 0;
    case WM_NCDESTROY:
        // Destroyed from outside, e.g. with the hidden owner.
        SetWindowLongPtrW(hwnd(), GWLP_USERDATA, 0);
        window_.release();
        return 0;
    default:
        break;
    }
    return DefWindowProcW(hwnd(), msg, wp, lp);
}

void FormWindow::paint() {
    PaintScope ps(hwnd());
    RECT client;
    GetClientRect(hwnd(), &client);
    const SIZE size{client.right, client.bottom};
    if (size.cx <= 0 || size.cy <= 0) return;
    // Painted in memory and copied in one go, so that a flash of pictures
    // never shows the background between them.
    if (!buffer_ || bufferSize_.cx != size.cx || bufferSize_.cy != size.cy) {
        buffer_.reset(CreateCompatibleBitmap(ps.dc(), size.cx, size.cy));
        bufferSize_ = size;
    }
    w32::MemoryDcHandle memory(CreateCompatibleDC(ps.dc()));
    if (!buffer_ || !memory) {
        paintForm(ps.dc(), size, form_, env_.pictures, env_.fonts);
        return;
    }
    Selection buffer(memory.get(), buffer_.get());
    paintForm(memory.get(), size, form_, env_.pictures, env_.fonts);
    const RECT& a = ps.area();
    BitBlt(ps.dc(), a.left, a.top, a.right - a.left, a.bottom - a.top, memory.get(), a.left, a.top, SRCCOPY);
}

void FormWindow::centreOnScreen() {
    RECT r;
    GetWindowRect(hwnd(), &r);
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    SetWindowPos(hwnd(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::show() {
    if (!window_) return;
    const bool first = !everShown_;
    everShown_ = true;
    if (first) centreOnScreen();
    ShowWindow(hwnd(), SW_SHOW);
    if (first && children_) children_->focusFirst();
    UpdateWindow(hwnd());
}

void FormWindow::refreshCursor() {
    // The system sets the cursor only when the mouse moves; do it now when the
    // mouse rests over this window.
    POINT p;
    if (!GetCursorPos(&p)) return;
    HWND under = WindowFromPoint(p);
    if (under && GetAncestor(under, GA_ROOT) == hwnd())
        SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void FormWindow::formChanged() {
    if (!window_) return;
    if ((IsWindowEnabled(hwnd()) != FALSE) != form_.enabled()) EnableWindow(hwnd(), form_.enabled());
    showBusyReason();
    if (form_.outerHeight() > 0) {
        RECT r;
        GetWindowRect(hwnd(), &r);
        const int height = toPixels(form_.outerHeight());
        if (r.bottom - r.top != height)
            SetWindowPos(hwnd(), nullptr, 0, 0, r.right - r.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    refreshCursor();
}

void FormWindow::showBusyReason() {
    const std::wstring reason = form_.heldReason();
    if (reason == shownReason_) return;
    // Wine 8 has both as stubs that fail; the answer to WM_QUERYENDSESSION
    // holds the session all the same.
    if (reason.empty()) ShutdownBlockReasonDestroy(hwnd());
    else ShutdownBlockReasonCreate(hwnd(), reason.c_str());
    shownReason_ = reason;
}

void FormWindow::controlChanged(Control& control) {
    if (!window_) return;
    if (control.windowed()) {
        if (children_) children_->sync(control);
    } else {
        const RECT r = toPixels(control.rect());
        InvalidateRect(hwnd(), &r, FALSE);
    }
    if (tips_) tips_->sync(control);
}

bool FormWindow::handleTabKey(const MSG& msg) {
    if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || !msg.hwnd) return false;
    if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
    FormWindow* self = fromWindow(GetAncestor(msg.hwnd, GA_ROOT));
    if (!self || !self->children_) return false;
    return self->children_->moveFocus(msg.hwnd, GetKeyState(VK_SHIFT) < 0);
}

}  // namespace tk::win32
