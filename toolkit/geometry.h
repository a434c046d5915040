#pragma once
// Places, sizes, colours and fonts of forms and controls. All places and sizes
// are in twips (15 twips a pixel at 96 dpi), from the top-left corner of a
// form's client area.
#include <cstdint>
#include <string>

namespace tk {

constexpr int kTwipsPerPixel = 15;

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool contains(int x, int y) const {
        return x >= left && x < left + width && y >= top && y < top + height;
    }
};

struct Color {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Color&) const = default;
};

namespace colors {
constexpr Color black{0, 0, 0};
constexpr Color white{255, 255, 255};
constexpr Color red{255, 0, 0};
constexpr Color yellow{255, 255, 0};
constexpr Color darkRed{128, 0, 0};
constexpr Color darkGreen{0, 64, 0};
}  // namespace colors

struct Font {
    std::wstring name = L"MS Sans Serif";
    float points = 8.25f;
    bool bold = false;
    bool italic = false;
};

enum class Align { Left, Center };
enum class Pointer { Normal, Hourglass };

}  // namespace tk
