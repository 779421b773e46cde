// What the results page's commands need of the program's windows, beyond the table: the
// warning question, the Ignore List box and the clipboard. The administration program
// implements them over TApplication.MessageBox, IgnoreLB and TClipboard.
#pragma once

#include <string>

class YesNoQuestion {
public:
  virtual ~YesNoQuestion() = default;
  // A modal box with text and caption, buttons Yes and No (MB_YESNO alone: no icon, Yes the
  // default); true only when Yes was pressed (IDYES).
  virtual bool AskYesNo(const std::string& text, const std::string& caption) = 0;
};

class IgnoreList {
public:
  virtual ~IgnoreList() = default;
  // IgnoreLB.Items.Add: the entry takes its sorted place; equal entries may coexist.
  virtual void Add(const std::string& entry) = 0;
};

class ClipboardText {
public:
  virtual ~ClipboardText() = default;
  // Open, empty, put text as CF_TEXT (NUL-ended), close. Raises when the clipboard cannot be
  // opened; the earlier contents then stay.
  virtual void SetText(const std::string& text) = 0;
};
