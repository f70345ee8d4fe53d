// The Windows programs' resources read back as the system reads them: the
// version information of both (Explorer's Details tab, the task manager's
// description), their icon, and the manifest of nelkor-disk.exe as the
// loader takes it: long paths, UTF-8 as its code page, the systems it is
// made for.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

#include "host/HostWindows.h"

namespace {

struct ProgramCase {
    const char* Path;
    std::wstring Name;
    std::wstring Description;
};
const std::vector<ProgramCase> Programs{
    {NELKOR_DISK_PROGRAM, L"nelkor-disk", L"Nelkor disk investigator command line"},
    {NELKOR_INVESTIGATOR, L"nelkor-disk-investigator", L"Nelkor disk investigator"},
};

using nelkor::windows::Wide;

// A program's version information, as GetFileVersionInfo gives it to
// Explorer: the fixed part, and the strings of its first translation.
class VersionInformation {
public:
    explicit VersionInformation(const std::wstring& program) {
        DWORD unused = 0;
        data_.resize(::GetFileVersionInfoSizeW(program.c_str(), &unused));
        if (data_.empty() || !::GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(data_.size()), data_.data())) {
            data_.clear();
        }
    }
    bool Found() const { return !data_.empty(); }

    std::optional<VS_FIXEDFILEINFO> Fixed() const {
        const void* block = Query(L"\\");
        if (!block) return std::nullopt;
        return *static_cast<const VS_FIXEDFILEINFO*>(block);
    }

    std::optional<std::wstring> String(const std::wstring& name) const {
        struct Translation {
            WORD Language, CodePage;
        };
        const auto* translation = static_cast<const Translation*>(Query(L"\\VarFileInfo\\Translation"));
        if (!translation) return std::nullopt;
        wchar_t block[64];
        ::swprintf(block, 64, L"\\StringFileInfo\\%04X%04X\\", translation->Language, translation->CodePage);
        const auto* text = static_cast<const wchar_t*>(Query(block + name));
        if (!text) return std::nullopt;
        return std::wstring(text);
    }

private:
    const void* Query(const std::wstring& path) const {
        void* found = nullptr;
        UINT length = 0;
        if (data_.empty() || !::VerQueryValueW(data_.data(), path.c_str(), &found, &length) || length == 0) return nullptr;
        return found;
    }

    std::vector<BYTE> data_;
};

// "1.2.3" as the four 16-bit parts of a fixed version, the last 0.
std::pair<DWORD, DWORD> FixedVersion(const std::string& version) {
    unsigned parts[3] = {};
    std::sscanf(version.c_str(), "%u.%u.%u", &parts[0], &parts[1], &parts[2]);
    return {MAKELONG(parts[1], parts[0]), MAKELONG(0, parts[2])};
}

TEST(ProgramResources, BothProgramsCarryTheProjectsVersion) {
    const std::wstring version = Wide(NELKOR_VERSION);
    for (const ProgramCase& program : Programs) {
        SCOPED_TRACE(program.Path);
        const VersionInformation information(Wide(program.Path));
        ASSERT_TRUE(information.Found());
        EXPECT_EQ(information.String(L"ProductName"), L"Nelkor disk investigator");
        EXPECT_EQ(information.String(L"ProductVersion"), version);
        EXPECT_EQ(information.String(L"FileVersion"), version);
        EXPECT_EQ(information.String(L"FileDescription"), program.Description);
        EXPECT_EQ(information.String(L"OriginalFilename"), program.Name + L".exe");
        EXPECT_FALSE(information.String(L"CompanyName").value_or(L"").empty());

        const std::optional<VS_FIXEDFILEINFO> fixed = information.Fixed();
        ASSERT_TRUE(fixed);
        EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
        const auto [high, low] = FixedVersion(NELKOR_VERSION);
        EXPECT_EQ(fixed->dwFileVersionMS, high);
        EXPECT_EQ(fixed->dwFileVersionLS, low);
        EXPECT_EQ(fixed->dwProductVersionMS, high);
        EXPECT_EQ(fixed->dwProductVersionLS, low);
        EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
    }
}

// The module's resources, without running it.
struct Resources {
    explicit Resources(const std::wstring& program)
        : Module(::LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~Resources() {
        if (Module) ::FreeLibrary(Module);
    }
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    std::string Bytes(const wchar_t* name, const wchar_t* type) const {
        const HRSRC found = ::FindResourceW(Module, name, type);
        if (!found) return {};
        const HGLOBAL loaded = ::LoadResource(Module, found);
        const auto* bytes = static_cast<const char*>(::LockResource(loaded));
        return bytes ? std::string(bytes, ::SizeofResource(Module, found)) : std::string();
    }

    HMODULE Module;
};

// The sizes of the first icon group, as Explorer draws a program's icon:
// the group's directory lists each image's width (0 for 256).
std::vector<int> IconSizes(const Resources& resources) {
    struct Search {
        std::wstring Name;
    } search;
    ::EnumResourceNamesW(
        resources.Module, RT_GROUP_ICON,
        [](HMODULE, LPCWSTR, LPWSTR name, LONG_PTR context) -> BOOL {
            auto& found = *reinterpret_cast<Search*>(context);
            found.Name = IS_INTRESOURCE(name) ? L"#" + std::to_wstring(reinterpret_cast<ULONG_PTR>(name)) : name;
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&search));
    const std::string group = resources.Bytes(search.Name.c_str(), RT_GROUP_ICON);
    std::vector<int> sizes;
    constexpr std::size_t header = 6, entry = 14;
    if (group.size() < header) return sizes;
    const int count = static_cast<unsigned char>(group[4]) | static_cast<unsigned char>(group[5]) << 8;
    for (int i = 0; i < count && header + (i + 1) * entry <= group.size(); ++i) {
        const int width = static_cast<unsigned char>(group[header + i * entry]);
        sizes.push_back(width == 0 ? 256 : width);
    }
    return sizes;
}

TEST(ProgramResources, BothProgramsCarryTheIconAtTheSizesWindowsDraws) {
    for (const ProgramCase& program : Programs) {
        SCOPED_TRACE(program.Path);
        const Resources resources(Wide(program.Path));
        ASSERT_TRUE(resources.Module);
        EXPECT_EQ(IconSizes(resources), (std::vector<int>{16, 32, 48, 256}));
        EXPECT_GE(::ExtractIconExW(Wide(program.Path).c_str(), -1, nullptr, nullptr, 0), 1u);
    }
}

// An activation context made from the program's manifest, as the loader
// makes it when the program starts: none when the manifest is not valid.
class ManifestContext {
public:
    explicit ManifestContext(const std::wstring& program) {
        ACTCTXW request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = program.c_str();
        request.lpResourceName = CREATEPROCESS_MANIFEST_RESOURCE_ID;
        context_ = ::CreateActCtxW(&request);
    }
    ~ManifestContext() {
        if (Valid()) ::ReleaseActCtx(context_);
    }
    ManifestContext(const ManifestContext&) = delete;
    ManifestContext& operator=(const ManifestContext&) = delete;
    bool Valid() const { return context_ != INVALID_HANDLE_VALUE; }

    // A setting of the application's windowsSettings, in its namespace.
    std::wstring Setting(const wchar_t* space, const wchar_t* name) const {
        wchar_t value[64] = {};
        SIZE_T length = 0;
        if (!::QueryActCtxSettingsW(0, context_, space, name, value, 64, &length)) return {};
        return value;
    }

private:
    HANDLE context_ = INVALID_HANDLE_VALUE;
};

TEST(ProgramResources, TheCommandLinesManifestAsksForLongPathsUtf8AndTheSystemsItIsMadeFor) {
    const std::wstring program = Wide(NELKOR_DISK_PROGRAM);
    const Resources resources(program);
    ASSERT_TRUE(resources.Module);
    const std::string manifest = resources.Bytes(CREATEPROCESS_MANIFEST_RESOURCE_ID, RT_MANIFEST);
    ASSERT_FALSE(manifest.empty());
    const ManifestContext context(program);
    ASSERT_TRUE(context.Valid()) << manifest;

    EXPECT_EQ(context.Setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"longPathAware"), L"true");
    EXPECT_EQ(context.Setting(L"http://schemas.microsoft.com/SMI/2019/WindowsSettings", L"activeCodePage"), L"UTF-8");
    // Windows 10 and 11 look for their own identifier among the supported
    // systems; without it they give the program Windows 8's behaviour and
    // no long paths. (The compatibility part of the activation context is
    // laid out differently from one system to another, so the manifest's
    // text is read.)
    EXPECT_NE(manifest.find("<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"), std::string::npos) << manifest;
}

}  // namespace
