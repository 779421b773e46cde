// Edit: the text is mirrored in the object; the window's own change notice while the program
// sets the text is folded into one change event.
#include "winlayer/gui/Edit.h"

#include <vector>

TEdit::TEdit(TWinControl& parent, const TBounds& bounds, const std::string& text)
    : TControl(&parent, bounds, text) {
  CreateChildWindow("EDIT", WS_TABSTOP | ES_AUTOHSCROLL | ES_LEFT, WS_EX_CLIENTEDGE);
  // EM_SETLIMITTEXT 0 gives the largest limit the control has.
  SendMessageA(Handle(), EM_SETLIMITTEXT, 0, 0);
}

void TEdit::SetText(const std::string& text) {
  if (text == caption_) return;
  settingText_ = true;
  caption_ = text;
  if (Handle()) SetWindowTextA(Handle(), text.c_str());
  settingText_ = false;
  if (OnChange) OnChange(*this);
}

void TEdit::HandleCommand(WORD code) {
  if (code != EN_CHANGE || settingText_) return;
  const int length = GetWindowTextLengthA(Handle());
  std::vector<char> buffer(static_cast<size_t>(length) + 1);
  GetWindowTextA(Handle(), buffer.data(), length + 1);
  std::string now(buffer.data());
  if (now == caption_) return;
  caption_ = std::move(now);
  if (OnChange) OnChange(*this);
}
