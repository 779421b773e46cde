// The merge tests' fixture.
#include "tests/wine/admin/merge/MergeFixture.h"


#include <algorithm>
#include <cstdio>

namespace admin_test {

namespace {

// Encodes length as four bytes, least significant first; for example 300 gives 0x2C, 0x01, 0x00,
// 0x00. Any bits above the lowest 32 are dropped.
std::string LengthBytes(size_t length) {
  std::string bytes(4, '\0');
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((length >> (8 * i)) & 0xFF);
  return bytes;
}

// A field of a record is its four length bytes followed by the text itself, so an empty text is
// four zero bytes.
std::string Text(const std::string& text) { return LengthBytes(text.size()) + text; }

}  // namespace

std::string RawRecord(const std::string& appMaker, const std::string& appName,
                      const std::string& version, unsigned char verification,
                      const std::string& appPath) {
  // The Verification byte goes in raw, so 0xFF is stored as that single byte.
  return Text(appMaker) + Text(appName) + Text(version) +
         std::string(1, static_cast<char>(verification)) + Text(appPath);
}

std::set<std::string> WriteManyResultsFiles(const std::string& folder, int count, int findings) {
  // The findings are built once and the same bytes go into every file; with findings 0, each file
  // is empty.
  std::string bytes;
  for (int i = 0; i < findings; ++i)
    bytes += RawRecord("Some Maker Inc.", "Application " + std::to_string(i), "1.2.3", 1,
                       "C:\\Program Files\\Application\\app" + std::to_string(i) + ".exe");
  std::set<std::string> names;
  for (int i = 0; i < count; ++i) {
    char name[32];
    // %04d gives PC0000 up to PC9999; from 10000 on the number takes five digits, which still fits
    // the buffer.
    std::snprintf(name, sizeof name, "PC%04d.zvd", i);
    EXPECT_TRUE(wt::WriteFile(folder + "\\" + name, bytes)) << name;
    names.insert(name);
  }
  return names;
}

void CopyShippedTable(const std::string& folder, const std::vector<Row>& rows) {
  const std::string shipped = wt::DosPath(VT_EMPTY_RESULTS_DB);
  const std::string table = folder + "\\Results.db";
  // TRUE makes the copy fail if Results.db is already there, so a table made earlier stops the
  // test here.
  ASSERT_TRUE(CopyFileA(shipped.c_str(), table.c_str(), TRUE)) << shipped;
  AppendResultsRows(folder, rows);
}

std::vector<std::string> ListedNames(const std::string& pattern) {
  std::vector<std::string> names;
  WIN32_FIND_DATAA data;
  FindHandle find(FindFirstFileA(pattern.c_str(), &data));
  // No match, or any other failure of the search, gives an empty list.
  if (!find) return names;
  do names.push_back(data.cFileName);
  while (FindNextFileA(find.Get(), &data));
  return names;
}

std::vector<Row> RowsOf(const std::vector<Row>& rows, const std::string& userName) {
  std::vector<Row> found;
  std::copy_if(rows.begin(), rows.end(), std::back_inserter(found),
               [&](const Row& row) { return row.UserName == userName; });
  return found;
}

KernelHandle HoldWithoutSharing(const std::string& path) {
  // Share mode 0 makes any other open of the file fail while this handle lives.
  KernelHandle file(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  EXPECT_TRUE(file.Valid()) << path << ": error " << GetLastError();
  return file;
}

ProgressWindow FindProgressWindow(DWORD processId, DWORD timeoutMs) {
  ProgressWindow progress;
  progress.Window = wt::WaitForTopWindow(processId, "Pleast Wait.", "VeltraskWindow", timeoutMs);
  // If the window does not come up, or has fewer than two children within the timeout, the labels
  // stay null.
  if (!progress.Window) return progress;
  // Its two labels, told apart by their places: Label1 above FilenameLbl.
  wt::WaitUntil([&] { return wt::Children(progress.Window).size() >= 2; }, timeoutMs);
  std::vector<HWND> labels = wt::Children(progress.Window);
  if (labels.size() < 2) return progress;
  // Sorting by the top edge makes the upper label Label1 whatever order the children are listed
  // in.
  std::sort(labels.begin(), labels.end(), [](HWND a, HWND b) {
    return wt::RectInParent(a).top < wt::RectInParent(b).top;
  });
  progress.Label1 = labels.front();
  progress.FilenameLbl = labels.back();
  return progress;
}

std::vector<unsigned> CaptureScreen(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  std::vector<unsigned> pixels;
  // A rectangle with no area, a failed bitmap or a failed BitBlt all give an empty vector.
  if (width <= 0 || height <= 0) return pixels;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    if (BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY)) {
      const auto* first = static_cast<const unsigned*>(bits);
      // At 32 bits per pixel rows carry no padding, so the buffer holds exactly width times height
      // values.
      pixels.assign(first, first + static_cast<size_t>(width) * height);
    }
    // The old object goes back first, because a bitmap still selected into a DC cannot be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return pixels;
}

void MergeAtStart::RunOneStart() {
  Start();
  ASSERT_NE(WaitForMainWindow(), nullptr);
  // Only a box that appears within 300 ms is caught here.
  EXPECT_EQ(wt::WaitForMessageBox(app_->Id(), 300).Box, nullptr);
  CloseAndExpectExitZero();
}

}  // namespace admin_test
