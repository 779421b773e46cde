// A label: one line of text that sizes itself to its caption (its design size is only where it
// starts). "&" in the caption underlines the next letter, and the letter's key (with Alt) moves
// the focus to the label's focus control. The label draws its own text (an owner-drawn static
// control), so that it is measured with exactly the text drawing that paints it.
#pragma once

#include "winlayer/gui/Control.h"

class TLabel : public TControl {
public:
  TLabel(TWinControl& parent, const TBounds& bounds, const std::string& caption);
  // Puts the label right before control in the tab order, where the dialog manager looks
  // for the control that the label's accelerator reaches.
  void SetFocusControl(TControl& control);

  bool HandleDrawItem(const DRAWITEMSTRUCT& item) override;

protected:
  void CaptionChanged() override { AutoSize(); }

private:
  void AutoSize();
  SIZE Measure(HDC dc) const;
};
