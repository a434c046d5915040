#pragma once
// Controls of a form. Labels and pictures are windowless: the form paints them
// in its front-to-back order. Text boxes, push buttons and package containers
// are windows of their own and lie in front of every windowless control.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/geometry.h"

namespace tk {

class Form;

enum class ControlKind { Label, Picture, TextBox, Button, Package };

class Control {
public:
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    ControlKind kind() const { return kind_; }
    bool windowed() const { return kind_ != ControlKind::Label && kind_ != ControlKind::Picture; }
    const std::wstring& name() const { return name_; }
    // Index within its control array; -1 for a control that stands alone.
    int index() const { return index_; }
    const Rect& rect() const { return rect_; }
    Form& form() const { return form_; }

    bool visible() const { return visible_; }
    void setVisible(bool v);
    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Place in the keyboard focus order of a form's windowed controls, lowest
    // first; equal places keep the order of adding.
    int tabIndex() const { return tabIndex_; }
    void setTabIndex(int i) { tabIndex_ = i; }

    // Members of a control array share these; they receive the member's index.
    std::function<void(int index)> onClick;
    std::function<void(int index)> onMouseDown;
    std::function<void(int index)> onMouseUp;

protected:
    Control(Form& form, ControlKind kind, std::wstring name, int index, Rect rect, bool visible);
    void changed();

private:
    Form& form_;
    ControlKind kind_;
    std::wstring name_;
    int index_;
    Rect rect_;
    bool visible_;
    bool enabled_ = true;
    int tabIndex_ = 0;
};

struct LabelStyle {
    std::wstring caption;
    Font font;
    Color fore = colors::black;
    Color back = colors::white;
    bool transparent = true;
    Align align = Align::Left;
    bool wordWrap = false;
    std::wstring toolTip;
};

class Label : public Control {
public:
    Label(Form& form, std::wstring name, int index, Rect rect, bool visible, LabelStyle style)
        : Control(form, ControlKind::Label, std::move(name), index, rect, visible), style_(std::move(style)) {}
    const LabelStyle& style() const { return style_; }
    Color foreColor() const { return style_.fore; }
    void setForeColor(Color c);
    // Border style 0 is none, the only one a label of this program ever has.
    int borderStyle() const { return borderStyle_; }
    void setBorderStyle(int b);

private:
    LabelStyle style_;
    int borderStyle_ = 0;
};

class Picture : public Control {
public:
    // imageId names the JPEG among the program's resources.
    Picture(Form& form, std::wstring name, Rect rect, bool visible, int imageId, bool stretch)
        : Control(form, ControlKind::Picture, std::move(name), -1, rect, visible),
          imageId_(imageId), stretch_(stretch) {}
    int imageId() const { return imageId_; }
    // False: natural size from the top-left corner, clipped to the box.
    bool stretch() const { return stretch_; }

private:
    int imageId_;
    bool stretch_;
};

struct TextBoxStyle {
    bool multiLine = false;
    bool verticalScrollBar = false;
    Color fore = colors::black;
    Color back = colors::white;
    Align align = Align::Left;
    std::wstring toolTip;
};

class TextBox : public Control {
public:
    TextBox(Form& form, std::wstring name, Rect rect, bool visible, std::wstring text, TextBoxStyle style)
        : Control(form, ControlKind::TextBox, std::move(name), -1, rect, visible),
          text_(std::move(text)), style_(std::move(style)) {}
    const std::wstring& text() const { return text_; }
    void setText(std::wstring t);
    const TextBoxStyle& style() const { return style_; }
    // The user typed: the window's text is already this.
    void typed(std::wstring t) { text_ = std::move(t); }

private:
    std::wstring text_;
    TextBoxStyle style_;
};

class Button : public Control {
public:
    Button(Form& form, std::wstring name, Rect rect, bool visible, std::wstring caption)
        : Control(form, ControlKind::Button, std::move(name), -1, rect, visible), caption_(std::move(caption)) {}
    const std::wstring& caption() const { return caption_; }

private:
    std::wstring caption_;
};

// A package container: one embedded object, saved into a file as its stored bytes.
class PackageBox : public Control {
public:
    PackageBox(Form& form, std::wstring name, Rect rect, int packageId)
        : Control(form, ControlKind::Package, std::move(name), -1, rect, true), packageId_(packageId) {}
    // Names the package's stored bytes among the program's resources.
    int packageId() const { return packageId_; }
    // A truth value the container carries with its object.
    bool flag = false;

private:
    int packageId_;
};

}  // namespace tk
