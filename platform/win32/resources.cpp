// Resources of the program's own executable, as bytes.
#include <windows.h>

#include "platform/win32/win32_system.h"

namespace platform {
namespace {

// The bytes are copied out of the module, so the caller owns the result; a resource that cannot be
// found or loaded throws kResourceNotFound.
Bytes load(const std::wstring& type, LPCWSTR name) {
    const HMODULE module = ::GetModuleHandleW(nullptr);
    const HRSRC info = ::FindResourceW(module, name, type.c_str());
    if (!info) throw failure(failures::kResourceNotFound);
    const HGLOBAL data = ::LoadResource(module, info);
    // The locked pointer carries no length, so the copy below depends on this size.
    const DWORD size = ::SizeofResource(module, info);
    const void* bytes = data ? ::LockResource(data) : nullptr;
    if (!bytes) throw failure(failures::kResourceNotFound);
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    return Bytes(first, first + size);
}

}  // namespace

Bytes Win32System::loadResource(const std::wstring& type, int id) {
    // The id travels as the pointer value itself: 101 becomes pointer 101, not text.
    return load(type, MAKEINTRESOURCEW(id));
}

Bytes Win32System::loadResource(const std::wstring& type, const std::wstring& name) {
    return load(type, name.c_str());
}

}  // namespace platform
