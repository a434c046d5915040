#pragma once
// COM on the window thread: initialised once, never torn down (the program
// ends with the thread), and interface pointers held so that every path
// releases them.
#include <windows.h>
#include <objbase.h>

#include <utility>

namespace platform::win32 {

// OleInitialize once for this thread. The shell's folder picker wants OLE,
// not only COM; a thread that already has COM in another mode keeps it.
void ensureComReady();

template <class T>
class ComRef {
public:
    ComRef() = default;
    explicit ComRef(T* p) : p_(p) {}
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;
    ComRef(ComRef&& other) noexcept : p_(other.p_) { other.p_ = nullptr; }
    ComRef& operator=(ComRef&& other) noexcept {
        if (this != &other) {
            reset();
            p_ = other.p_;
            other.p_ = nullptr;
        }
        return *this;
    }
    ~ComRef() { reset(); }

    void reset() {
        if (p_) p_->Release();
        p_ = nullptr;
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // For the out-parameter of a creating call; drops what was held.
    void** out() {
        reset();
        return reinterpret_cast<void**>(&p_);
    }

private:
    T* p_ = nullptr;
};

}  // namespace platform::win32
