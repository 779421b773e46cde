// A popup menu and its items. Items are members of their form, added to the menu in the order
// they are built; a caption "-" is a separator line. Popup opens the menu at a screen point
// and runs the chosen item's click event before it returns.
#pragma once

#include <string>
#include <vector>

#include "winlayer/gui/Component.h"
#include "winlayer/gui/Handles.h"

class TMenuItem;

class TPopupMenu : public TComponent {
public:
  explicit TPopupMenu(HWND owner) : owner_(owner) {}
  void AddItem(TMenuItem& item) { items_.push_back(&item); }
  void Popup(int screenX, int screenY);
  const std::vector<TMenuItem*>& Items() const { return items_; }

private:
  HWND owner_;
  std::vector<TMenuItem*> items_;
};

class TMenuItem : public TComponent {
public:
  TMenuItem(TPopupMenu& menu, std::string caption, std::string hint = "");
  TNotifyEvent OnClick;
  const std::string& Caption() const { return caption_; }
  const std::string& Hint() const { return hint_; }
  bool IsSeparator() const { return caption_ == "-"; }
  void Click() { if (OnClick) OnClick(*this); }

private:
  std::string caption_;
  std::string hint_;
};
