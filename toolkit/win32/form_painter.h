#pragma once
// Paints what a form draws itself: its background and its windowless controls.
#include <windows.h>

#include "toolkit/form.h"
#include "toolkit/win32/font_cache.h"
#include "toolkit/win32/picture_cache.h"

namespace tk::win32 {

COLORREF backgroundColor(const FormStyle& style);

// Paints the area of size into dc: background first, then the shown labels
// and pictures from the back to the front.
void paintForm(HDC dc, SIZE size, const Form& form, PictureCache& pictures, FontCache& fonts);

}  // namespace tk::win32
