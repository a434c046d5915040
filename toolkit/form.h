#pragma once
// A top-level window with its controls, sized in twips. The form keeps every
// property; a host (the native window, or none in tests) shows them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/control.h"
#include "toolkit/geometry.h"
#include "toolkit/timer.h"

namespace tk {

class Toolkit;
class FormHost;

struct FormStyle {
    std::wstring caption;
    int clientWidth = 0;   // twips
    int clientHeight = 0;  // twips
    bool titleBar = true;  // false: no caption and no control box
    bool closeBox = true;
    bool taskBar = true;
    // The icon group among the program's resources. 0: no icon of the form's
    // own; the system may then show its default one in the title bar.
    int iconId = 0;
    bool blackBackground = false;  // otherwise the system's window colour
};

class Form {
public:
    Form(Toolkit& toolkit, FormStyle style);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    // Controls are added from front to back: each new one lies behind the
    // ones before it. The order never changes.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto c = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *c;
        controls_.push_back(std::move(c));
        return ref;
    }
    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Timer& addTimer(std::wstring name, int intervalMs);

    const FormStyle& style() const { return style_; }
    Toolkit& toolkit() const { return toolkit_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool e);
    // Outer height in twips, frame and title bar included; 0 until set.
    int outerHeight() const { return outerHeight_; }
    void setOuterHeight(int twips);
    Pointer pointer() const { return pointer_; }
    void setPointer(Pointer p);

    // Loads the form when it is not loaded yet (runs onLoad), then shows it
    // centred on the screen.
    void show();
    bool loaded() const { return loaded_; }
    bool shown() const { return shown_; }
    // Closes and releases the native window; runs no handler.
    void close();
    // Native window handle, 0 while there is none.
    std::intptr_t handle() const;

    // The frontmost shown control whose rectangle holds the point, or none.
    Control* hitTest(int x, int y) const;
    // Mouse input in client twips. Nothing reaches a control while the form is
    // disabled. A click is a press and a release on the same control.
    void mouseDown(int x, int y);
    void mouseUp(int x, int y);
    // A request to close: close box, window menu, the end of the session.
    void closeRequested();
    // The system asks whether the session may end now; true lets it. A
    // critical end comes whatever the answer. Yes without a handler.
    bool endSessionQueried(bool critical);

    // Why the end of the session should wait while the form is busy; empty
    // for none. It holds only while the form is disabled: that is how the
    // form shows it is at work.
    void setBusyReason(std::wstring reason);
    // The reason a host shows the system now.
    std::wstring heldReason() const { return enabled_ ? std::wstring() : busyReason_; }

    std::function<void()> onLoad;
    std::function<void()> onCloseRequest;
    std::function<bool(bool critical)> onEndSessionQuery;

    // For hosts: a property of the form or of one control changed.
    void notifyChanged(Control* control);

private:
    Toolkit& toolkit_;
    FormStyle style_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unique_ptr<FormHost> host_;
    bool enabled_ = true;
    std::wstring busyReason_;
    int outerHeight_ = 0;
    Pointer pointer_ = Pointer::Normal;
    bool loaded_ = false;
    bool shown_ = false;
    Control* pressed_ = nullptr;
};

// The native side of one form.
class FormHost {
public:
    virtual ~FormHost() = default;
    virtual void show() = 0;
    virtual void formChanged() = 0;
    virtual void controlChanged(Control& control) = 0;
    virtual std::intptr_t handle() const = 0;
};

}  // namespace tk
