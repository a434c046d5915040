#include "toolkit/win32/font_cache.h"

#include <cmath>

namespace tk::win32 {

// A negative height asks for character height without internal leading: 8.25 points give -11
// pixels at 96 dpi.
int fontHeight(float points) { return -static_cast<int>(std::lround(points * 96.0f / 72.0f)); }

HFONT FontCache::get(const Font& font) {
    for (const Entry& e : entries_) {
        if (e.font.name == font.name && e.font.points == font.points && e.font.bold == font.bold &&
            e.font.italic == font.italic)
            return e.handle.get();
    }
    // MS Sans Serif is a bitmap font; Wine substitutes its own look-alike.
    HFONT f = CreateFontW(fontHeight(font.points), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic, FALSE,
                          FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                          DEFAULT_PITCH | FF_SWISS, font.name.c_str());
    if (!f) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    entries_.push_back(Entry{font, w32::FontHandle(f)});
    return f;
}

}  // namespace tk::win32
