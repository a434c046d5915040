#pragma once
// GDI fonts for the model's font descriptions, made once and kept.
#include <windows.h>

#include <vector>

#include "toolkit/geometry.h"
#include "win32/owned_handle.h"

namespace tk::win32 {

// Character height in pixels at 96 dots per inch, negative as CreateFont
// wants it for a height without internal leading.
int fontHeight(float points);

class FontCache {
public:
    HFONT get(const Font& font);

private:
    struct Entry {
        Font font;
        w32::FontHandle handle;
    };
    std::vector<Entry> entries_;
};

}  // namespace tk::win32
