// The clipboard as plain ANSI text. An open clipboard session is an object: the clipboard is
// closed when it goes. Opening fails with Exception "Cannot open clipboard".
#pragma once

#include <windows.h>

#include <string>

class TClipboard {
public:
  explicit TClipboard(HWND owner);
  ~TClipboard();
  TClipboard(const TClipboard&) = delete;
  TClipboard& operator=(const TClipboard&) = delete;

  // Empties the clipboard and puts text on it as CF_TEXT, ended by a NUL.
  void SetTextBuf(const std::string& text);
};
