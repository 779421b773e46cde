// The Scan Setup page of the administration program as a user meets it: the program started
// in a work folder of its own (with an empty results table, so that it starts quietly), its
// main window, the page brought to the front by its tab, and the page's controls found by
// kind and caption, or by place where several share a kind.
#pragma once

#include <windows.h>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/wine/harness/Driver.h"

namespace setup_test {

// A settings file as sections of "key=value" lines in file order.
using IniSections = std::map<std::string, std::vector<std::string>>;
// Splits a settings file's text into its sections (names as written); lines outside any
// section go under "".
IniSections ParseIni(const std::string& text);
// The names of the sections in file order.
std::vector<std::string> SectionOrder(const std::string& text);

// The controls of the page.
struct SetupPage {
  HWND sheet = nullptr;
  HWND IgnoreLB = nullptr, ExeNamesLB = nullptr;
  HWND UseIgnoreCB = nullptr, ScanForExeCB = nullptr, StealthModeCB = nullptr;
  HWND DistributionEB = nullptr, MakerEB = nullptr, ApplicationEB = nullptr, ExeNameEB = nullptr;
  HWND AddBtn = nullptr, DeleteBtn = nullptr, AddExeBtn = nullptr, DelExeBtn = nullptr;
  HWND CloseBtn = nullptr;
};

std::vector<std::string> ListBoxItems(HWND listBox);
bool IsChecked(HWND checkBox);
// Whether a message box shows an icon.
bool ShowsVisibleIcon(HWND box);

class SetupPageTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  std::string IniPath() const { return folder_ + "\\VELTRASK.INI"; }
  // Starts pelvorin.exe in the work folder, waits for its main window and shows the page.
  void StartAndShowPage();
  // Closes the main window from its frame (the system menu's Close).
  void CloseFromFrame();
  // Presses "&Close" on the page.
  void PressClose();
  void ExpectExitZero();

  // Types text into an edit at its end, as the keyboard would.
  void Type(HWND edit, const std::string& text);
  // Deletes the edit's whole text with Backspace.
  void Erase(HWND edit);
  void Press(HWND button);
  void Tick(HWND checkBox);
  // Clicks the list box's entry at index (item height 16).
  void ClickEntry(HWND listBox, int index);
  // Waits for a message box, checks its caption, text, buttons and icon, and presses OK.
  void ExpectBoxAndOk(const std::string& caption, const std::string& text, bool withIcon);
  // No message box comes up within a short while.
  void ExpectNoBox();
  // Sets the main window's client area to width x height.
  void ResizeClient(int width, int height);
  void Screenshot(const std::string& name);

  std::string folder_;
  std::optional<wt::Process> app_;
  HWND main_ = nullptr;
  SetupPage page_;
};

}  // namespace setup_test
