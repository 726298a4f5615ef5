// The program's resources as the system itself reads them from the module: the icon that
// Explorer and the window manager show, at the sizes they ask for, the saver's name in the
// screen saver list, and the manifest the system starts the program with.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>

namespace {
TEST(SystemResources, TheProgramsIconLoadsAtEverySizeTheDesktopAsksFor) {
  for (int size : {16, 32, 48, 256}) {
    SCOPED_TRACE("size " + std::to_string(size));
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(128), IMAGE_ICON, size,
                                               size, LR_DEFAULTCOLOR));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    ASSERT_NE(GetObjectW(info.hbmColor, sizeof colour, &colour), 0);
    EXPECT_EQ(colour.bmWidth, size);
    EXPECT_EQ(colour.bmHeight, size);
    EXPECT_EQ(colour.bmBitsPixel, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

TEST(SystemResources, TheShellFindsTheIconOfTheProgramsFile) {
  // As Explorer does: the first icon of the file, in its large and small sizes.
  wchar_t file[MAX_PATH] = {};
  ASSERT_GT(GetModuleFileNameW(nullptr, file, MAX_PATH), 0u);
  HICON large = nullptr, small = nullptr;
  EXPECT_EQ(ExtractIconExW(file, -1, nullptr, nullptr, 0), 1u) << "icon groups in the file";
  ASSERT_EQ(ExtractIconExW(file, 0, &large, &small, 1), 2u);
  for (HICON icon : {large, small}) {
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    ASSERT_NE(GetObjectW(info.hbmColor, sizeof colour, &colour), 0);
    EXPECT_EQ(colour.bmWidth, icon == large ? GetSystemMetrics(SM_CXICON) : GetSystemMetrics(SM_CXSMICON));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
}

TEST(SystemResources, StringOneIsTheSaversName) {
  wchar_t name[64] = {};
  EXPECT_EQ(LoadStringW(GetModuleHandleW(nullptr), 1, name, 64), 20);
  EXPECT_STREQ(name, L"Flarnex Screen Saver");
}

// A setting of the manifest as the system took it from the module when it started the program;
// empty when it has none (a manifest it could not read gives none).
std::wstring ManifestSetting(const wchar_t* space, const wchar_t* name) {
  wchar_t value[64] = {};
  SIZE_T written = 0;
  if (!QueryActCtxSettingsW(0, nullptr, space, name, value, 64, &written)) return {};
  return value;
}

TEST(SystemResources, TheManifestAsksForTheMonitorsOwnPixels) {
  EXPECT_EQ(ManifestSetting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
            L"PerMonitorV2, PerMonitor");
  // What systems before that setting read.
  EXPECT_EQ(ManifestSetting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"), L"true/pm");
}
}  // namespace
