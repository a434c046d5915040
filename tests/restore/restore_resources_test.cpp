// The restore payload as the program carries it: the extractor and the three
// package objects in the resources, and the extractor unpacking a saved package.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Compiled here as the program's code includes it.
#include "build_config.h"
#include "resources/resource_ids.h"

namespace fs = std::filesystem;

namespace {

constexpr int kMarkerId = 999;
constexpr WORD kEnglishUs = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);

using Bytes = std::vector<char>;

// The test runs from <build>/tests; the payload lies in <build>/restore and the
// files that went into the archives in <build>/game-files.
fs::path BuildRoot() {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  return fs::path(self).parent_path().parent_path();
}

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const Bytes& data) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// The data of a resource in the English (US) language, empty when there is none.
Bytes Resource(const wchar_t* type, int id) {
  HRSRC found = FindResourceExW(nullptr, type, MAKEINTRESOURCEW(id), kEnglishUs);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(nullptr, found);
  const char* data = static_cast<const char*>(LockResource(loaded));
  return Bytes(data, data + SizeofResource(nullptr, found));
}

struct ResourceCase {
  const wchar_t* type;
  int id;
  const char* file;
};

class ResourceBytes : public testing::TestWithParam<ResourceCase> {};

TEST_P(ResourceBytes, EqualTheBuiltFile) {
  const ResourceCase& c = GetParam();
  Bytes expected = ReadFile(BuildRoot() / "restore" / c.file);
  ASSERT_FALSE(expected.empty()) << c.file;
  Bytes actual = Resource(c.type, c.id);
  ASSERT_EQ(actual.size(), expected.size()) << c.file;
  EXPECT_TRUE(actual == expected) << c.file;
}

INSTANTIATE_TEST_SUITE_P(
    Payload, ResourceBytes,
    testing::Values(ResourceCase{L"CUSTOM", IDR_EXTRACTOR, "extractor.exe"},
                    ResourceCase{L"PACKAGE", IDR_PACKAGE_OLE1, "OLE1.bin"},
                    ResourceCase{L"PACKAGE", IDR_PACKAGE_OLE2, "OLE2.bin"},
                    ResourceCase{L"PACKAGE", IDR_PACKAGE_OLE3, "OLE3.bin"}));

// The program links the restore resources beside its other resource object; the
// linker has to merge both into one resource tree.
TEST(RestoreResources, SurviveBesideAnotherResourceObject) {
  EXPECT_EQ(Resource(RT_RCDATA, kMarkerId), (Bytes{'o', 'k'}));
  EXPECT_FALSE(Resource(L"CUSTOM", IDR_EXTRACTOR).empty());
}

// A folder of its own under the temporary folder, made the current directory as
// the game folder is in a restore: "DiDO" is looked for there. Removed afterwards.
class ExtractorRun : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    dir_ = fs::path(temp) / ("restore-test-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    previous_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(previous_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

  // Runs the command line as the program does: hidden, in the folder, and with no
  // input to answer a question from. False when it does not end within a minute.
  bool Run(const std::wstring& commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW | STARTF_USESTDHANDLES;
    startup.wShowWindow = SW_HIDE;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    std::wstring line = commandLine;
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                        &startup, &process)) {
      ADD_FAILURE() << "CreateProcess failed: " << GetLastError();
      return false;
    }
    bool ended = WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return ended;
  }

  fs::path dir_;
  fs::path previous_;
};

struct ArchiveCase {
  int packageId;
  const wchar_t* workingFile;
  std::vector<std::string> entries;
};

class ExtractorUnpacks : public ExtractorRun,
                         public testing::WithParamInterface<ArchiveCase> {};

// The extractor and the package come from the resources, as in a restore. Stale
// copies of two entries stand in the folder already and must be overwritten with
// no question asked.
TEST_P(ExtractorUnpacks, EveryEntryOverwritingStaleCopies) {
  const ArchiveCase& c = GetParam();
  WriteFile(dir_ / "DiDO.exe", Resource(L"CUSTOM", IDR_EXTRACTOR));
  WriteFile(dir_ / c.workingFile, Resource(L"PACKAGE", c.packageId));
  WriteFile(dir_ / c.entries.front(), Bytes{'a', 'l', 't'});
  WriteFile(dir_ / c.entries.back(), Bytes(300000, 'x'));

  ASSERT_TRUE(Run(std::wstring(L"DiDO -o -x ") + c.workingFile))
      << "the extractor did not end: it waits for an answer";

  fs::path originals = BuildRoot() / "game-files";
  for (const std::string& name : c.entries) {
    Bytes expected = ReadFile(originals / name);
    ASSERT_FALSE(expected.empty()) << name;
    Bytes unpacked = ReadFile(dir_ / name);
    EXPECT_EQ(unpacked.size(), expected.size()) << name;
    EXPECT_TRUE(unpacked == expected) << name;
  }
  // Nothing else: no folders, no entries that were not asked for.
  size_t count = 0;
  for (const auto& item : fs::directory_iterator(dir_)) {
    EXPECT_TRUE(item.is_regular_file()) << item.path().string();
    ++count;
  }
  EXPECT_EQ(count, c.entries.size() + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Archives, ExtractorUnpacks,
    testing::Values(
        ArchiveCase{IDR_PACKAGE_OLE1, L"DiDO.001",
                    {"cgamex86.dll", "EaxMan.dll", "ffx86.dll", "gamex86.dll", "IFC22.dll",
                     "Menusx86.dll", "snd_alx86.dll", "snd_dsx86.dll"}},
        ArchiveCase{IDR_PACKAGE_OLE2, L"DiDO.002", {"SoF2MP.exe", "SoF2.exe"}}));

}  // namespace
