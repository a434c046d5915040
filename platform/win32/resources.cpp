// Resources of the program's own executable.
#include <windows.h>

#include "platform/win32/win32_system.h"

namespace platform {
namespace {

// The module's own copy of the data, mapped for as long as the program runs.
ByteView view(const std::wstring& type, LPCWSTR name) {
    const HMODULE module = ::GetModuleHandleW(nullptr);
    const HRSRC info = ::FindResourceW(module, name, type.c_str());
    if (!info) throw failure(failures::kResourceNotFound);
    const HGLOBAL data = ::LoadResource(module, info);
    const DWORD size = ::SizeofResource(module, info);
    const void* bytes = data ? ::LockResource(data) : nullptr;
    if (!bytes) throw failure(failures::kResourceNotFound);
    return ByteView(static_cast<const std::uint8_t*>(bytes), size);
}

Bytes copy(ByteView v) { return Bytes(v.begin(), v.end()); }

}  // namespace

Bytes Win32System::loadResource(const std::wstring& type, int id) { return copy(resourceView(type, id)); }

Bytes Win32System::loadResource(const std::wstring& type, const std::wstring& name) {
    return copy(resourceView(type, name));
}

ByteView Win32System::resourceView(const std::wstring& type, int id) { return view(type, MAKEINTRESOURCEW(id)); }

ByteView Win32System::resourceView(const std::wstring& type, const std::wstring& name) {
    return view(type, name.c_str());
}

}  // namespace platform
