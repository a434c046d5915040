/*
 * Paints tk forms into a memory bitmap and checks single pixels or the extent of a colour. Each
 * test adds controls to the fixture's form, calls paint, then reads the result through at or
 * boundsOf. Several tests replace the form and paint again into the same bitmap to compare two
 * settings. Positions are given in pixels and converted to twips for the form.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "fixture_ids.h"
#include "support/fake_toolkit.h"
#include "toolkit/win32/dc_scopes.h"
#include "toolkit/win32/form_painter.h"
#include "win32/owned_handle.h"

namespace {

using w32::BitmapHandle;
using w32::MemoryDcHandle;

constexpr int kW = 220, kH = 120;

// The form measures in twips, 15 to a pixel here, so px(10, 10, 20, 8) becomes {150, 150, 300,
// 120}.
tk::Rect px(int left, int top, int width, int height) { return {left * 15, top * 15, width * 15, height * 15}; }

// Each channel may differ by up to 39, which tolerates blended edge pixels without confusing the
// test colours.
bool similar(COLORREF a, COLORREF b) {
    return std::abs(GetRValue(a) - GetRValue(b)) < 40 && std::abs(GetGValue(a) - GetGValue(b)) < 40 &&
           std::abs(GetBValue(a) - GetBValue(b)) < 40;
}

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kWhite = RGB(255, 255, 255),
               kBlack = RGB(0, 0, 0), kYellow = RGB(255, 255, 0);

// A form painted into memory; no window and no display needed.
struct Painter : ::testing::Test {
    tk::win32::PictureCache pictures{GetModuleHandleW(nullptr)};
    tk::win32::FontCache fonts;
    // Must stay above form, whose initialiser passes it to the new Form; members are built in this
    // order and destroyed in reverse.
    fake::Toolkit toolkit;
    std::unique_ptr<tk::Form> form = makeForm(true);
    MemoryDcHandle dc{CreateCompatibleDC(nullptr)};
    BitmapHandle bitmap;
    // Points into memory owned by bitmap, so it is valid only while that handle lives.
    const std::uint32_t* bits = nullptr;

    std::unique_ptr<tk::Form> makeForm(bool black) {
        return std::make_unique<tk::Form>(toolkit, tk::FormStyle{L"", kW * 15, kH * 15, false, false, false, 0, black});
    }
    void SetUp() override {
        BITMAPINFO info{};
        // The negative height makes the rows run from the top down, so row y starts at y * kW. At
        // 32 bits a pixel the rows need no padding.
        info.bmiHeader = {sizeof(BITMAPINFOHEADER), kW, -kH, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        void* p = nullptr;
        bitmap.reset(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0));
        ASSERT_TRUE(bitmap && p);
        bits = static_cast<const std::uint32_t*>(p);
    }
    void paint() {
        // Puts the bitmap into the DC for the length of this call.
        tk::win32::Selection selected(dc.get(), bitmap.get());
        tk::win32::paintForm(dc.get(), SIZE{kW, kH}, *form, pictures, fonts);
        // GDI may batch its drawing; without the flush the bits could be read before it is
        // finished.
        GdiFlush();
    }
    // A DIB pixel holds red in the high byte and blue in the low one, while COLORREF has them the
    // other way round. 0x00FF0000 is therefore rebuilt as RGB(255, 0, 0).
    COLORREF at(int x, int y) const {
        const std::uint32_t v = bits[y * kW + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // The smallest rectangle that holds every pixel of the colour; empty when none.
    RECT boundsOf(COLORREF colour) const {
        // Starts inside out, so with no match left stays 220 and right 0, and left >= right means
        // the colour is absent. Right and bottom are exclusive: a lone pixel at (5, 7) gives {5,
        // 7, 6, 8}.
        RECT r{kW, kH, 0, 0};
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (similar(at(x, y), colour)) r = {std::min<LONG>(r.left, x), std::min<LONG>(r.top, y),
                                                 std::max<LONG>(r.right, x + 1), std::max<LONG>(r.bottom, y + 1)};
        return r;
    }
    // Yellow text, so that boundsOf(kYellow) finds it on the black form.
    tk::Label& label(tk::Rect rect, std::wstring caption, float points, tk::Align align = tk::Align::Left,
                     bool wrap = false) {
        tk::LabelStyle s;
        s.caption = std::move(caption);
        s.font = tk::Font{L"MS Sans Serif", points, true, false};
        s.fore = tk::colors::yellow;
        s.align = align;
        s.wordWrap = wrap;
        return form->add<tk::Label>(L"label", -1, rect, true, s);
    }
};

TEST_F(Painter, BackgroundIsBlackOrTheButtonFace) {
    paint();
    EXPECT_EQ(at(5, 5), kBlack);
    form = makeForm(false);
    paint();
    EXPECT_EQ(at(5, 5), GetSysColor(COLOR_BTNFACE));
}

// The 20 x 8 box at (10, 10) ends before x 30 and y 18: x 28 shows picture column 18, which is
// blue, and x 31 is background. In the 64 x 32 box the unstretched picture ends before x 42 and y
// 26. Stretched to twice its size, it changes colour at x 32.
TEST_F(Painter, PictureKeepsItsSizeClippedToTheBoxOrIsStretched) {
    struct Case {
        tk::Rect box;
        bool stretch;
        int x, y;
        COLORREF expected;
    };
    // The picture is 32 x 16 pixels, red on the left and blue on the right.
    const Case cases[] = {
        {px(10, 10, 20, 8), false, 12, 12, kRed},   {px(10, 10, 20, 8), false, 28, 12, kBlue},
        {px(10, 10, 20, 8), false, 31, 12, kBlack}, {px(10, 10, 20, 8), false, 12, 19, kBlack},
        {px(10, 10, 20, 8), false, 9, 12, kBlack},  {px(10, 10, 64, 32), false, 40, 24, kBlue},
        {px(10, 10, 64, 32), false, 45, 12, kBlack}, {px(10, 10, 64, 32), false, 12, 27, kBlack},
        {px(0, 0, 64, 32), true, 20, 20, kRed},     {px(0, 0, 64, 32), true, 40, 20, kBlue},
        {px(0, 0, 64, 32), true, 62, 30, kBlue},
    };
    for (const Case& c : cases) {
        // A fresh form for each case, or the pictures of earlier cases would still be on it.
        form = makeForm(true);
        form->add<tk::Picture>(L"pic", c.box, true, FIXTURE_HALVES, c.stretch);
        paint();
        EXPECT_TRUE(similar(at(c.x, c.y), c.expected))
            << "box " << c.box.left / 15 << "," << c.box.top / 15 << " " << c.box.width / 15 << "x" << c.box.height / 15
            << (c.stretch ? " stretched" : "") << " at " << c.x << "," << c.y << ": " << std::hex << at(c.x, c.y);
    }
}

// fixture_ids.h defines no picture 4711, so the background has to remain.
TEST_F(Painter, MissingPicturePaintsNothing) {
    form->add<tk::Picture>(L"pic", px(0, 0, 64, 32), true, 4711, false);
    paint();
    EXPECT_EQ(at(10, 10), kBlack);
}

// The control added first lies in front. At (14, 14) the white label hides the picture; once it is
// hidden the same pixel shows the red half.
TEST_F(Painter, FrontControlsCoverTheOnesBehindAndHiddenOnesPaintNothing) {
    tk::LabelStyle opaque;
    opaque.caption = L".";
    opaque.transparent = false;
    opaque.back = tk::colors::white;
    tk::Label& front = form->add<tk::Label>(L"front", -1, px(0, 0, 16, 16), true, opaque);
    tk::Label& clear = label(px(0, 0, 32, 16), L".", 8.25f);  // transparent, between the two
    form->add<tk::Picture>(L"pic", px(0, 0, 32, 16), true, FIXTURE_HALVES, false);

    paint();
    EXPECT_EQ(at(14, 14), kWhite);
    EXPECT_TRUE(similar(at(20, 8), kBlue));  // the transparent label lets the picture through

    front.setVisible(false);
    clear.setVisible(false);
    paint();
    EXPECT_TRUE(similar(at(14, 14), kRed));
    const RECT text = boundsOf(kYellow);
    // Inverted bounds mean that no yellow pixel was found.
    EXPECT_GE(text.left, text.right) << "a hidden label was painted";
}

// The red back colour must not show, although the label is visible and opaque.
TEST_F(Painter, LabelWithoutCaptionPaintsNothingEvenWhenOpaque) {
    tk::LabelStyle zone;
    zone.transparent = false;
    zone.back = tk::colors::red;
    form->add<tk::Label>(L"zone", 0, px(0, 0, 50, 50), true, zone);
    paint();
    EXPECT_EQ(at(10, 10), kBlack);
}

// Four wide letters at 24 points do not fit a 20 x 12 box, so the text must be clipped to x 10 to
// 29 and y 10 to 21.
TEST_F(Painter, LabelTextStaysInItsBox) {
    label(px(10, 10, 20, 12), L"WWWW", 24);
    paint();
    const RECT r = boundsOf(kYellow);
    // Needed first, because the inverted bounds of an empty result would satisfy all four checks
    // below.
    ASSERT_LT(r.left, r.right) << "no text painted";
    EXPECT_GE(r.left, 10);
    EXPECT_GE(r.top, 10);
    EXPECT_LE(r.right, 30);
    EXPECT_LE(r.bottom, 22);
}

TEST_F(Painter, LabelTextAlignsLeftOrCentred) {
    label(px(0, 0, 200, 40), L"I", 24);
    paint();
    EXPECT_LT(boundsOf(kYellow).right, 30);

    form = makeForm(true);
    label(px(0, 0, 200, 40), L"I", 24, tk::Align::Center);
    paint();
    const RECT r = boundsOf(kYellow);
    // The box is 200 wide, so centred text has its middle near 100.
    EXPECT_NEAR((r.left + r.right) / 2, 100, 10);
}

// Sixteen letters overflow a box 30 pixels wide. Without wrapping they stay on one line; with it,
// further lines must reach more than 20 pixels lower.
TEST_F(Painter, LabelTextWrapsOnlyWithWordWrap) {
    const std::wstring words = L"I I I I I I I I I I I I I I I I";
    label(px(0, 0, 30, 120), words, 24);
    paint();
    const RECT single = boundsOf(kYellow);

    form = makeForm(true);
    label(px(0, 0, 30, 120), words, 24, tk::Align::Left, true);
    paint();
    const RECT wrapped = boundsOf(kYellow);

    ASSERT_LT(single.top, single.bottom);
    EXPECT_GT(wrapped.bottom, single.bottom + 20);
}

TEST_F(Painter, OpaqueLabelFillsItsBackColour) {
    tk::LabelStyle s;
    s.caption = L"x";
    s.transparent = false;
    s.back = tk::colors::red;
    s.fore = tk::colors::white;
    form->add<tk::Label>(L"caption", -1, px(10, 10, 40, 17), true, s);
    paint();
    // Inside the box, which ends before x 50, but to the right of the short text; x 51 is just
    // outside.
    EXPECT_EQ(at(45, 20), kRed);
    EXPECT_EQ(at(51, 20), kBlack);
    const RECT text = boundsOf(kWhite);
    EXPECT_LT(text.left, text.right) << "no text painted";
}

}  // namespace
