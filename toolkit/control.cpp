/*
 * Setters store the new value in the control, then hand the control to its form, which passes it
 * on to the native window if there is one. Setting an equal value stops early, except in setText,
 * which notifies regardless.
 */
#include "toolkit/control.h"

#include "toolkit/form.h"

namespace tk {

Control::Control(Form& form, ControlKind kind, std::wstring name, int index, Rect rect, bool visible)
    : form_(form), kind_(kind), name_(std::move(name)), index_(index), rect_(rect), visible_(visible) {}

void Control::changed() { form_.notifyChanged(this); }

void Control::setVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    changed();
}

void Control::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    changed();
}

void Label::setForeColor(Color c) {
    if (style_.fore == c) return;
    style_.fore = c;
    changed();
}

void Label::setBorderStyle(int b) {
    if (borderStyle_ == b) return;
    borderStyle_ = b;
    changed();
}

void TextBox::setText(std::wstring t) {
    text_ = std::move(t);
    changed();
}

}  // namespace tk
