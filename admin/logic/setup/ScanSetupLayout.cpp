// The layout pass's formulas. The list boxes share a top of 70 and a height of H - 211; the
// left half (0 to M - 7) holds the Ignore List and the right half (M + 8 to W - 8) the EXE
// names; the rows of labels, edits and buttons keep fixed distances from the bottom, and the
// right-hand input row keeps fixed distances from the right edge.
#include "admin/logic/setup/ScanSetupLayout.h"

#include <algorithm>

namespace setup {

std::array<LayoutStep, kLayoutStepCount> ScanSetupLayout(int clientWidth, int clientHeight) {
  const int W = std::max(clientWidth, kMinLayoutWidth);
  const int H = std::max(clientHeight, kMinLayoutHeight);
  const int M = W / 2;  // left edge of the divider Bevel1

  using C = SetupControl;
  using P = LayoutProperty;
  // Rows that the pass copies from an earlier row hold that row's formula.
  const int ignoreTop = 70;
  const int listHeight = H - 211;
  const int labelTop = H - 132;
  const int editTop = H - 116;
  const int buttonTop = H - 84;
  const int exeNamesLeft = M + 8;
  return {{
      {C::IgnoreLB, P::Top, ignoreTop},
      {C::IgnoreLB, P::Left, 0},
      {C::IgnoreLB, P::Height, listHeight},
      {C::IgnoreLB, P::Width, M - 7},
      {C::Makerlbl, P::Left, 48},
      {C::Makerlbl, P::Top, labelTop},
      {C::MakerEB, P::Top, editTop},
      {C::AddBtn, P::Left, 48},
      {C::AddBtn, P::Top, buttonTop},
      {C::DeleteBtn, P::Left, 192},
      {C::DeleteBtn, P::Top, buttonTop},
      {C::Bevel1, P::Left, M},
      {C::Bevel1, P::Height, H - 187},
      {C::AppLbl, P::Left, M - 48},
      {C::AppLbl, P::Top, labelTop},
      {C::ApplicationEB, P::Left, M - 80},
      {C::ApplicationEB, P::Top, editTop},
      {C::ScanForExeCB, P::Left, M + 24},
      {C::ScanForExeCB, P::Top, 24},
      {C::ExeNamesLB, P::Left, exeNamesLeft},
      {C::ExeNamesLB, P::Top, ignoreTop},
      {C::ExeNamesLB, P::Width, W - exeNamesLeft - 8},
      {C::ExeNamesLB, P::Height, listHeight},
      {C::ExeNameLbl, P::Left, W - 183},
      {C::ExeNameLbl, P::Top, labelTop},
      {C::CloseBtn, P::Left, M - 40},
      {C::CloseBtn, P::Top, buttonTop},
      {C::ExeNameEB, P::Left, W - 207},
      {C::ExeNameEB, P::Top, editTop},
      {C::AddExeBtn, P::Left, W - 303},
      {C::AddExeBtn, P::Top, buttonTop},
      {C::DelExeBtn, P::Left, W - 175},
      {C::DelExeBtn, P::Top, buttonTop},
      {C::Label3, P::Left, M + 16},
  }};
}

const char* SetupControlName(SetupControl control) {
  switch (control) {
    case SetupControl::IgnoreLB: return "IgnoreLB";
    case SetupControl::Makerlbl: return "Makerlbl";
    case SetupControl::MakerEB: return "MakerEB";
    case SetupControl::AddBtn: return "AddBtn";
    case SetupControl::DeleteBtn: return "DeleteBtn";
    case SetupControl::Bevel1: return "Bevel1";
    case SetupControl::AppLbl: return "AppLbl";
    case SetupControl::ApplicationEB: return "ApplicationEB";
    case SetupControl::ScanForExeCB: return "ScanForExeCB";
    case SetupControl::ExeNamesLB: return "ExeNamesLB";
    case SetupControl::ExeNameLbl: return "ExeNameLbl";
    case SetupControl::CloseBtn: return "CloseBtn";
    case SetupControl::ExeNameEB: return "ExeNameEB";
    case SetupControl::AddExeBtn: return "AddExeBtn";
    case SetupControl::DelExeBtn: return "DelExeBtn";
    case SetupControl::Label3: return "Label3";
  }
  return "?";
}

const char* LayoutPropertyName(LayoutProperty property) {
  switch (property) {
    case LayoutProperty::Left: return "Left";
    case LayoutProperty::Top: return "Top";
    case LayoutProperty::Width: return "Width";
    case LayoutProperty::Height: return "Height";
  }
  return "?";
}

}  // namespace setup
