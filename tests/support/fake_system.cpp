/*
 * Plays the operating system for tests. Files and folders live in containers keyed by normalised
 * path, while processes, dialogs, resources and sound are answered from fields a test sets
 * beforehand. Operations that report trouble by throwing pass through call first, which logs them
 * and may throw an injected failure before anything changes. The declared API functions log
 * themselves, return a result and finish with recordAfter, which leaves an error code. A started
 * program gets an id, OpenProcess turns that id into a handle, and the handle is polled and then
 * closed.
 */
#include "support/fake_system.h"

#include <algorithm>
#include <cstring>
#include <cwctype>

namespace fake {
namespace {

// std::towlower follows the C locale in force, so that locale decides which letters beyond ASCII
// match without regard to case.
std::wstring lower(std::wstring s) {
    for (auto& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// Expects both paths normalised. The test for a backslash after the prefix keeps "c:\ab" from
// counting as below "c:\a", and a path is not below itself.
bool under(const std::wstring& path, const std::wstring& root) {
    return path.size() > root.size() && path.compare(0, root.size(), root) == 0 && path[root.size()] == L'\\';
}

// Holds only a reference, so the System must outlive it. Its calls land in the same log and can be
// failed through the same inject.
class FakeFso : public platform::FileSystemObject {
public:
    explicit FakeFso(System& sys) : sys_(sys) {}
    bool folderExists(const std::wstring& path) override {
        sys_.call("folderExists", path);
        return sys_.isFolder(path);
    }
    // Removes entries one at a time in sorted order. When a locked entry stops it, the entries
    // sorted before that one are already gone and the folder itself remains.
    void deleteFolder(const std::wstring& path, bool force) override {
        sys_.call("deleteFolder", path);
        if (!sys_.isFolder(path)) throw platform::failure(platform::failures::kPathNotFound);
        const std::wstring root = sys_.normalise(path);
        // listing returns its own vector, so removing entries inside the loop does not disturb the
        // iteration.
        for (const std::wstring& p : sys_.listing(root)) {
            // force overrides readOnly but not locked. Both sets are searched by normalised path,
            // so a test must enter "c:\spiel\a.txt", not "C:\Spiel\A.txt".
            if (sys_.locked.count(p) || (!force && sys_.readOnly.count(p))) {
                throw platform::failure(platform::failures::kPermissionDenied);
            }
            sys_.remove(p);
        }
        sys_.remove(root);
    }

private:
    System& sys_;
};

}  // namespace

// Gives the listed functions a code each, so a test can tell from recordedError which of them ran
// last. The path is ignored, and any other name yields 99.
std::function<std::int32_t(const std::string&, const std::wstring&)> System::defaultErrorCode() {
    return [](const std::string& op, const std::wstring&) -> std::int32_t {
        if (op == "PathFileExistsA") return 2;
        if (op == "PathIsDirectoryA") return 3;
        if (op == "OpenProcess") return 11;
        if (op == "GetExitCodeProcess") return 12;
        if (op == "CloseHandle") return 13;
        if (op == "SHBrowseForFolderA") return 21;
        if (op == "SHGetPathFromIDListA") return 22;
        if (op == "CoTaskMemFree") return 23;
        return 99;
    };
}

// Builds the key used for every disk lookup. With cwd "C:\Spiel", "a/../B.txt" is first joined to
// cwd, then split; ".." takes "a" away again, and the result is "c:\spiel\b.txt".
std::wstring System::normalise(const std::wstring& path) const {
    std::wstring p = path;
    std::replace(p.begin(), p.end(), L'/', L'\\');
    std::wstring base;
    if (p.size() >= 2 && p[1] == L':') {
        base = p.substr(0, 2);
        p = p.substr(2);
        if (p.empty() || p[0] != L'\\') p = L"\\" + p;  // "C:x" taken as "C:\x"
    } else if (!p.empty() && p[0] == L'\\') {
        // A path with a leading backslash but no drive takes the drive of cwd.
        base = cwd.substr(0, 2);
    } else {
        // The second pass ends in the drive branch because cwd starts with a drive.
        return normalise(cwd + L"\\" + p);
    }
    std::vector<std::wstring> parts;
    std::wstring part;
    // Closes one path part. Empty parts and "." are dropped, which removes doubled and trailing
    // backslashes; ".." at the top has nothing to pop, so a path cannot climb above its drive.
    auto flush = [&] {
        if (part == L"..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!part.empty() && part != L".") {
            parts.push_back(part);
        }
        part.clear();
    };
    for (wchar_t c : p) {
        if (c == L'\\') flush();
        else part += c;
    }
    // The last part has no backslash after it and would be lost without this.
    flush();
    std::wstring out = base;
    for (const auto& s : parts) out += L"\\" + s;
    // A bare drive keeps its backslash, so a drive root is exactly three characters long. The size
    // checks against 3 elsewhere rely on this.
    if (out.size() == 2) out += L"\\";
    return lower(out);
}

// Adds the folder and its parents: "c:\a\b" stores itself, then "c:\a", and stops at "c:". Drive
// roots are never stored.
void System::addFolder(const std::wstring& path) {
    std::wstring p = normalise(path);
    while (p.size() > 3) {
        folders_.insert(p);
        p = p.substr(0, p.rfind(L'\\'));
    }
}

void System::addFile(const std::wstring& path, Bytes content) {
    const std::wstring p = normalise(path);
    addFolder(p.substr(0, p.rfind(L'\\')));
    files_[p] = std::move(content);
}

// An empty name names nothing, not the current directory.
bool System::isFile(const std::wstring& path) const { return !path.empty() && files_.count(normalise(path)) > 0; }

// Any drive root counts as existing, without having been added.
bool System::isFolder(const std::wstring& path) const {
    if (path.empty()) return false;
    const std::wstring p = normalise(path);
    return p.size() == 3 || folders_.count(p) > 0;
}

System::Bytes System::content(const std::wstring& path) const {
    auto it = files_.find(normalise(path));
    return it == files_.end() ? Bytes{} : it->second;
}

void System::remove(const std::wstring& path) {
    const std::wstring p = normalise(path);
    files_.erase(p);
    folders_.erase(p);
}

// Returns a sorted copy, so a folder comes before what it contains.
std::vector<std::wstring> System::listing(const std::wstring& root) const {
    const std::wstring r = normalise(root);
    // The root "c:\" is cut to "c:", because under expects the backslash to follow the prefix.
    const std::wstring prefix = r.size() == 3 ? r.substr(0, 2) : r;
    std::vector<std::wstring> out;
    for (const auto& [p, _] : files_) {
        if (under(p, prefix)) out.push_back(p);
    }
    for (const auto& p : folders_) {
        if (under(p, prefix)) out.push_back(p);
    }
    std::sort(out.begin(), out.end());
    return out;
}

// Matches the whole operation name, up to a space or the end of the entry. The end matters for
// SHGetPathFromIDListA, which is logged without an argument.
int System::callCount(const std::string& op) const {
    const std::wstring w(op.begin(), op.end());
    return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const std::wstring& c) {
        return c.compare(0, w.size(), w) == 0 && (c.size() == w.size() || c[w.size()] == L' ');
    }));
}

void System::addResource(const std::wstring& type, int id, Bytes data) {
    resources[type + L"#" + std::to_wstring(id)] = std::move(data);
}

// Logs before asking inject, so failed attempts are counted by callCount too.
void System::call(const std::string& op, const std::wstring& path) {
    calls.push_back(std::wstring(op.begin(), op.end()) + L" " + path);
    if (inject) {
        if (auto f = inject(op, path)) throw *f;
    }
}

// Runs on success as well as failure, so the code left behind says nothing about the outcome.
// Callers do their work first and record last.
void System::recordAfter(const std::string& op, const std::wstring& path) {
    recordedError = errorCode(op, path);
}

// Latin-1 stands in for the system code page; others become '?'.
std::string System::toAnsi(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) out += c < 256 ? static_cast<char>(c) : '?';
    return out;
}

std::wstring System::fromAnsi(const std::string& text) {
    std::wstring out;
    for (char c : text) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
    return out;
}

std::int32_t System::PathFileExistsA(const std::string& path) {
    const std::wstring w = fromAnsi(path);
    calls.push_back(L"PathFileExistsA " + w);
    if (inject) {
        if (auto f = inject("PathFileExistsA", w)) throw *f;
    }
    // toAnsi turns characters beyond Latin-1 into '?', so a path that lost characters that way is
    // reported as missing.
    const bool yes = w.find(L'?') == std::wstring::npos && exists(w);
    recordAfter("PathFileExistsA", w);
    return yes ? 1 : 0;
}

std::int32_t System::PathIsDirectoryA(const std::string& path) {
    const std::wstring w = fromAnsi(path);
    calls.push_back(L"PathIsDirectoryA " + w);
    const bool yes = w.find(L'?') == std::wstring::npos && isFolder(w);
    recordAfter("PathIsDirectoryA", w);
    // Nonzero but not 1, so a caller has to test against zero.
    return yes ? 16 : 0;
}

// Id 0 fails with handle 0. Otherwise the handle is the id plus 1000, so id 100 gives 1100, and
// the current busyPolls is copied for that handle; later changes to busyPolls do not reach it.
std::uint32_t System::OpenProcess(std::uint32_t, bool, std::uint32_t processId) {
    calls.push_back(L"OpenProcess " + std::to_wstring(processId));
    std::uint32_t handle = 0;
    if (processId != 0) {
        handle = processId + 1000;
        processes_[handle] = busyPolls;
    }
    recordAfter("OpenProcess", L"");
    return handle;
}

std::int32_t System::GetExitCodeProcess(std::uint32_t process, std::uint32_t& exitCode) {
    calls.push_back(L"GetExitCodeProcess " + std::to_wstring(process));
    auto it = processes_.find(process);
    std::int32_t ok = 0;
    if (it != processes_.end()) {
        // With busyPolls 2, the first two queries answer 259, "still active", and the third gives
        // the exit code. An id that was never started ends with 0.
        exitCode = it->second-- > 0 ? 259u : exitCodes_[process - 1000];
        ok = 1;
    }
    recordAfter("GetExitCodeProcess", L"");
    return ok;
}

std::int32_t System::CloseHandle(std::uint32_t handle) {
    calls.push_back(L"CloseHandle " + std::to_wstring(handle));
    // The handle is forgotten, so closing it again, or polling it afterwards, fails.
    const bool ok = processes_.erase(handle) > 0;
    recordAfter("CloseHandle", L"");
    return ok ? 1 : 0;
}

std::uintptr_t System::SHBrowseForFolderA(std::intptr_t owner, const std::string& title, std::uint32_t flags) {
    calls.push_back(L"SHBrowseForFolderA " + fromAnsi(title) + L" " + std::to_wstring(flags));
    pickerOwner = owner;
    pickerTitle = fromAnsi(title);
    // The item is only a token to compare with, never dereferenced; 0 means the user cancelled.
    pickedItem_ = pickedFolder ? 0x5000 : 0;
    recordAfter("SHBrowseForFolderA", L"");
    return pickedItem_;
}

std::int32_t System::SHGetPathFromIDListA(std::uintptr_t itemList, char* pathBuffer) {
    calls.push_back(L"SHGetPathFromIDListA");
    std::int32_t ok = 0;
    // An empty pickedFolder gives an item that has no path, which lets a test reach the failure
    // here rather than a cancel.
    if (itemList == pickedItem_ && pickedFolder && !pickedFolder->empty()) {
        const std::string a = toAnsi(*pickedFolder);
        // The extra byte carries the terminating zero.
        std::memcpy(pathBuffer, a.c_str(), a.size() + 1);
        ok = 1;
    }
    recordAfter("SHGetPathFromIDListA", L"");
    return ok;
}

void System::CoTaskMemFree(std::uintptr_t memory) {
    calls.push_back(L"CoTaskMemFree " + std::to_wstring(memory));
    recordAfter("CoTaskMemFree", L"");
}

// Keeps the pointer, not the data, so a test can compare addresses but must not read through it
// once the owner has gone.
std::int32_t System::sndPlaySoundA(const void* sound, std::uint32_t flags) {
    playedSound = sound;
    calls.push_back(L"sndPlaySoundA " + std::to_wstring(flags));
    recordAfter("sndPlaySoundA", L"");
    return 1;
}

// Finds the lowest number not open, without reserving it: two calls with no open between them
// return the same number.
int System::freeFile() {
    call("freeFile", L"");
    int n = 1;
    while (open.count(n)) ++n;
    return n;
}

void System::openBinaryForWrite(const std::wstring& path, int fileNumber) {
    call("openBinaryForWrite", path);
    if (open.count(fileNumber)) throw platform::failure(platform::failures::kFileAlreadyOpen);
    const std::wstring p = normalise(path);
    // Works for files at the top of a drive too, since the parent "c:" normalises to the drive
    // root.
    if (!isFolder(p.substr(0, p.rfind(L'\\')))) throw platform::failure(platform::failures::kPathNotFound);
    if (isFolder(p) || locked.count(p) || readOnly.count(p)) throw platform::failure(platform::failures::kPathFileAccess);
    // Creates the file or empties an existing one at once, before any byte is written.
    files_[p].clear();
    open[fileNumber] = p;
}

// Appends straight to the disk entry, so content shows the bytes before closeFile.
void System::writeBytes(int fileNumber, const Bytes& bytes) {
    call("writeBytes", std::to_wstring(fileNumber));
    auto it = open.find(fileNumber);
    if (it == open.end()) throw platform::failure(platform::failures::kBadFileNumber);
    Bytes& f = files_[it->second];
    f.insert(f.end(), bytes.begin(), bytes.end());
}

void System::closeFile(int fileNumber) {
    call("closeFile", std::to_wstring(fileNumber));
    if (!open.erase(fileNumber)) throw platform::failure(platform::failures::kBadFileNumber);
}

void System::deleteFile(const std::wstring& path) {
    call("deleteFile", path);
    const std::wstring p = normalise(path);
    if (!files_.count(p)) throw platform::failure(platform::failures::kFileNotFound);
    // A file both locked and read-only reports the lock.
    if (locked.count(p)) throw platform::failure(platform::failures::kPermissionDenied);
    if (readOnly.count(p)) throw platform::failure(platform::failures::kPathFileAccess);
    files_.erase(p);
}

void System::renameFile(const std::wstring& from, const std::wstring& to) {
    // inject receives both names joined by the arrow, not a single path.
    call("renameFile", from + L" -> " + to);
    const std::wstring a = normalise(from), b = normalise(to);
    if (!files_.count(a)) throw platform::failure(platform::failures::kFileNotFound);
    // Needed before the move below, which would otherwise end by erasing the only entry.
    if (a == b) return;
    // A file of that name at the target is replaced.
    if (isFolder(b) || locked.count(b) || readOnly.count(b)) throw platform::failure(platform::failures::kPathFileAccess);
    if (!isFolder(b.substr(0, b.rfind(L'\\')))) throw platform::failure(platform::failures::kPathNotFound);
    files_[b] = std::move(files_[a]);
    files_.erase(a);
}

void System::changeDirectory(const std::wstring& path) {
    call("changeDirectory", path);
    if (!isFolder(path)) throw platform::failure(platform::failures::kPathNotFound);
    std::wstring p = normalise(path);
    // A drive root is kept as "c:", so joining it with a backslash and a name gives "c:\x" with a
    // single backslash.
    cwd = p.size() == 3 ? p.substr(0, 2) : p;
}

std::wstring System::exeFolder() {
    call("exeFolder", L"");
    return exeDir;
}

// Only prefixes cwd: case, slashes and ".." stay as given, unlike in normalise.
std::wstring System::fullPath(const std::wstring& path) {
    call("fullPath", path);
    const bool absolute = (path.size() >= 2 && path[1] == L':') || (!path.empty() && path[0] == L'\\');
    return absolute ? path : cwd + L"\\" + path;
}

// The reference points into the map and stays valid while its entry does, even when others are
// added. An id is looked up as its decimal text, so id 7 and name "7" are the same resource.
const System::Bytes& System::resource(const std::string& op, const std::wstring& type, const std::wstring& name) {
    call(op, type + L"#" + name);
    auto it = resources.find(type + L"#" + name);
    if (it == resources.end()) throw platform::failure(platform::failures::kResourceNotFound);
    return it->second;
}

System::Bytes System::loadResource(const std::wstring& type, int id) {
    return loadResource(type, std::to_wstring(id));
}

System::Bytes System::loadResource(const std::wstring& type, const std::wstring& name) {
    return resource("loadResource", type, name);
}

platform::ByteView System::resourceView(const std::wstring& type, int id) {
    return resourceView(type, std::to_wstring(id));
}

platform::ByteView System::resourceView(const std::wstring& type, const std::wstring& name) {
    return resource("resourceView", type, name);
}

std::uint32_t System::startHidden(const std::wstring& applicationPath, const std::wstring& commandLine) {
    call("startHidden", applicationPath + L"|" + commandLine);
    if (!isFile(applicationPath)) throw platform::failure(platform::failures::kFileNotFound);
    started.push_back(applicationPath + L"|" + commandLine + L"|" + cwd);
    // The program runs to its end here, before the id is returned. Its files already exist while
    // polls still say "still active", and exitCodeOf can depend on them.
    if (onStart) onStart(commandLine, cwd);
    exitCodes_[nextPid_] = exitCodeOf ? exitCodeOf(commandLine, cwd) : 0;
    return nextPid_++;
}

std::unique_ptr<platform::FileSystemObject> System::createFileSystemObject() {
    call("createFileSystemObject", L"");
    return std::make_unique<FakeFso>(*this);
}

}  // namespace fake
