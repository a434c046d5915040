#pragma once
// Twips and model colours in the units of GDI.
#include <windows.h>

#include "toolkit/geometry.h"

namespace tk::win32 {

// Nearest pixel; every place in this program is a whole pixel anyway.
inline int toPixels(int twips) {
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

inline int toTwips(int pixels) { return pixels * kTwipsPerPixel; }

inline RECT toPixels(const Rect& r) {
    const int left = toPixels(r.left);
    const int top = toPixels(r.top);
    return RECT{left, top, left + toPixels(r.width), top + toPixels(r.height)};
}

inline COLORREF toColorRef(Color c) { return RGB(c.r, c.g, c.b); }

}  // namespace tk::win32
