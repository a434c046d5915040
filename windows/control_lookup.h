#pragma once
// Finding a form's controls by name once the layout has added them.
#include <stdexcept>
#include <string>
#include <string_view>

#include "toolkit/form.h"
#include "windows/control_array.h"

namespace windows {

// The control with this name and array index (-1: not in an array).
template <class T>
T& controlOf(const tk::Form& form, std::wstring_view name, int index = -1) {
    for (const auto& c : form.controls()) {
        if (c->name() == name && c->index() == index) {
            if (auto* t = dynamic_cast<T*>(c.get())) return *t;
        }
    }
    throw std::logic_error("no such control in the layout");
}

// Every member of the control array with this name.
template <class T>
ControlArray<T> arrayOf(const tk::Form& form, std::wstring_view name) {
    ControlArray<T> members;
    for (const auto& c : form.controls()) {
        if (c->name() == name && c->index() >= 0) {
            if (auto* t = dynamic_cast<T*>(c.get())) members.add(*t);
        }
    }
    return members;
}

}  // namespace windows
