// The results page logic's view of the program's windows: the merge progress window, the
// warning question and the clipboard, over the toolkit. Each adapter refers to what it
// adapts; it owns nothing.
#pragma once

#include "admin/forms/MergemessFm.h"
#include "admin/logic/results/CommandPorts.h"
#include "admin/logic/results/MergeProgressWindow.h"
#include "winlayer/gui/Application.h"
#include "winlayer/gui/Clipboard.h"

class MergemessWindow : public MergeProgressWindow {
public:
  void Show() override { mergemessFm->Show(); }
  void Hide() override { mergemessFm->Hide(); }
  void SetLabel1(const std::string& text) override { mergemessFm->Label1.SetCaption(text); }
  void SetFilenameLbl(const std::string& text) override {
    mergemessFm->FilenameLbl.SetCaption(text);
  }
  void Update() override { mergemessFm->Update(); }
};

class MessageBoxQuestion : public YesNoQuestion {
public:
  bool AskYesNo(const std::string& text, const std::string& caption) override {
    return Application().MessageBox(text, caption, MB_YESNO) == IDYES;
  }
};

class WindowClipboard : public ClipboardText {
public:
  explicit WindowClipboard(HWND owner) : owner_(owner) {}
  void SetText(const std::string& text) override { TClipboard(owner_).SetTextBuf(text); }

private:
  HWND owner_;
};
