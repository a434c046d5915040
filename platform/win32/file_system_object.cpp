// The scripting runtime's FileSystemObject, called late-bound through
// IDispatch as a script would call it.
#include <windows.h>
#include <oleauto.h>

#include "platform/win32/folder_links.h"
#include "platform/win32/win32_system.h"
#include "win32/com_ptr.h"
#include "win32/com_ready.h"

namespace platform {
namespace {

// Scripting.FileSystemObject and its IFileSystem3 interface; mingw declares
// neither.
constexpr CLSID kFileSystemObjectClass = {0x0D43FE01, 0xF093, 0x11CF, {0x89, 0x40, 0x00, 0xA0, 0xC9, 0x05, 0x42, 0x28}};
constexpr IID kFileSystem3Interface = {0x2A0B9D10, 0x4B87, 0x11D3, {0xA9, 0x7A, 0x00, 0x10, 0x4B, 0x36, 0x5C, 0x9F}};

// The runtime reports its errors as FACILITY_CONTROL codes whose low word is
// the program's failure number (70, 76, ...); Win32 codes are mapped the same
// way a file statement maps them, except that a refused access is 70 here.
Failure failureOf(HRESULT hr) {
    if (HRESULT_FACILITY(hr) == FACILITY_CONTROL) return failure(HRESULT_CODE(hr));
    if (HRESULT_FACILITY(hr) == FACILITY_WIN32) {
        const DWORD code = HRESULT_CODE(hr);
        if (code == ERROR_ACCESS_DENIED) return failure(failures::kPermissionDenied);
        return fileFailure(code);
    }
    return failure(failures::kObjectError);
}

class BString {
public:
    explicit BString(const std::wstring& text) : b_(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    BString(const BString&) = delete;
    BString& operator=(const BString&) = delete;
    ~BString() { ::SysFreeString(b_); }
    BSTR get() const { return b_; }

private:
    BSTR b_;
};

class Variant {
public:
    Variant() { ::VariantInit(&v_); }
    Variant(const Variant&) = delete;
    Variant& operator=(const Variant&) = delete;
    ~Variant() { ::VariantClear(&v_); }
    VARIANT* get() { return &v_; }

private:
    VARIANT v_;
};

class ScriptingFileSystem : public FileSystemObject {
public:
    explicit ScriptingFileSystem(w32::ComPtr<IDispatch> object) : object_(std::move(object)) {}

    bool folderExists(const std::wstring& path) override {
        const BString name(path);
        VARIANT args[1];
        args[0].vt = VT_BSTR;
        args[0].bstrVal = name.get();
        Variant result;
        call(L"FolderExists", args, 1, result.get());
        if (::VariantChangeType(result.get(), result.get(), 0, VT_BOOL) != S_OK) {
            throw failure(failures::kObjectError);
        }
        return result.get()->boolVal != VARIANT_FALSE;
    }

    void deleteFolder(const std::wstring& path, bool force) override {
        // A wildcard would let the runtime remove several folders at once.
        if (path.find_first_of(L"*?") != std::wstring::npos) throw failure(failures::kPathNotFound);
        switch (win32::removeLinksInTree(path, force)) {
        case win32::RootKind::removedLink:
            return;  // the path named a link: removing it removed the folder
        case win32::RootKind::missing:
            // Wine's runtime calls a missing folder a missing file (53).
            throw failure(failures::kPathNotFound);
        case win32::RootKind::folder:
            break;
        }
        const BString name(path);
        // Arguments go in reverse order: force last in the call, first here.
        VARIANT args[2];
        args[0].vt = VT_BOOL;
        args[0].boolVal = force ? VARIANT_TRUE : VARIANT_FALSE;
        args[1].vt = VT_BSTR;
        args[1].bstrVal = name.get();
        Variant result;
        call(L"DeleteFolder", args, 2, result.get());
    }

private:
    void call(const wchar_t* method, VARIANT* args, UINT count, VARIANT* result) {
        LPOLESTR name = const_cast<LPOLESTR>(method);
        DISPID id = 0;
        if (FAILED(object_->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))) {
            throw failure(failures::kObjectError);
        }
        DISPPARAMS params{args, nullptr, count, 0};
        EXCEPINFO exception{};
        UINT badArgument = 0;
        HRESULT hr = object_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, result, &exception,
                                     &badArgument);
        if (hr == DISP_E_EXCEPTION) {
            if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
            ::SysFreeString(exception.bstrSource);
            ::SysFreeString(exception.bstrDescription);
            ::SysFreeString(exception.bstrHelpFile);
            if (exception.scode != 0) {
                hr = exception.scode;
            } else if (exception.wCode != 0) {
                throw failure(exception.wCode);
            }
        }
        if (FAILED(hr)) throw failureOf(hr);
    }

    w32::ComPtr<IDispatch> object_;
};

}  // namespace

std::unique_ptr<FileSystemObject> Win32System::createFileSystemObject() {
    w32::ensureComReady();
    // IFileSystem3 is a dual interface, so the pointer is an IDispatch.
    w32::ComPtr<IDispatch> object;
    if (FAILED(::CoCreateInstance(kFileSystemObjectClass, nullptr, CLSCTX_INPROC_SERVER, kFileSystem3Interface,
                                  object.putVoid())) ||
        !object) {
        throw failure(failures::kObjectNotCreated);
    }
    return std::make_unique<ScriptingFileSystem>(std::move(object));
}

}  // namespace platform
