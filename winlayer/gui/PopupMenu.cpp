// PopupMenu: the menu is built for each opening and destroyed after it; the command comes back
// from TrackPopupMenu, so the item's event runs here, and its failure goes to the error box.
#include "winlayer/gui/PopupMenu.h"

#include "winlayer/gui/Application.h"

TMenuItem::TMenuItem(TPopupMenu& menu, std::string caption, std::string hint)
    : caption_(std::move(caption)), hint_(std::move(hint)) {
  menu.AddItem(*this);
}

void TPopupMenu::Popup(int screenX, int screenY) {
  MenuHandle menu(CreatePopupMenu());
  for (size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->IsSeparator())
      AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuA(menu.get(), MF_STRING, i + 1, items_[i]->Caption().c_str());
  }
  SetForegroundWindow(owner_);
  const UINT_PTR chosen = TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON |
                                                         TPM_LEFTALIGN | TPM_TOPALIGN,
                                         screenX, screenY, 0, owner_, nullptr);
  PostMessageA(owner_, WM_NULL, 0, 0);
  if (chosen == 0 || chosen > items_.size()) return;
  try {
    items_[chosen - 1]->Click();
  } catch (const std::exception& error) {
    Application().ShowException(error);
  }
}
