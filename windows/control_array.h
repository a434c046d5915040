#pragma once
// A control array: like controls under one name that share one handler per
// event; the handler receives the member's index. Indices need not be dense.
#include <functional>
#include <map>

#include "toolkit/control.h"

namespace windows {

template <class T>
class ControlArray {
public:
    void add(T& member) { members_[member.index()] = &member; }
    T& operator[](int index) const { return *members_.at(index); }
    bool has(int index) const { return members_.count(index) != 0; }
    int count() const { return static_cast<int>(members_.size()); }

    void onClick(const std::function<void(int)>& handler) { share(&tk::Control::onClick, handler); }
    void onMouseDown(const std::function<void(int)>& handler) { share(&tk::Control::onMouseDown, handler); }
    void onMouseUp(const std::function<void(int)>& handler) { share(&tk::Control::onMouseUp, handler); }

private:
    void share(std::function<void(int)> tk::Control::*event, const std::function<void(int)>& handler) {
        for (auto& [index, member] : members_) member->*event = handler;
    }
    std::map<int, T*> members_;
};

}  // namespace windows
