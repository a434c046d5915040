#pragma once
// Real files for the Win32 tests: a fresh folder under the system's temp
// folder per test, and small helpers to lay out and inspect files in it.
#include <string>
#include <vector>

namespace disk {

// A new, empty folder; removed with everything in it when the object goes.
// The removal never follows a link out of the folder.
class TempFolder {
public:
    TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder();
    const std::wstring& path() const { return path_; }
    std::wstring operator/(const std::wstring& name) const { return path_ + L"\\" + name; }

private:
    std::wstring path_;
};

void writeFile(const std::wstring& path, const std::string& content);
std::string readFile(const std::wstring& path);  // throws std::runtime_error when it cannot
void makeFolder(const std::wstring& path);
bool isFile(const std::wstring& path);
bool isFolder(const std::wstring& path);
bool exists(const std::wstring& path);
void setReadOnly(const std::wstring& path);
std::wstring currentDirectory();

// Under Wine: the Unix name of a path, and a Unix program run to its end
// (argument 0 is its Unix path); true when it exited with 0.
bool underWine();
std::string unixPath(const std::wstring& path);
bool runUnix(const std::vector<std::string>& arguments);
// Under Wine: a Unix symbolic link at the path at to target, and whether a
// path is one; false where there is no Wine.
bool unixLink(const std::wstring& target, const std::wstring& at);
bool isUnixLink(const std::wstring& path);

}  // namespace disk
