#pragma once
// The system services over an in-memory disk. Paths match without regard to
// case; a name without a drive resolves against cwd. Every operation can be
// made to fail, and every call is recorded in order.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/system.h"

namespace fake {

class System : public platform::System {
public:
    using Bytes = platform::Bytes;

    std::wstring cwd = L"C:\\Spiel";
    std::wstring exeDir = L"C:\\Programm";

    // The disk. Keys are normalised paths (see normalise).
    void addFile(const std::wstring& path, Bytes content = {});
    void addFolder(const std::wstring& path);
    bool isFile(const std::wstring& path) const;
    bool isFolder(const std::wstring& path) const;
    bool exists(const std::wstring& path) const { return isFile(path) || isFolder(path); }
    Bytes content(const std::wstring& path) const;
    void remove(const std::wstring& path);
    // Every file and folder below root, as normalised paths.
    std::vector<std::wstring> listing(const std::wstring& root = L"C:\\") const;
    // Absolute, lower-case, single backslashes, no trailing one.
    std::wstring normalise(const std::wstring& path) const;

    // Files in use: they cannot be deleted or written, not even by force.
    std::set<std::wstring> locked;
    // Read-only files: only a forced folder removal takes them.
    std::set<std::wstring> readOnly;

    // Return a failure to make the named operation fail for that path (the
    // path as the caller gave it). Operation names are the method names.
    std::function<std::optional<platform::Failure>(const std::string& op, const std::wstring& path)> inject;

    // Calls in order, as "op path".
    std::vector<std::wstring> calls;
    int callCount(const std::string& op) const;

    // The error codes left by the declared functions.
    std::function<std::int32_t(const std::string& op, const std::wstring& path)> errorCode = defaultErrorCode();

    // Resources by type and id or name.
    std::map<std::wstring, Bytes> resources;  // key: type + L"#" + id or name
    void addResource(const std::wstring& type, int id, Bytes data);

    // Processes: a started program runs this with its command line and the
    // current directory, then reports "still active" for busyPolls queries.
    std::function<void(const std::wstring& commandLine, const std::wstring& cwd)> onStart;
    int busyPolls = 2;
    // The exit code a started program ends with; 0 without this.
    std::function<std::uint32_t(const std::wstring& commandLine, const std::wstring& cwd)> exitCodeOf;
    std::vector<std::wstring> started;  // "application|command line|cwd"

    // Folder picker: the chosen folder, or nothing for a cancel.
    std::optional<std::wstring> pickedFolder;
    std::wstring pickerTitle;
    std::intptr_t pickerOwner = 0;

    // The sound data handed to the wave player, last call.
    const void* playedSound = nullptr;

    // Files still open, by number.
    std::map<int, std::wstring> open;

    // platform::System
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
    platform::ByteView resourceView(const std::wstring& type, int id) override;
    platform::ByteView resourceView(const std::wstring& type, const std::wstring& name) override;
    std::uint32_t startHidden(const std::wstring& applicationPath, const std::wstring& commandLine) override;
    std::unique_ptr<platform::FileSystemObject> createFileSystemObject() override;

    // Used by the fake FileSystemObject too.
    void call(const std::string& op, const std::wstring& path);
    void recordAfter(const std::string& op, const std::wstring& path);

private:
    const Bytes& resource(const std::string& op, const std::wstring& type, const std::wstring& name);
    static std::function<std::int32_t(const std::string&, const std::wstring&)> defaultErrorCode();
    std::map<std::wstring, Bytes> files_;
    std::set<std::wstring> folders_;
    std::map<std::uint32_t, int> processes_;  // handle -> polls left
    std::map<std::uint32_t, std::uint32_t> exitCodes_;  // process id -> exit code
    std::uint32_t nextPid_ = 100;
    std::uintptr_t pickedItem_ = 0;
};

}  // namespace fake
