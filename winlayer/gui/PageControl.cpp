// PageControl: the tab control's display area, as TCM_ADJUSTRECT gives it, is where every
// page lies.
#include "winlayer/gui/PageControl.h"

#include <commctrl.h>

#include <algorithm>

// WS_EX_CONTROLPARENT lets dialog-style tab navigation go into the controls on the pages.
TPageControl::TPageControl(TWinControl& parent, const TBounds& bounds)
    : TWinControl(&parent, bounds, "") {
  CreateChildWindow(WC_TABCONTROLA, WS_TABSTOP | WS_CLIPCHILDREN, WS_EX_CONTROLPARENT);
}

// The caption is copied into a local string because pszText needs writable text. The tab is
// appended at the end, so tab index and position in pages_ agree.
void TPageControl::AddPage(TTabSheet& page) {
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  std::string caption = page.Caption();
  item.pszText = caption.data();
  SendMessageA(Handle(), TCM_INSERTITEMA, pages_.size(), reinterpret_cast<LPARAM>(&item));
  pages_.push_back(&page);
  // The first page added becomes the active one; later pages start hidden until they are chosen.
  if (!active_) SetActivePage(page);
  else page.SetVisible(false);
  Realign();
}

// A page that was never added is ignored. The tab selection and visibility only change for known
// pages, and exactly one page, the active one, is left visible.
void TPageControl::SetActivePage(TTabSheet& page) {
  const auto found = std::find(pages_.begin(), pages_.end(), &page);
  if (found == pages_.end()) return;
  active_ = &page;
  SendMessageA(Handle(), TCM_SETCURSEL, static_cast<WPARAM>(found - pages_.begin()), 0);
  for (TTabSheet* each : pages_) each->SetVisible(each == active_);
}

// TCM_ADJUSTRECT with FALSE shrinks the control's rectangle to the display area below the tabs.
// The size is clamped at zero when the control is smaller than its tabs, and hidden pages are
// resized too.
void TPageControl::Realign() {
  RECT display{0, 0, Width(), Height()};
  SendMessageA(Handle(), TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  for (TTabSheet* page : pages_)
    page->SetBounds({display.left, display.top, std::max(0L, display.right - display.left),
                     std::max(0L, display.bottom - display.top)});
}

// TCN_SELCHANGE comes after the user switched tabs; the new index is checked against pages_ before
// its page is shown.
LRESULT TPageControl::HandleNotify(NMHDR& header) {
  if (header.code == TCN_SELCHANGE) {
    const LRESULT index = SendMessageA(Handle(), TCM_GETCURSEL, 0, 0);
    if (index >= 0 && index < static_cast<LRESULT>(pages_.size()))
      SetActivePage(*pages_[static_cast<size_t>(index)]);
  }
  return 0;
}

// The sheet starts at the control's full size; AddPage then registers it, and its Realign moves
// the sheet into the display area.
TTabSheet::TTabSheet(TPageControl& pageControl, const std::string& caption)
    : TWinControl(&pageControl, {0, 0, pageControl.Width(), pageControl.Height()}, caption) {
  CreateContainerWindow(0, 0);
  pageControl.AddPage(*this);
}
