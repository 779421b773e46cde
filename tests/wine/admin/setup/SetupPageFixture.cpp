// The Scan Setup page's fixture: see SetupPageFixture.h.
#include "tests/wine/admin/setup/SetupPageFixture.h"

#include <sqlite3.h>

#include <sstream>

namespace setup_test {
namespace {

// Six columns and no key, index or constraint; each setup test starts from this table with no rows
// in it.
constexpr const char* kCreateTable =
    "CREATE TABLE Results (UserName VARCHAR(16), AppMaker VARCHAR(32), AppName VARCHAR(32), "
    "Version VARCHAR(6), AppPath VARCHAR(255), Verification SMALLINT)";

// SQLITE_OPEN_CREATE makes Results.db when it is missing. The CREATE TABLE has no IF NOT EXISTS,
// so a Results.db that already holds the table fails the expectation.
void MakeEmptyResultsTable(const std::string& folder) {
  sqlite3* db = nullptr;
  const std::string path = folder + "\\Results.db";
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                            nullptr),
            SQLITE_OK)
      << path;
  EXPECT_EQ(sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
}

// Walks only the first level of parent's children in z-order, so a control nested inside another
// child is not found. The class name must match exactly.
std::vector<HWND> DirectChildren(HWND parent, const std::string& className) {
  std::vector<HWND> found;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (wt::ClassName(child) == className) found.push_back(child);
  return found;
}

// Returns the first direct child whose stored text matches, mnemonic ampersand included. When none
// matches it records a non-fatal failure and returns nullptr, so SetUp goes on and the test fails
// later, where the handle is used.
HWND ChildByText(HWND parent, const std::string& className, const std::string& text) {
  for (HWND child : DirectChildren(parent, className))
    if (wt::StoredText(child) == text) return child;
  ADD_FAILURE() << "no " << className << " \"" << text << "\" on the page";
  return nullptr;
}

// Strips only trailing CR and LF. Leading and inner blanks stay, so "  [A]" is not taken as a
// section header.
std::string Trimmed(std::string line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.pop_back();
  return line;
}

}  // namespace

// Lines before the first header go under the section "". A header with no lines still gets an
// empty entry through sections[current], and a repeated header appends to the same entry. For
// example, "x\r\n[A]\r\n\r\n[B]\r\nk=v" gives "" → {x}, A → {}, B → {k=v}.
IniSections ParseIni(const std::string& text) {
  IniSections sections;
  std::string current;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    line = Trimmed(line);
    if (line.empty()) continue;
    if (line.front() == '[' && line.back() == ']') {
      current = line.substr(1, line.size() - 2);
      sections[current];
    } else {
      sections[current].push_back(line);
    }
  }
  return sections;
}

// Keeps every header in file order, repeats included, so a test can check the order and repeats
// apart from ParseIni's contents.
std::vector<std::string> SectionOrder(const std::string& text) {
  std::vector<std::string> order;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    line = Trimmed(line);
    if (!line.empty() && line.front() == '[' && line.back() == ']')
      order.push_back(line.substr(1, line.size() - 2));
  }
  return order;
}

std::vector<std::string> ListBoxItems(HWND listBox) {
  // Asked in UTF-16: between processes the platform hands over a list box's text in that form
  // whatever the asking call's character set; converted back to the program's code page.
  std::vector<std::string> items;
  const LRESULT count = SendMessageW(listBox, LB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    // LB_GETTEXT writes a terminating null, hence the one extra unit. LB_ERR (-1) from it leaves
    // wide empty.
    const LRESULT length = SendMessageW(listBox, LB_GETTEXTLEN, i, 0);
    std::wstring wide(static_cast<size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(listBox, LB_GETTEXT, i, reinterpret_cast<LPARAM>(wide.data()));
    wide.resize(got > 0 ? static_cast<size_t>(got) : 0);
    // Two bytes per UTF-16 unit, plus one, is enough for a double-byte code page: 5 units give an
    // 11-byte buffer. A failed conversion returns 0 and yields "".
    std::string text(wide.size() * 2 + 1, '\0');
    const int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                          text.data(), static_cast<int>(text.size()), nullptr,
                                          nullptr);
    text.resize(bytes > 0 ? static_cast<size_t>(bytes) : 0);
    items.push_back(text);
  }
  return items;
}

bool ShowsVisibleIcon(HWND box) {
  // The platform's message box always holds an icon control; it holds no icon when the box
  // was asked for none.
  for (HWND child : wt::Children(box))
    if (wt::ClassName(child) == "Static" &&
        (GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child) &&
        SendMessageA(child, STM_GETICON, 0, 0) != 0)
      return true;
  return false;
}

// A three-state box in its indeterminate state counts as unchecked.
bool IsChecked(HWND checkBox) { return SendMessageA(checkBox, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Each test gets a folder named after itself, holding an empty Results table, before
// StartAndShowPage starts the program there.
void SetupPageTest::SetUp() {
  folder_ = wt::FreshWorkFolder(wt::CurrentTestName());
  MakeEmptyResultsTable(folder_);
}

void SetupPageTest::TearDown() { app_.reset(); }

void SetupPageTest::StartAndShowPage() {
  // folder_ is handed to wt::Process::Start with the quoted program path.
  app_.emplace(wt::Process::Start(wt::Quoted(wt::ProgramPath("pelvorin")), folder_));
  ASSERT_TRUE(app_->Started());
  main_ = wt::WaitForTopWindow(app_->Id(), "Veltrask Administrator", "", 20000);
  ASSERT_NE(main_, nullptr);
  ASSERT_TRUE(wt::WaitUntil([&] { return wt::IsShown(main_); }, 20000));

  HWND tabs = wt::WaitForChild(main_, "SysTabControl32", "");
  ASSERT_NE(tabs, nullptr);
  page_.sheet = wt::FindChild(main_, "", "Scan Setup");
  ASSERT_NE(page_.sheet, nullptr);
  const RECT place = wt::WindowRect(tabs);
  wt::ClickAt(place.left + 140, place.top + 10);  // the second tab, "Scan Setup"
  ASSERT_TRUE(wt::WaitUntil([&] { return wt::IsShown(page_.sheet); }, 5000));

  HWND sheet = page_.sheet;
  // The two list boxes have no text to tell them apart. The left one becomes IgnoreLB and the
  // right one ExeNamesLB.
  auto lists = DirectChildren(sheet, "ListBox");
  ASSERT_EQ(lists.size(), 2u);
  if (wt::RectInParent(lists[0]).left > wt::RectInParent(lists[1]).left)
    std::swap(lists[0], lists[1]);
  page_.IgnoreLB = lists[0];
  page_.ExeNamesLB = lists[1];
  page_.UseIgnoreCB = ChildByText(sheet, "Button", "&Use Ignore List");
  page_.ScanForExeCB = ChildByText(sheet, "Button", "Scan Drives for  &EXE files");
  page_.StealthModeCB = ChildByText(sheet, "Button", "&Stealth Mode");
  page_.AddBtn = ChildByText(sheet, "Button", "&Add");
  page_.DeleteBtn = ChildByText(sheet, "Button", "De&lete");
  // "&Add" and "A&dd", like "De&lete" and "Delete", differ only in the mnemonic, which is what
  // tells each pair apart.
  page_.AddExeBtn = ChildByText(sheet, "Button", "A&dd");
  page_.DelExeBtn = ChildByText(sheet, "Button", "Delete");
  page_.CloseBtn = ChildByText(sheet, "Button", "&Close");

  // The edits by place: the tag at the top; the input row from left to right.
  auto edits = DirectChildren(sheet, "Edit");
  ASSERT_EQ(edits.size(), 4u);
  // Sorted by top, then left. For example, tops 10, 200, 200, 200 with lefts 10, 10, 120, 230 give
  // distribution, maker, application, exe name.
  std::sort(edits.begin(), edits.end(), [](HWND a, HWND b) {
    const RECT ra = wt::RectInParent(a), rb = wt::RectInParent(b);
    return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
  });
  page_.DistributionEB = edits[0];
  page_.MakerEB = edits[1];
  page_.ApplicationEB = edits[2];
  page_.ExeNameEB = edits[3];
}

// Posting returns at once; ExpectExitZero is what waits for the program to end.
void SetupPageTest::CloseFromFrame() { PostMessageA(main_, WM_SYSCOMMAND, SC_CLOSE, 0); }

void SetupPageTest::PressClose() { Press(page_.CloseBtn); }

void SetupPageTest::ExpectExitZero() {
  ASSERT_TRUE(app_->WaitForExit(15000)) << "the program did not end";
  EXPECT_EQ(app_->ExitCode(), 0u);
}

// The caret goes to the end so the text is appended. An edit that drops or limits characters then
// fails the whole-text comparison.
void SetupPageTest::Type(HWND edit, const std::string& text) {
  const std::string before = wt::Text(edit);
  SendMessageA(edit, EM_SETSEL, before.size(), before.size());
  wt::TypeText(edit, text);
  EXPECT_EQ(wt::Text(edit), before + text);
}

// One backspace per byte of the old text, typed with the caret at the end.
void SetupPageTest::Erase(HWND edit) {
  const std::string before = wt::Text(edit);
  SendMessageA(edit, EM_SETSEL, before.size(), before.size());
  wt::TypeText(edit, std::string(before.size(), '\b'));
  EXPECT_EQ(wt::Text(edit), "");
}

void SetupPageTest::Press(HWND button) { wt::PressButton(button); }

// Passes whenever the checked state flips. A click that leaves the box unchecked or indeterminate
// after it was checked counts as a flip.
void SetupPageTest::Tick(HWND checkBox) {
  const bool before = IsChecked(checkBox);
  wt::ClickWindow(checkBox);
  EXPECT_NE(IsChecked(checkBox), before);
}

// Assumes rows 16 pixels high: index 2 clicks at top + 40, the middle of the third row, 20 pixels
// in. The selection check then proves the click landed.
void SetupPageTest::ClickEntry(HWND listBox, int index) {
  const RECT client = wt::ClientRectOnScreen(listBox);
  wt::ClickAt(client.left + 20, client.top + 16 * index + 8);
  EXPECT_EQ(SendMessageA(listBox, LB_GETCURSEL, 0, 0), index);
}

// Requires exactly one button, OK, and waits until the box is destroyed so that the next step does
// not meet it.
void SetupPageTest::ExpectBoxAndOk(const std::string& caption, const std::string& text,
                                   bool withIcon) {
  const wt::MessageBoxContent box = wt::WaitForMessageBox(app_->Id());
  ASSERT_NE(box.Box, nullptr) << "no message box for \"" << text << "\"";
  EXPECT_EQ(box.Caption, caption);
  EXPECT_EQ(box.Text, text);
  EXPECT_EQ(box.Buttons, std::vector<std::string>{"OK"});
  EXPECT_EQ(ShowsVisibleIcon(box.Box), withIcon);
  EXPECT_TRUE(wt::ClickMessageBoxButton(box.Box, "OK"));
  EXPECT_TRUE(wt::WaitUntil([&] { return !IsWindow(box.Box); }, 5000));
}

void SetupPageTest::ExpectNoBox() {
  // Half a second is the window in which a late box would still be caught.
  const wt::MessageBoxContent box = wt::WaitForMessageBox(app_->Id(), 500);
  EXPECT_EQ(box.Box, nullptr) << "unexpected box: " << box.Text;
}

void SetupPageTest::ResizeClient(int width, int height) {
  const RECT outer = wt::WindowRect(main_);
  const RECT client = wt::ClientRectOnScreen(main_);
  // The frame is the outer size minus the client size. For example, outer 816 and client 800 give
  // 16, so a width of 600 sets 616.
  const int frameWidth = (outer.right - outer.left) - (client.right - client.left);
  const int frameHeight = (outer.bottom - outer.top) - (client.bottom - client.top);
  SetWindowPos(main_, nullptr, 0, 0, width + frameWidth, height + frameHeight,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(wt::WaitUntil(
      [&] {
        const RECT now = wt::ClientRectOnScreen(main_);
        return now.right - now.left == width && now.bottom - now.top == height;
      },
      5000));
  EXPECT_TRUE(wt::WaitUntilHandled(main_));  // what the new size set off
}

void SetupPageTest::Screenshot(const std::string& name) {
  Sleep(300);  // let the program paint what it just laid out
  // The picture covers the main window's screen rectangle and is saved beside the test's
  // Results.db.
  EXPECT_TRUE(wt::SaveScreenshot(folder_ + "\\" + name + ".png", wt::WindowRect(main_)));
}

}  // namespace setup_test
