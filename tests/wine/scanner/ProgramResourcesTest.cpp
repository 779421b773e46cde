// The resources of veltrask.exe as Windows reads them: the version block, the application
// icon MAINICON and the window's cursor.
#include <gtest/gtest.h>

#include <vector>

#include "tests/wine/harness/Driver.h"

namespace {

std::string VersionString(const std::vector<char>& block, const std::string& name) {
  char* value = nullptr;
  UINT length = 0;
  const std::string path = "\\StringFileInfo\\040904E4\\" + name;
  if (!VerQueryValueA(block.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
    return "<none>";
  return std::string(value, length > 0 ? length - 1 : 0);
}

TEST(ProgramResources, VersionBlock) {
  const std::string program = wt::ProgramPath("veltrask");
  DWORD handle = 0;
  // A size of zero means the file has no version resource, so the assertion stops the test before
  // the empty buffer is used; the handle output is not needed further.
  const DWORD size = GetFileVersionInfoSizeA(program.c_str(), &handle);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoA(program.c_str(), 0, size, block.data()));
  EXPECT_EQ(VersionString(block, "FileDescription"), "Registry Software Scanner");
  EXPECT_EQ(VersionString(block, "FileVersion"), "1.1.2.1");
  EXPECT_EQ(VersionString(block, "ProductVersion"), "1.1.2.1");
  EXPECT_EQ(VersionString(block, "InternalName"), "Veltrask");
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueA(block.data(), "\\", reinterpret_cast<void**>(&fixed), &length));
  // The fixed block keeps the first two version parts in the high and low words of dwFileVersionMS
  // and the last two in dwFileVersionLS: 0x00010001 is 1.1 and 0x00020001 is 2.1, so together they
  // give the FileVersion string 1.1.2.1.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010001u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00020001u);
}

TEST(ProgramResources, IconAndCursor) {
  // Loaded as a data file and image resource, the module only exposes its resources to the
  // resource functions.
  HMODULE program = LoadLibraryExA(wt::ProgramPath("veltrask").c_str(), nullptr,
                                   LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr);
  HICON icon = static_cast<HICON>(LoadImageA(program, "MAINICON", IMAGE_ICON, 32, 32, 0));
  ASSERT_NE(icon, nullptr);
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(icon, &info));
  BITMAP bitmap = {};
  // GetIconInfo creates both the colour and mask bitmaps; the caller deletes them after reading
  // the colour bitmap's size.
  GetObjectA(info.hbmColor, sizeof bitmap, &bitmap);
  EXPECT_EQ(bitmap.bmWidth, 32);
  EXPECT_EQ(bitmap.bmHeight, 32);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  DestroyIcon(icon);
  // 12 is the numeric resource type given in the comment; only the cursor's presence is checked.
  EXPECT_NE(FindResourceA(program, "HSPLIT", MAKEINTRESOURCEA(12) /* RT_GROUP_CURSOR */), nullptr);
  FreeLibrary(program);
}

}  // namespace
