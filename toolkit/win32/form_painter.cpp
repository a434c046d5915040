#include "toolkit/win32/form_painter.h"

#include <algorithm>

#include "toolkit/win32/dc_scopes.h"
#include "toolkit/win32/units.h"
#include "win32/owned_handle.h"

namespace tk::win32 {

namespace {

void fill(HDC dc, const RECT& r, COLORREF color) {
    // The DC brush saves a brush per fill.
    Selection brush(dc, GetStockObject(DC_BRUSH));
    SetDCBrushColor(dc, color);
    PatBlt(dc, r.left, r.top, r.right - r.left, r.bottom - r.top, PATCOPY);
}

void paintPicture(HDC dc, const Picture& picture, PictureCache& pictures) {
    const DecodedPicture* image = pictures.get(picture.imageId());
    if (!image) return;
    const RECT box = toPixels(picture.rect());
    const int boxWidth = box.right - box.left;
    const int boxHeight = box.bottom - box.top;
    if (boxWidth <= 0 || boxHeight <= 0) return;

    w32::MemoryDcHandle source(CreateCompatibleDC(dc));
    if (!source) return;
    Selection bitmap(source.get(), image->bitmap.get());
    if (picture.stretch()) {
        SetStretchBltMode(dc, HALFTONE);
        SetBrushOrgEx(dc, 0, 0, nullptr);
        StretchBlt(dc, box.left, box.top, boxWidth, boxHeight, source.get(), 0, 0, image->width, image->height,
                   SRCCOPY);
    } else {
        BitBlt(dc, box.left, box.top, std::min(boxWidth, image->width), std::min(boxHeight, image->height),
               source.get(), 0, 0, SRCCOPY);
    }
}

void paintLabel(HDC dc, const Label& label, FontCache& fonts) {
    const LabelStyle& style = label.style();
    if (style.caption.empty()) return;
    RECT box = toPixels(label.rect());
    SavedDc saved(dc);
    IntersectClipRect(dc, box.left, box.top, box.right, box.bottom);
    if (!style.transparent) fill(dc, box, toColorRef(style.back));
    SelectObject(dc, fonts.get(style.font));
    SetTextColor(dc, toColorRef(label.foreColor()));
    SetBkMode(dc, TRANSPARENT);
    UINT format = DT_NOPREFIX | DT_TOP | (style.align == Align::Center ? DT_CENTER : DT_LEFT);
    // DT_SINGLELINE also ignores line breaks in the caption, so only a wrapping label shows
    // several lines.
    format |= style.wordWrap ? DT_WORDBREAK : DT_SINGLELINE;
    DrawTextW(dc, style.caption.c_str(), static_cast<int>(style.caption.size()), &box, format);
}

}  // namespace

COLORREF backgroundColor(const FormStyle& style) {
    return style.blackBackground ? RGB(0, 0, 0) : GetSysColor(COLOR_BTNFACE);
}

void paintForm(HDC dc, SIZE size, const Form& form, PictureCache& pictures, FontCache& fonts) {
    fill(dc, RECT{0, 0, size.cx, size.cy}, backgroundColor(form.style()));
    const auto& controls = form.controls();
    // Backwards, so that the first control in the list is drawn last and ends on top.
    for (auto it = controls.rbegin(); it != controls.rend(); ++it) {
        const Control& c = **it;
        if (!c.visible()) continue;
        if (c.kind() == ControlKind::Picture) paintPicture(dc, static_cast<const Picture&>(c), pictures);
        else if (c.kind() == ControlKind::Label) paintLabel(dc, static_cast<const Label&>(c), fonts);
    }
}

}  // namespace tk::win32
