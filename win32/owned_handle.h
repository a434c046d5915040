#pragma once
// Sole owners of Win32 handles. Each kind says which value means "none" and
// how a handle of that kind goes back to the system: GDI objects, icons and
// windows are null when there is none, while the calls that open files and
// searches give INVALID_HANDLE_VALUE for none.
#include <windows.h>

#include <utility>

namespace w32 {

template <class Kind>
class Owned {
public:
    using Handle = typename Kind::Handle;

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
    explicit operator bool() const noexcept { return h_ != Kind::none(); }
    // Gives the handle up without releasing it.
    Handle release() noexcept { return std::exchange(h_, Kind::none()); }
    void reset(Handle h = Kind::none()) noexcept {
        if (*this && h_ != h) Kind::release(h_);
        h_ = h;
    }

private:
    Handle h_ = Kind::none();
};

template <class H, auto Release>
struct NullForNone {
    using Handle = H;
    static Handle none() noexcept { return nullptr; }
    static void release(Handle h) noexcept { Release(h); }
};

template <auto Release>
struct InvalidForNone {
    using Handle = HANDLE;
    static Handle none() noexcept { return INVALID_HANDLE_VALUE; }
    static void release(Handle h) noexcept { Release(h); }
};

using BrushHandle = Owned<NullForNone<HBRUSH, &DeleteObject>>;
using FontHandle = Owned<NullForNone<HFONT, &DeleteObject>>;
using BitmapHandle = Owned<NullForNone<HBITMAP, &DeleteObject>>;
using IconHandle = Owned<NullForNone<HICON, &DestroyIcon>>;
using MemoryDcHandle = Owned<NullForNone<HDC, &DeleteDC>>;
// Only for top-level windows and for children that must go before their
// parent: a child is destroyed with its parent anyway.
using WindowHandle = Owned<NullForNone<HWND, &DestroyWindow>>;
// From CreateFileW.
using FileHandle = Owned<InvalidForNone<&CloseHandle>>;
// From FindFirstFileW and FindFirstFileExW.
using SearchHandle = Owned<InvalidForNone<&FindClose>>;

}  // namespace w32
