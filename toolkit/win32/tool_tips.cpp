/*
 * Keeps a form's tool tip window in step with its controls. The constructor makes the window only
 * if some control has a tip, then registers the tools through sync, which the form window calls
 * again for each changed control. fillTool builds the identity by which a tool is found again, so
 * it must give the same one for a control every time.
 */
#include "toolkit/win32/tool_tips.h"


#include "toolkit/win32/units.h"

namespace tk::win32 {

namespace {

const std::wstring* tipOf(const Control& c) {
    const std::wstring* tip = nullptr;
    if (c.kind() == ControlKind::Label) tip = &static_cast<const Label&>(c).style().toolTip;
    else if (c.kind() == ControlKind::TextBox) tip = &static_cast<const TextBox&>(c).style().toolTip;
    // An empty tip counts as none, so callers test only the pointer.
    return tip && !tip->empty() ? tip : nullptr;
}

}  // namespace

ToolTips::ToolTips(HWND form, HINSTANCE instance, const Form& model, const ChildControls& children)
    : form_(form), model_(model), children_(children) {
    bool any = false;
    for (const auto& c : model.controls()) any = any || tipOf(*c);
    if (!any) return;
    tip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr, instance,
                               nullptr));
    for (const auto& c : model.controls()) sync(*c);
}

bool ToolTips::fillTool(const Control& control, TTTOOLINFOW& tool) const {
    // Without a manifest the system gives the older common controls, which
    // refuse the full-size structure of newer headers.
    tool = TTTOOLINFOW{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    tool.hwnd = form_;
    // The tip window watches the mouse messages of the tool's window itself, so the message pump
    // need not relay them.
    tool.uFlags = TTF_SUBCLASS;
    if (control.windowed()) {
        HWND child = children_.windowOf(control);
        if (!child) return false;
        // uId is then a window handle and the tool covers that whole window, so no rectangle is
        // needed.
        tool.uFlags |= TTF_IDISHWND;
        tool.uId = reinterpret_cast<UINT_PTR>(child);
    } else {
        const auto& all = model_.controls();
        for (size_t i = 0; i < all.size(); ++i) {
            // Place in the list plus one: the third control gets 3. The list's order must not
            // change while tools exist.
            if (all[i].get() == &control) tool.uId = i + 1;
        }
        tool.rect = toPixels(control.rect());
    }
    return true;
}

void ToolTips::sync(const Control& control) {
    const std::wstring* tip = tipOf(control);
    TTTOOLINFOW tool;
    if (!tip_ || !tip || !fillTool(control, tool)) return;
    // Removed first even when shown, so that adding it again takes the new text and rectangle
    // without leaving a duplicate.
    SendMessageW(tip_.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    if (!control.visible()) return;
    tool.lpszText = const_cast<wchar_t*>(tip->c_str());  // copied by the control
    SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

}  // namespace tk::win32
