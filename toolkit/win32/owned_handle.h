#pragma once
// Sole owners of Win32 handles: each one hands its handle back to the system
// the way that kind of handle must be released.
#include <windows.h>

#include <utility>

namespace tk::win32 {

template <class Handle, auto Release>
class Owned {
public:
    Owned() = default;
    explicit Owned(Handle h) noexcept : h_(h) {}
    ~Owned() { reset(); }
    Owned(Owned&& other) noexcept : h_(other.release()) {}
    Owned& operator=(Owned&& other) noexcept {
        reset(other.release());
        return *this;
    }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Handle get() const noexcept { return h_; }
    explicit operator bool() const noexcept { return h_ != nullptr; }
    Handle release() noexcept { return std::exchange(h_, nullptr); }
    void reset(Handle h = nullptr) noexcept {
        if (h_ && h_ != h) Release(h_);
        h_ = h;
    }

private:
    Handle h_ = nullptr;
};

using BrushHandle = Owned<HBRUSH, &DeleteObject>;
using FontHandle = Owned<HFONT, &DeleteObject>;
using BitmapHandle = Owned<HBITMAP, &DeleteObject>;
using IconHandle = Owned<HICON, &DestroyIcon>;
using MemoryDcHandle = Owned<HDC, &DeleteDC>;
// Only for top-level windows and for children that must go before their
// parent: a child is destroyed with its parent anyway.
using WindowHandle = Owned<HWND, &DestroyWindow>;

}  // namespace tk::win32
