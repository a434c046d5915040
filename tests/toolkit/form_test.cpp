/*
 * Mouse input, stacking, enabling and loading of a form are tested without a window. The fake
 * toolkit creates no host, so the tests call the form directly. Both labels log their clicks in
 * one list, which shows what a press and release reached.
 */
#include <gtest/gtest.h>

#include "support/fake_toolkit.h"

namespace {

// Controls added earlier lie in front of later ones, so the text box and the first label cover
// parts of the label behind them.
struct FormFixture : ::testing::Test {
    fake::Toolkit tk;
    tk::Form form{tk, tk::FormStyle{L"f", 1000, 1000}};
    tk::TextBox& box = form.add<tk::TextBox>(L"box", tk::Rect{0, 800, 500, 200}, true, L"", tk::TextBoxStyle{});
    tk::Label& front = form.add<tk::Label>(L"front", 0, tk::Rect{0, 0, 500, 500}, true, tk::LabelStyle{});
    tk::Label& back = form.add<tk::Label>(L"back", 3, tk::Rect{0, 0, 1000, 1000}, true, tk::LabelStyle{});
    std::vector<std::wstring> clicks;
    void SetUp() override {
        front.onClick = [&](int) { clicks.push_back(L"front"); };
        back.onClick = [&](int i) { clicks.push_back(L"back" + std::to_wstring(i)); };
    }
};

TEST_F(FormFixture, FrontmostShownControlTakesTheClick) {
    struct Case {
        int x, y;
        bool frontVisible;
        const wchar_t* expected;
    };
    // Right and bottom edges are exclusive: the front label spans 0 to 499, so x 500 reaches the
    // label behind it and x 1000 reaches nothing.
    const Case cases[] = {
        {100, 100, true, L"front"},  {499, 499, true, L"front"}, {500, 499, true, L"back3"},
        {100, 100, false, L"back3"}, {100, 900, true, nullptr},  // the text box covers it
        {999, 999, true, L"back3"},  {1000, 10, true, nullptr},
    };
    for (const Case& c : cases) {
        clicks.clear();
        front.setVisible(c.frontVisible);
        fake::click(form, c.x, c.y);
        if (c.expected) {
            ASSERT_EQ(clicks.size(), 1u) << c.x << "," << c.y;
            EXPECT_EQ(clicks[0], c.expected) << c.x << "," << c.y;
        } else {
            EXPECT_TRUE(clicks.empty()) << c.x << "," << c.y;
        }
    }
}

TEST_F(FormFixture, ClickNeedsPressAndReleaseOnOneControl) {
    form.mouseDown(100, 100);
    form.mouseUp(700, 700);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(FormFixture, DisabledFormTakesNoInput) {
    form.setEnabled(false);
    fake::click(form, 100, 100);
    // The press comes while the form is disabled, so the release after enabling has no press to
    // pair with.
    form.mouseDown(100, 100);
    form.setEnabled(true);
    form.mouseUp(100, 100);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(FormFixture, LoadRunsOnceBeforeShowing) {
    int loads = 0;
    form.onLoad = [&] {
        EXPECT_FALSE(form.shown());
        ++loads;
    };
    form.show();
    form.show();
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(form.shown());
}

}  // namespace
