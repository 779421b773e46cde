// Clipboard: the text goes through a moveable global block that the clipboard takes over.
#include "winlayer/gui/Clipboard.h"

#include <cstring>

#include "ports/Exceptions.h"

TClipboard::TClipboard(HWND owner) {
  if (!OpenClipboard(owner)) throw Exception("Cannot open clipboard");
}

TClipboard::~TClipboard() { CloseClipboard(); }

void TClipboard::SetTextBuf(const std::string& text) {
  EmptyClipboard();
  const size_t length = std::strlen(text.c_str());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, length + 1);
  if (!block) throw Exception("Out of memory");
  std::memcpy(GlobalLock(block), text.c_str(), length + 1);
  GlobalUnlock(block);
  if (!SetClipboardData(CF_TEXT, block)) {
    GlobalFree(block);
    throw Exception("Cannot open clipboard");
  }
}
