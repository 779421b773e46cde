// The layout pass of the Scan Setup page (FormResize): from the main window's client size to
// the places of the sixteen controls it moves, as an ordered list of property settings.
//
// How the window uses it: on every change of its size (after its own alignment has fitted the
// page control and both pages), the main window calls ScanSetupLayout with its client width
// and height and applies the steps from first to last, each as
//     control(step.control).<step.property> = step.value
// The steps must be applied in this order: a property read back later in the same pass (for
// instance the Top of AddBtn that DeleteBtn copies) has then already been set. The values are
// computed here from their formulas, so they do not depend on reading anything back. Nothing
// else on the page, and nothing on the Logged Results page, is moved by the pass.
#pragma once

#include <array>

namespace setup {

// The controls that the pass moves, named as the page declares them.
enum class SetupControl {
  IgnoreLB,
  Makerlbl,
  MakerEB,
  AddBtn,
  DeleteBtn,
  Bevel1,
  AppLbl,
  ApplicationEB,
  ScanForExeCB,
  ExeNamesLB,
  ExeNameLbl,
  CloseBtn,
  ExeNameEB,
  AddExeBtn,
  DelExeBtn,
  Label3,
};

enum class LayoutProperty { Left, Top, Width, Height };

struct LayoutStep {
  SetupControl control;
  LayoutProperty property;
  int value;
  friend bool operator==(const LayoutStep&, const LayoutStep&) = default;
};

// Smaller client areas are laid out as if they had these sizes; what falls beyond the page's
// edges is simply not seen (the page does not scroll).
constexpr int kMinLayoutWidth = 743;
constexpr int kMinLayoutHeight = 500;
constexpr int kLayoutStepCount = 34;

// The 34 settings of one pass, in the order in which they are to be applied.
std::array<LayoutStep, kLayoutStepCount> ScanSetupLayout(int clientWidth, int clientHeight);

// The control's name as the page declares it ("IgnoreLB"), for messages and tests.
const char* SetupControlName(SetupControl control);
// "Left", "Top", "Width" or "Height".
const char* LayoutPropertyName(LayoutProperty property);

}  // namespace setup
