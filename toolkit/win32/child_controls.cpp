/*
 * Mirrors a form's text boxes and push buttons as Win32 child windows and carries changes both
 * ways. The constructor builds children_ from the model; after that sync() pushes a control's
 * state into its window, while command() takes typing and clicks back into the model. The writing_
 * flag keeps these two directions from feeding each other. Focus moves follow the tab order, which
 * is worked out anew for each move from the controls' current tab indexes.
 */
#include "toolkit/win32/child_controls.h"

#include <algorithm>
#include <string>

#include "toolkit/win32/units.h"

namespace tk::win32 {

namespace {

// Above IDOK and IDCANCEL, which the system sends for Enter and Escape.
constexpr int kFirstChildId = 100;

std::wstring windowText(HWND hwnd) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)), L'\0');
    // The extra one makes room for the terminator, which lands on the string's own closing null.
    // The length asked for first may be larger than the real one, so the text is cut to the count
    // actually copied.
    if (!text.empty()) text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()) + 1)));
    return text;
}

DWORD textBoxStyle(const TextBoxStyle& s) {
    DWORD style = WS_CHILD | WS_TABSTOP;
    if (s.multiLine) {
        // Without ES_AUTOHSCROLL the lines wrap at the box's width.
        style |= ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        if (s.verticalScrollBar) style |= WS_VSCROLL;
    } else {
        // Lets a single line scroll sideways; without it typing would stop at the box's width.
        style |= ES_AUTOHSCROLL;
    }
    if (s.align == Align::Center) style |= ES_CENTER;
    return style;
}

}  // namespace

ChildControls::ChildControls(HWND parent, HINSTANCE instance, Form& form, HFONT font) : parent_(parent) {
    int id = kFirstChildId;
    for (const auto& owned : form.controls()) {
        Control& c = *owned;
        const wchar_t* windowClass = nullptr;
        const wchar_t* text = L"";
        DWORD style = 0;
        DWORD exStyle = 0;
        if (c.kind() == ControlKind::TextBox) {
            const auto& box = static_cast<const TextBox&>(c);
            windowClass = L"EDIT";
            text = box.text().c_str();
            style = textBoxStyle(box.style());
            exStyle = WS_EX_CLIENTEDGE;
        } else if (c.kind() == ControlKind::Button) {
            windowClass = L"BUTTON";
            text = static_cast<const Button&>(c).caption().c_str();
            style = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON;
        } else {
            continue;
        }
        if (c.visible()) style |= WS_VISIBLE;
        if (!c.enabled()) style |= WS_DISABLED;
        const RECT r = toPixels(c.rect());
        HWND hwnd = CreateWindowExW(exStyle, windowClass, text, style, r.left, r.top, r.right - r.left,
                                    r.bottom - r.top, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id++)),
                                    instance, nullptr);
        // A control whose window could not be created is left out of children_, so windowOf()
        // gives nullptr for it and sync() skips it.
        if (!hwnd) continue;
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        Child child{&c, hwnd, {}};
        if (c.kind() == ControlKind::TextBox) {
            const auto& box = static_cast<const TextBox&>(c);
            // The child owns this brush because colors() lends it to the system on every repaint,
            // so it has to live as long as the entry.
            child.back.reset(CreateSolidBrush(toColorRef(box.style().back)));
            // Zero lifts the default limit on how much a user can type into a multi-line edit
            // control.
            if (box.style().multiLine) SendMessageW(hwnd, EM_SETLIMITTEXT, 0, 0);
        }
        children_.push_back(std::move(child));
    }
    // Windows do not promise where a new child goes among its siblings; put
    // them front to back in the model's order.
    HWND after = HWND_TOP;
    // Each window is placed directly behind the one before it, the first at the top.
    for (const Child& c : children_) {
        SetWindowPos(c.hwnd, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        after = c.hwnd;
    }
}

const ChildControls::Child* ChildControls::find(HWND hwnd) const {
    for (const Child& c : children_) {
        if (c.hwnd == hwnd) return &c;
    }
    return nullptr;
}

HWND ChildControls::windowOf(const Control& control) const {
    for (const Child& c : children_) {
        if (c.control == &control) return c.hwnd;
    }
    return nullptr;
}

void ChildControls::sync(const Control& control) {
    HWND hwnd = windowOf(control);
    if (!hwnd) return;
    // Done before hiding or disabling, as a hidden or disabled child that kept the focus would
    // swallow the keyboard input.
    if (!(control.visible() && control.enabled()) && GetFocus() == hwnd) SetFocus(parent_);
    ShowWindow(hwnd, control.visible() ? SW_SHOWNA : SW_HIDE);
    EnableWindow(hwnd, control.enabled());
    if (control.kind() == ControlKind::TextBox) {
        const std::wstring& text = static_cast<const TextBox&>(control).text();
        // Rewriting an equal text would only move the caret to the start.
        if (windowText(hwnd) != text) {
            // An EN_CHANGE caused by this call reaches command() before the call returns, so the
            // flag need only be set around it.
            writing_ = true;
            SetWindowTextW(hwnd, text.c_str());
            writing_ = false;
        }
    }
}

void ChildControls::command(HWND hwnd, WORD code) {
    const Child* child = find(hwnd);
    if (!child) return;
    Control& control = *child->control;
    if (control.kind() == ControlKind::TextBox && code == EN_CHANGE && !writing_) {
        // Uses typed() and not setText(), which would notify the host and lead back to sync() for
        // a text the window already shows.
        static_cast<TextBox&>(control).typed(windowText(hwnd));
    } else if (control.kind() == ControlKind::Button && code == BN_CLICKED && control.onClick) {
        control.onClick(control.index());
    }
}

HBRUSH ChildControls::colors(HWND hwnd, HDC dc) const {
    const Child* child = find(hwnd);
    if (!child || child->control->kind() != ControlKind::TextBox) return nullptr;
    const TextBoxStyle& style = static_cast<const TextBox&>(*child->control).style();
    SetTextColor(dc, toColorRef(style.fore));
    // This colour fills only behind the characters; the returned brush fills the rest of the box,
    // so both come from the same style.
    SetBkColor(dc, toColorRef(style.back));
    return child->back.get();
}

std::vector<const ChildControls::Child*> ChildControls::tabOrder() const {
    std::vector<const Child*> order;
    for (const Child& c : children_) order.push_back(&c);
    // The sort must be stable: children_ is in order of adding, and equal tab indexes have to keep
    // that order.
    std::stable_sort(order.begin(), order.end(),
                     [](const Child* a, const Child* b) { return a->control->tabIndex() < b->control->tabIndex(); });
    return order;
}

bool ChildControls::canFocus(HWND hwnd) const {
    const Child* c = find(hwnd);
    return c && c->control->visible() && c->control->enabled();
}

void ChildControls::focusFirst() const {
    for (const Child* c : tabOrder()) {
        if (canFocus(c->hwnd)) {
            SetFocus(c->hwnd);
            return;
        }
    }
}

bool ChildControls::moveFocus(HWND from, bool backwards) const {
    const std::vector<const Child*> order = tabOrder();
    const int n = static_cast<int>(order.size());
    int at = -1;
    for (int i = 0; i < n; ++i) {
        if (order[i]->hwnd == from) at = i;
    }
    // When the starting window is not one of the children, at stays -1 going forwards, so the
    // first step lands on 0; going backwards it becomes n, so the first step lands on n - 1.
    if (at < 0 && backwards) at = n;
    for (int step = 1; step <= n; ++step) {
        // Wraps at both ends. The inner remainder can be negative in C++, hence the added n: with
        // three children, one step back from 0 gives -1, then 2.
        const int i = ((backwards ? at - step : at + step) % n + n) % n;
        if (!canFocus(order[i]->hwnd)) continue;
        // Reached only after a full round, when no other child can take the focus; it stays where
        // it is and the move still counts as done.
        if (order[i]->hwnd == from) return true;
        SetFocus(order[i]->hwnd);
        // As in dialogs: a single-line box entered by Tab has its text selected.
        const LONG_PTR style = GetWindowLongPtrW(order[i]->hwnd, GWL_STYLE);
        if (order[i]->control->kind() == ControlKind::TextBox && !(style & ES_MULTILINE))
            SendMessageW(order[i]->hwnd, EM_SETSEL, 0, -1);
        return true;
    }
    return false;
}

}  // namespace tk::win32
