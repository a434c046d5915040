#pragma once
// The system services on Win32. One instance serves the whole program; it
// owns the files opened by number and closes any still open when it goes.
#include <map>

#include "platform/system.h"

namespace platform {

class Win32System : public System {
public:
    Win32System() = default;
    // A copy would hold the same handles, and both destructors would close them.
    Win32System(const Win32System&) = delete;
    Win32System& operator=(const Win32System&) = delete;
    ~Win32System() override;

    std::string toAnsi(const std::wstring& text) override;
    std::wstring fromAnsi(const std::string& text) override;

    std::int32_t PathFileExistsA(const std::string& path) override;
    std::int32_t PathIsDirectoryA(const std::string& path) override;
    std::uint32_t OpenProcess(std::uint32_t access, bool inherit, std::uint32_t processId) override;
    std::int32_t GetExitCodeProcess(std::uint32_t process, std::uint32_t& exitCode) override;
    std::int32_t CloseHandle(std::uint32_t handle) override;
    std::uintptr_t SHBrowseForFolderA(std::intptr_t owner, const std::string& title, std::uint32_t flags) override;
    std::int32_t SHGetPathFromIDListA(std::uintptr_t itemList, char* pathBuffer) override;
    void CoTaskMemFree(std::uintptr_t memory) override;
    std::int32_t sndPlaySoundA(const void* sound, std::uint32_t flags) override;

    int freeFile() override;
    void openBinaryForWrite(const std::wstring& path, int fileNumber) override;
    void writeBytes(int fileNumber, const Bytes& bytes) override;
    void closeFile(int fileNumber) override;
    void deleteFile(const std::wstring& path) override;
    void renameFile(const std::wstring& from, const std::wstring& to) override;
    void changeDirectory(const std::wstring& path) override;
    std::wstring exeFolder() override;
    std::wstring fullPath(const std::wstring& path) override;
    Bytes loadResource(const std::wstring& type, int id) override;
    Bytes loadResource(const std::wstring& type, const std::wstring& name) override;
    ByteView resourceView(const std::wstring& type, int id) override;
    ByteView resourceView(const std::wstring& type, const std::wstring& name) override;

    std::uint32_t startHidden(const std::wstring& applicationPath, const std::wstring& commandLine) override;

    std::unique_ptr<FileSystemObject> createFileSystemObject() override;

    // File numbers run from 1 to this.
    static constexpr int kLastFileNumber = 511;

private:
    // An entry is added only after the open succeeds and erased before its handle is closed, so a
    // failed close is not repeated by the destructor.
    std::map<int, void*> openFiles_;  // file number -> file handle
};

}  // namespace platform
