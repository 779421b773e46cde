// A page control: a tab control whose pages are containers of their own. The pages follow the
// control's size (the hidden ones too); one page is shown at a time.
#pragma once

#include <vector>

#include "winlayer/gui/WinControl.h"

class TTabSheet;

class TPageControl : public TWinControl {
public:
  TPageControl(TWinControl& parent, const TBounds& bounds);

  void AddPage(TTabSheet& page);
  TTabSheet* ActivePage() const { return active_; }
  void SetActivePage(TTabSheet& page);

  void Realign() override;
  LRESULT HandleNotify(NMHDR& header) override;

private:
  std::vector<TTabSheet*> pages_;
  TTabSheet* active_ = nullptr;
};

class TTabSheet : public TWinControl {
public:
  TTabSheet(TPageControl& pageControl, const std::string& caption);
};
