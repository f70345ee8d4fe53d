// The installer as a user runs it, silently (msiexec /i PACKAGE /qn), in a
// Wine prefix of this test's own: the programs in the 64-bit Program Files
// and the window in the Start menu; each image type named, drawn with the
// window's icon and opened by the window, where 64-bit programs read the
// registry; an image opened through its type shown in the window; the
// command line on the system's PATH unless declined; and an uninstall that
// leaves the machine as it was.
#include <windows.h>
#include <msi.h>
#include <msiquery.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ImageBuilder.h"
#include "SampleImages.h"
#include "Win32Driver.h"
#include "WindowCases.h"
#include "host/HostWindows.h"

namespace {

namespace fs = std::filesystem;
namespace cases = uitest::cases;
using nelkor::windows::Handle;
using nelkor::windows::Utf8;
using nelkor::windows::Wide;

// Paths as the system compares them: in any case, with or without a
// closing backslash.
bool SamePlace(const fs::path& one, const fs::path& other) {
    std::wstring a = one.wstring(), b = other.wstring();
    for (std::wstring* text : {&a, &b}) {
        while (text->size() > 3 && text->back() == L'\\') text->pop_back();
    }
    return ::CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_EQUAL;
}

fs::path KnownFolder(REFKNOWNFOLDERID id) {
    PWSTR path = nullptr;
    ::SHGetKnownFolderPath(id, 0, nullptr, &path);
    fs::path folder = path ? path : L"";
    ::CoTaskMemFree(path);
    return folder;
}

fs::path InstallFolder() { return KnownFolder(FOLDERID_ProgramFiles) / L"Nelkor disk investigator"; }
fs::path InstalledWindow() { return InstallFolder() / L"nelkor-disk-investigator.exe"; }
fs::path InstalledCommandLine() { return InstallFolder() / L"nelkor-disk.exe"; }

// The package as a Windows path: msiexec reads a leading slash as an option.
std::wstring Package() {
    const std::wstring given = Wide(NELKOR_INSTALLER);
    std::wstring full(4 * MAX_PATH, L'\0');
    full.resize(::GetFullPathNameW(given.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr));
    return full;
}

struct Finished {
    DWORD Code = static_cast<DWORD>(-1);
    std::string Out;
};

// Runs a command line to its end, with its standard output collected.
Finished RunToEnd(std::wstring commandLine) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE reading = nullptr, writing = nullptr;
    if (!::CreatePipe(&reading, &writing, &inherited, 0)) return {};
    Handle readEnd(reading), writeEnd(writing);
    ::SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writing;
    startup.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION started{};
    if (!::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &started)) {
        return {};
    }
    const Handle process(started.hProcess), thread(started.hThread);
    writeEnd = Handle();  // the pipe ends when the program's copy of it does
    Finished finished;
    char buffer[4096];
    DWORD got = 0;
    while (::ReadFile(reading, buffer, sizeof buffer, &got, nullptr) && got > 0) finished.Out.append(buffer, got);
    ::WaitForSingleObject(process.Get(), INFINITE);
    ::GetExitCodeProcess(process.Get(), &finished.Code);
    return finished;
}

// msiexec on a package, silently, with its log in log.
DWORD Msiexec(const std::wstring& action, const fs::path& package, const fs::path& log,
              const std::wstring& properties = L"") {
    return RunToEnd(L"msiexec.exe " + action + L" \"" + package.wstring() + L"\" /qn /l*v \"" + log.wstring() + L"\"" +
                    properties)
        .Code;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A property of a package, read from its database.
std::wstring PackageProperty(const fs::path& package, const std::wstring& name) {
    MSIHANDLE database = 0, view = 0, record = 0;
    std::wstring value;
    const std::wstring query = L"SELECT `Value` FROM `Property` WHERE `Property` = '" + name + L"'";
    if (::MsiOpenDatabaseW(package.c_str(), MSIDBOPEN_READONLY, &database) == ERROR_SUCCESS &&
        ::MsiDatabaseOpenViewW(database, query.c_str(), &view) == ERROR_SUCCESS && ::MsiViewExecute(view, 0) == ERROR_SUCCESS &&
        ::MsiViewFetch(view, &record) == ERROR_SUCCESS) {
        wchar_t text[64] = {};
        DWORD length = 64;
        if (::MsiRecordGetStringW(record, 1, text, &length) == ERROR_SUCCESS) value = text;
    }
    for (const MSIHANDLE handle : {record, view, database}) {
        if (handle) ::MsiCloseHandle(handle);
    }
    return value;
}

std::wstring NewGuid() {
    GUID guid{};
    ::CoCreateGuid(&guid);
    wchar_t text[40] = {};
    ::StringFromGUID2(guid, text, 40);
    return text;
}

// A copy of the package as another build of the same version is, with a
// product code and a package code of its own.
fs::path AnotherBuild(const fs::path& folder) {
    const fs::path copy = folder / L"another build.msi";
    fs::copy_file(Package(), copy, fs::copy_options::overwrite_existing);
    MSIHANDLE database = 0, view = 0, summary = 0;
    const std::wstring update = L"UPDATE `Property` SET `Value` = '" + NewGuid() + L"' WHERE `Property` = 'ProductCode'";
    const bool changed =
        ::MsiOpenDatabaseW(copy.c_str(), MSIDBOPEN_TRANSACT, &database) == ERROR_SUCCESS &&
        ::MsiDatabaseOpenViewW(database, update.c_str(), &view) == ERROR_SUCCESS && ::MsiViewExecute(view, 0) == ERROR_SUCCESS &&
        ::MsiGetSummaryInformationW(database, nullptr, 1, &summary) == ERROR_SUCCESS &&
        ::MsiSummaryInfoSetPropertyW(summary, PIDSI_REVNUMBER, VT_LPSTR, 0, nullptr, NewGuid().c_str()) == ERROR_SUCCESS &&
        ::MsiSummaryInfoPersist(summary) == ERROR_SUCCESS && ::MsiDatabaseCommit(database) == ERROR_SUCCESS;
    for (const MSIHANDLE handle : {summary, view, database}) {
        if (handle) ::MsiCloseHandle(handle);
    }
    EXPECT_TRUE(changed);
    return copy;
}

bool Installed(const std::wstring& productCode) { return ::MsiQueryProductStateW(productCode.c_str()) == INSTALLSTATE_DEFAULT; }

// The package (or another) installed while a test runs, with the properties
// given, and uninstalled after it unless that was done already. Each step
// that fails shows the installer's log.
class Installation {
public:
    explicit Installation(const std::wstring& properties = L"", const fs::path& package = Package())
        : package_(package), product_(PackageProperty(package, L"ProductCode")) {
        code_ = Msiexec(L"/i", package_, folder_ / "install.log", properties);
        EXPECT_EQ(code_, 0u) << Read(folder_ / "install.log");
    }
    ~Installation() {
        if (Installed(product_)) Uninstall();
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    bool Succeeded() const { return code_ == 0; }
    const std::wstring& ProductCode() const { return product_; }
    // The installed copy changed, as Settings' list of programs changes it.
    bool Change(const std::wstring& properties) {
        const DWORD code = Msiexec(L"/i", package_, folder_ / "change.log", properties);
        EXPECT_EQ(code, 0u) << Read(folder_ / "change.log");
        return code == 0;
    }
    bool Uninstall() {
        const DWORD code = Msiexec(L"/x", package_, folder_ / "uninstall.log");
        EXPECT_EQ(code, 0u) << Read(folder_ / "uninstall.log");
        return code == 0;
    }

private:
    fixtures::ScratchFolder folder_;
    fs::path package_;
    std::wstring product_;
    DWORD code_ = 0;
};

// A text value of the registry as 64-bit programs see it; nothing when the
// key or the value is missing.
std::optional<std::wstring> RegistryText(HKEY root, const std::wstring& key, const std::wstring& name = L"") {
    HKEY opened = nullptr;
    if (::RegOpenKeyExW(root, key.c_str(), 0, KEY_QUERY_VALUE | KEY_WOW64_64KEY, &opened) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    const wchar_t* valueName = name.empty() ? nullptr : name.c_str();
    DWORD type = 0, size = 0;
    std::optional<std::wstring> value;
    if (::RegQueryValueExW(opened, valueName, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
        if (::RegQueryValueExW(opened, valueName, nullptr, nullptr, reinterpret_cast<BYTE*>(text.data()), &size) ==
            ERROR_SUCCESS) {
            text.resize(::wcsnlen(text.c_str(), text.size()));
            value = text;
        }
    }
    ::RegCloseKey(opened);
    return value;
}

constexpr const wchar_t* EnvironmentKey = L"SYSTEM\\CurrentControlSet\\Control\\Session Manager\\Environment";

// The system's PATH, entry by entry. An empty entry is no entry: Wine's
// uninstall takes out the entry it added but leaves the separator before it.
std::vector<std::wstring> SystemPath() {
    std::vector<std::wstring> entries;
    std::wstringstream path(RegistryText(HKEY_LOCAL_MACHINE, EnvironmentKey, L"Path").value_or(L""));
    for (std::wstring entry; std::getline(path, entry, L';');) {
        if (!entry.empty()) entries.push_back(entry);
    }
    return entries;
}

// A COM object of the shell's, released when it goes.
template <class Interface>
class Com {
public:
    Com() = default;
    ~Com() {
        if (object_) object_->Release();
    }
    Com(const Com&) = delete;
    Com& operator=(const Com&) = delete;
    Interface* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    void** Out() { return reinterpret_cast<void**>(&object_); }

private:
    Interface* object_ = nullptr;
};

struct Shortcut {
    fs::path Target, Folder;
};

// A shortcut file read through the shell's own object.
std::optional<Shortcut> ReadShortcut(const fs::path& file) {
    Com<IShellLinkW> link;
    Com<IPersistFile> stored;
    if (FAILED(::CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.Out())) ||
        FAILED(link->QueryInterface(IID_IPersistFile, stored.Out())) || FAILED(stored->Load(file.c_str(), STGM_READ))) {
        return std::nullopt;
    }
    wchar_t target[MAX_PATH] = {}, folder[MAX_PATH] = {};
    link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
    link->GetWorkingDirectory(folder, MAX_PATH);
    return Shortcut{target, folder};
}

// What the shell says of an extension's type, as Explorer asks it.
std::wstring Association(ASSOCSTR what, const std::wstring& extension) {
    wchar_t text[2048] = {};
    DWORD length = 2048;
    if (FAILED(::AssocQueryStringW(ASSOCF_NOTRUNCATE, what, extension.c_str(), L"open", text, &length))) return {};
    return text;
}

// The type's name that Explorer shows for a file with the extension.
std::wstring TypeName(const std::wstring& extension) {
    SHFILEINFOW information{};
    const std::wstring file = L"disk" + extension;
    if (!::SHGetFileInfoW(file.c_str(), FILE_ATTRIBUTE_NORMAL, &information, sizeof information,
                          SHGFI_USEFILEATTRIBUTES | SHGFI_TYPENAME)) {
        return {};
    }
    return information.szTypeName;
}

class Installer : public testing::Test {
protected:
    static void SetUpTestSuite() { ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
    static void TearDownTestSuite() { ::CoUninitialize(); }
};

TEST_F(Installer, PutsThePrograms64BitAndTheWindowInTheStartMenu) {
    Installation installation;
    ASSERT_TRUE(installation.Succeeded());
    for (const wchar_t* file : {L"nelkor-disk.exe", L"nelkor-disk-investigator.exe", L"README.md",
                                L"examples\\sample-dfs.img", L"examples\\sample-adfs.adf"}) {
        EXPECT_TRUE(fs::is_regular_file(InstallFolder() / file)) << Utf8((InstallFolder() / file).wstring());
    }
    const Finished version = RunToEnd(L"\"" + InstalledCommandLine().wstring() + L"\" --version");
    EXPECT_EQ(version.Code, 0u);
    EXPECT_EQ(version.Out, std::string("nelkor-disk ") + NELKOR_VERSION + "\n");

    // The Start menu of every user, where Windows puts it; Wine's installer
    // puts a package's shortcuts in the user's own.
    std::vector<Shortcut> shortcuts;
    for (const KNOWNFOLDERID& menu : {FOLDERID_CommonPrograms, FOLDERID_Programs}) {
        const fs::path file = KnownFolder(menu) / L"Nelkor disk investigator.lnk";
        if (!fs::exists(file)) continue;
        const std::optional<Shortcut> shortcut = ReadShortcut(file);
        ASSERT_TRUE(shortcut) << Utf8(file.wstring());
        shortcuts.push_back(*shortcut);
    }
    ASSERT_EQ(shortcuts.size(), 1u);
    EXPECT_TRUE(SamePlace(shortcuts[0].Target, InstalledWindow())) << Utf8(shortcuts[0].Target.wstring());
    EXPECT_TRUE(SamePlace(shortcuts[0].Folder, InstallFolder())) << Utf8(shortcuts[0].Folder.wstring());
}

struct FileType {
    const wchar_t* Extension;
    const wchar_t* Type;
    const wchar_t* Name;
};
const std::vector<FileType> FileTypes{
    {L".ssd", L"Nelkor.DfsImage", L"Nelkor DFS disk image"},
    {L".dsd", L"Nelkor.DfsImage", L"Nelkor DFS disk image"},
    {L".adf", L"Nelkor.AdfsImage", L"Nelkor ADFS disk image"},
    {L".adl", L"Nelkor.AdfsImage", L"Nelkor ADFS disk image"},
    {L".adm", L"Nelkor.AdfsImage", L"Nelkor ADFS disk image"},
    {L".ads", L"Nelkor.AdfsImage", L"Nelkor ADFS disk image"},
    {L".mmb", L"Nelkor.MmbFile", L"Nelkor MMB file of DFS disks"},
    {L".hfe", L"Nelkor.HfeImage", L"HFE floppy disk image"},
};

TEST_F(Installer, GivesEachImageTypeItsNameAndIconAndTheWindowToOpenIt) {
    Installation installation;
    ASSERT_TRUE(installation.Succeeded());
    for (const FileType& type : FileTypes) {
        SCOPED_TRACE(Utf8(type.Extension));
        // The machine's own types, for every user, in the 64-bit view.
        const std::wstring classes = L"Software\\Classes\\";
        EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, classes + type.Extension), type.Type);
        EXPECT_TRUE(RegistryText(HKEY_LOCAL_MACHINE, classes + type.Extension + L"\\OpenWithProgids", type.Type));
        EXPECT_EQ(RegistryText(HKEY_LOCAL_MACHINE, classes + type.Type + L"\\shell\\open\\command"),
                  L"\"" + InstalledWindow().wstring() + L"\" \"%1\"");

        // As the shell reads them.
        EXPECT_EQ(TypeName(type.Extension), type.Name);
        EXPECT_TRUE(SamePlace(Association(ASSOCSTR_EXECUTABLE, type.Extension), InstalledWindow()));
        std::wstring icon = Association(ASSOCSTR_DEFAULTICON, type.Extension);
        const int index = ::PathParseIconLocationW(icon.data());
        icon.resize(::wcslen(icon.c_str()));
        ::PathUnquoteSpacesW(icon.data());
        icon.resize(::wcslen(icon.c_str()));
        EXPECT_TRUE(SamePlace(icon, InstalledWindow())) << Utf8(icon);
        HICON drawn = nullptr;
        EXPECT_EQ(::ExtractIconExW(icon.c_str(), index, &drawn, nullptr, 1), 1u);
        if (drawn) ::DestroyIcon(drawn);
    }
}

TEST_F(Installer, OpensAnImageInTheWindowThroughItsType) {
    Installation installation;
    ASSERT_TRUE(installation.Succeeded());
    struct Opened {
        std::string File;
        fixtures::Bytes Image;
        std::string Format, Title;
        std::vector<std::string> Lines;
    };
    // Folders and names with spaces and letters beyond ASCII reach the
    // window whole.
    const std::vector<Opened> images{
        {"Spielé.ssd", fixtures::WorkedDfsExample(80 * 1024), "[DFS]", "UTILITY DISK", cases::UtilityDisk},
        {"sample disk.adf", uitest::SampleAdfsImage(), "[ADFS]", "Collectors disk", cases::SampleRoot},
    };
    const fixtures::ScratchFolder scratch;
    for (const Opened& image : images) {
        SCOPED_TRACE(image.File);
        const fs::path file = scratch.Path() / L"my disks" / Wide(image.File);
        fs::create_directories(file.parent_path());
        fixtures::WriteFile(file, image.Image);
        SHELLEXECUTEINFOW request{};
        request.cbSize = sizeof request;
        request.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
        request.lpVerb = L"open";
        const std::wstring path = file.wstring();
        request.lpFile = path.c_str();
        request.nShow = SW_SHOWNORMAL;
        ASSERT_TRUE(::ShellExecuteExW(&request));
        ASSERT_TRUE(request.hProcess);
        win32test::Program program(request.hProcess);
        win32test::Settle(program);
        EXPECT_EQ(win32test::Text(program.Form()), image.File + cases::CaptionSuffix);
        EXPECT_EQ(win32test::Text(program.Control(win32test::Label1)), image.Format);
        EXPECT_EQ(win32test::Text(program.Control(win32test::Edit1)), image.Title);
        EXPECT_EQ(win32test::Lines(program.Control(win32test::ListBox1)), image.Lines);
        win32test::CloseForm(program.Form());
        EXPECT_EQ(program.ExitCode(), 0u);
    }
}

TEST_F(Installer, PutsTheCommandLineOnThePathUnlessDeclined) {
    struct Case {
        const wchar_t* Properties;
        bool OnPath;
    };
    for (const Case& c : {Case{L"", true}, Case{L" ADDLOCAL=Programs", false}}) {
        SCOPED_TRACE(Utf8(c.Properties));
        const std::vector<std::wstring> before = SystemPath();
        Installation installation(c.Properties);
        ASSERT_TRUE(installation.Succeeded());
        EXPECT_TRUE(fs::is_regular_file(InstalledCommandLine()));
        std::vector<std::wstring> expected = before;
        if (c.OnPath) expected.push_back(InstallFolder().wstring() + L"\\");
        EXPECT_EQ(SystemPath(), expected);

        // A console started now finds the program by its name alone.
        const std::wstring path = RegistryText(HKEY_LOCAL_MACHINE, EnvironmentKey, L"Path").value_or(L"");
        std::wstring expanded(32768, L'\0');
        expanded.resize(::ExpandEnvironmentStringsW(path.c_str(), expanded.data(), static_cast<DWORD>(expanded.size())));
        wchar_t found[MAX_PATH] = {};
        const bool foundIt = ::SearchPathW(expanded.c_str(), L"nelkor-disk.exe", nullptr, MAX_PATH, found, nullptr) > 0;
        EXPECT_EQ(foundIt, c.OnPath);
        if (c.OnPath) {
            EXPECT_TRUE(SamePlace(found, InstalledCommandLine())) << Utf8(found);
        }

        ASSERT_TRUE(installation.Uninstall());
        EXPECT_EQ(SystemPath(), before);
    }

    // An installed copy declines it afterwards, and keeps its programs.
    const std::vector<std::wstring> before = SystemPath();
    Installation installation;
    ASSERT_TRUE(installation.Succeeded());
    ASSERT_NE(SystemPath(), before);
    ASSERT_TRUE(installation.Change(L" REMOVE=CommandLineOnPath"));
    EXPECT_EQ(SystemPath(), before);
    EXPECT_TRUE(fs::is_regular_file(InstalledCommandLine()));
}

TEST_F(Installer, AnotherBuildOfTheVersionInstalledReplacesIt) {
    Installation first;
    ASSERT_TRUE(first.Succeeded());
    const fixtures::ScratchFolder scratch;
    Installation second(L"", AnotherBuild(scratch.Path()));
    ASSERT_TRUE(second.Succeeded());
    ASSERT_NE(second.ProductCode(), first.ProductCode());

    // One copy in Settings' list of programs, the newer.
    const std::wstring upgradeCode = PackageProperty(Package(), L"UpgradeCode");
    std::vector<std::wstring> related;
    wchar_t product[39] = {};
    for (DWORD i = 0; ::MsiEnumRelatedProductsW(upgradeCode.c_str(), 0, i, product) == ERROR_SUCCESS; ++i) {
        related.push_back(product);
    }
    EXPECT_EQ(related, std::vector<std::wstring>{second.ProductCode()});
    EXPECT_FALSE(Installed(first.ProductCode()));
    EXPECT_TRUE(fs::is_regular_file(InstalledWindow()));
}

// What an install may touch: every file and folder of the system drive but
// the temporary folders (this test's and the installer's own files), every
// key and value below the machine's and the user's Software (both views:
// the 32-bit one is the key Wow6432Node) but what Wine keeps there for
// itself, and the system's PATH.
class Machine {
public:
    static std::set<std::wstring> State() {
        std::set<std::wstring> state;
        AddFiles(state);
        AddKeys(state, HKEY_LOCAL_MACHINE, L"HKLM", L"Software");
        AddKeys(state, HKEY_CURRENT_USER, L"HKCU", L"Software");
        for (const std::wstring& entry : SystemPath()) state.insert(L"PATH " + entry);
        // The Windows Installer's own folder and keys, which Windows has from
        // the start and a new Wine prefix gets with its first install; what
        // they hold is still compared.
        const std::wstring machine = L"HKLM\\Software\\", installer = L"Microsoft\\Windows\\CurrentVersion\\Installer\\";
        const fs::path installerFolder = KnownFolder(FOLDERID_Windows) / L"Installer";
        for (const std::wstring& own :
             {L"FILE " + installerFolder.wstring(), L"KEY " + machine + L"Classes\\Installer",
              L"KEY " + machine + L"Classes\\Installer\\Features", L"KEY " + machine + L"Classes\\Installer\\Products",
              L"KEY " + machine + L"Classes\\Installer\\UpgradeCodes", L"KEY " + machine + installer + L"UpgradeCodes",
              L"KEY " + machine + installer + L"UserData", L"KEY " + machine + installer + L"UserData\\S-1-5-18",
              L"KEY " + machine + installer + L"UserData\\S-1-5-18\\Components",
              L"KEY " + machine + installer + L"UserData\\S-1-5-18\\Products"}) {
            state.erase(own);
        }
        return state;
    }

private:
    // Wine's settings, and the network cards it records the first time a
    // program asks for them.
    static bool WinesOwn(const std::wstring& key) {
        const std::wstring cards = L"\\Windows NT\\CurrentVersion\\NetworkCards";
        return SamePlace(key, L"Software\\Wine") ||
               (key.size() > cards.size() && SamePlace(key.substr(key.size() - cards.size()), cards));
    }

    static void AddFiles(std::set<std::wstring>& state) {
        wchar_t temporary[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temporary);
        const std::vector<fs::path> skipped{temporary, KnownFolder(FOLDERID_Windows) / L"Temp"};
        const fs::path drive = KnownFolder(FOLDERID_Windows).root_path();
        std::error_code error;
        for (auto at = fs::recursive_directory_iterator(drive, fs::directory_options::skip_permission_denied, error);
             at != fs::recursive_directory_iterator(); at.increment(error)) {
            if (error) break;
            const fs::path& path = at->path();
            if (std::any_of(skipped.begin(), skipped.end(), [&](const fs::path& s) { return SamePlace(path, s); })) {
                at.disable_recursion_pending();
                continue;
            }
            state.insert(L"FILE " + path.wstring());
        }
    }

    static void AddKeys(std::set<std::wstring>& state, HKEY root, const std::wstring& rootName, const std::wstring& key) {
        if (WinesOwn(key)) return;
        HKEY opened = nullptr;
        if (::RegOpenKeyExW(root, key.c_str(), 0, KEY_READ | KEY_WOW64_64KEY, &opened) != ERROR_SUCCESS) return;
        state.insert(L"KEY " + rootName + L"\\" + key);
        DWORD subkeys = 0, longestKey = 0, values = 0, longestName = 0, longestData = 0;
        ::RegQueryInfoKeyW(opened, nullptr, nullptr, nullptr, &subkeys, &longestKey, nullptr, &values, &longestName,
                           &longestData, nullptr, nullptr);
        for (DWORD i = 0; i < values; ++i) {
            std::wstring name(longestName + 1, L'\0');
            std::vector<BYTE> data(longestData + 1);
            DWORD nameLength = longestName + 1, dataLength = longestData + 1, type = 0;
            if (::RegEnumValueW(opened, i, name.data(), &nameLength, nullptr, &type, data.data(), &dataLength) !=
                ERROR_SUCCESS) {
                continue;
            }
            name.resize(nameLength);
            std::wstring bytes;
            for (DWORD b = 0; b < dataLength; ++b) {
                bytes += L"0123456789ABCDEF"[data[b] >> 4];
                bytes += L"0123456789ABCDEF"[data[b] & 15];
            }
            state.insert(L"VALUE " + rootName + L"\\" + key + L" [" + name + L"] " + std::to_wstring(type) + L":" + bytes);
        }
        std::vector<std::wstring> children;
        for (DWORD i = 0; i < subkeys; ++i) {
            std::wstring name(longestKey + 1, L'\0');
            DWORD length = longestKey + 1;
            if (::RegEnumKeyExW(opened, i, name.data(), &length, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS) {
                name.resize(length);
                children.push_back(name);
            }
        }
        ::RegCloseKey(opened);
        for (const std::wstring& child : children) AddKeys(state, root, rootName, key + L"\\" + child);
    }
};

// What is in one state and not in the other.
std::vector<std::string> Differences(const std::set<std::wstring>& before, const std::set<std::wstring>& after) {
    std::vector<std::string> differences;
    std::vector<std::wstring> gone, come;
    std::set_difference(before.begin(), before.end(), after.begin(), after.end(), std::back_inserter(gone));
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(come));
    for (const std::wstring& item : gone) differences.push_back("gone: " + Utf8(item));
    for (const std::wstring& item : come) differences.push_back("left: " + Utf8(item));
    return differences;
}

TEST_F(Installer, UninstallingLeavesTheMachineAsItWas) {
    const std::set<std::wstring> before = Machine::State();
    {
        Installation installation;
        ASSERT_TRUE(installation.Succeeded());
        ASSERT_TRUE(fs::exists(InstalledWindow()));
        ASSERT_NE(Machine::State(), before);
        ASSERT_TRUE(installation.Uninstall());
    }
    EXPECT_EQ(Differences(before, Machine::State()), std::vector<std::string>{});
}

}  // namespace
