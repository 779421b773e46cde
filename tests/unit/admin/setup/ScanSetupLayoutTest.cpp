// The layout pass: the places of the sixteen controls for a table of client sizes, the order
// of the steps, and the minimum size in each direction.
#include "admin/logic/setup/ScanSetupLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

using setup::LayoutProperty;
using setup::SetupControl;

// One control's four properties as the layout steps set them. The defaulted == compares all four,
// so an unset -1 must match an unset -1.
struct Place {
  int left = -1, top = -1, width = -1, height = -1;  // -1: not set by the pass
  friend bool operator==(const Place&, const Place&) = default;
};

// Folds the steps into one Place per control. operator[] creates a control's Place on its first
// step, and a later step for the same property would overwrite the earlier one.
std::map<SetupControl, Place> Apply(int width, int height) {
  std::map<SetupControl, Place> places;
  for (const auto& step : setup::ScanSetupLayout(width, height)) {
    Place& p = places[step.control];
    switch (step.property) {
      case LayoutProperty::Left: p.left = step.value; break;
      case LayoutProperty::Top: p.top = step.value; break;
      case LayoutProperty::Width: p.width = step.value; break;
      case LayoutProperty::Height: p.height = step.value; break;
    }
  }
  return places;
}

// Lets gtest print a Place in a failure message.
std::ostream& operator<<(std::ostream& out, const Place& p) {
  return out << "{" << p.left << ", " << p.top << ", " << p.width << ", " << p.height << "}";
}

// The places for the laid-out W, H and M = W div 2; -1 where the pass leaves the property.
std::map<SetupControl, Place> Expected(int W, int H) {
  // Integer division: W = 743 gives M = 371, and both 900 and 901 give M = 450.
  const int M = W / 2;
  // For example, 752 x 473 is laid out at H = 500 and M = 376, giving IgnoreLB a width of 369 and
  // a height of 289.
  return {
      {SetupControl::IgnoreLB, {0, 70, M - 7, H - 211}},
      {SetupControl::Makerlbl, {48, H - 132, -1, -1}},
      {SetupControl::MakerEB, {-1, H - 116, -1, -1}},
      {SetupControl::AddBtn, {48, H - 84, -1, -1}},
      {SetupControl::DeleteBtn, {192, H - 84, -1, -1}},
      {SetupControl::Bevel1, {M, -1, -1, H - 187}},
      {SetupControl::AppLbl, {M - 48, H - 132, -1, -1}},
      {SetupControl::ApplicationEB, {M - 80, H - 116, -1, -1}},
      {SetupControl::ScanForExeCB, {M + 24, 24, -1, -1}},
      {SetupControl::ExeNamesLB, {M + 8, 70, W - M - 16, H - 211}},
      {SetupControl::ExeNameLbl, {W - 183, H - 132, -1, -1}},
      {SetupControl::CloseBtn, {M - 40, H - 84, -1, -1}},
      {SetupControl::ExeNameEB, {W - 207, H - 116, -1, -1}},
      {SetupControl::AddExeBtn, {W - 303, H - 84, -1, -1}},
      {SetupControl::DelExeBtn, {W - 175, H - 84, -1, -1}},
      {SetupControl::Label3, {M + 16, -1, -1, -1}},
  };
}

// A client size below 743 wide or 500 high is raised to that minimum on its own axis only; a
// larger size is used as given.
TEST(ScanSetupLayout, PlacesForClientSizes) {
  struct Case {
    int clientWidth, clientHeight;  // given
    int W, H;                       // laid out as
  };
  const Case cases[] = {
      {743, 500, 743, 500},   // the minimum
      {752, 473, 752, 500},   // the window as designed: height below the minimum
      {600, 700, 743, 700},   // width below the minimum
      {100, 100, 743, 500},   // both below
      {0, 0, 743, 500},
      {900, 600, 900, 600},
      {901, 600, 901, 600},
      {1920, 1017, 1920, 1017},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.clientWidth << " x " << c.clientHeight);
    const auto got = Apply(c.clientWidth, c.clientHeight);
    const auto want = Expected(c.W, c.H);
    // Sixteen entries means every control received at least one step and no other control did.
    EXPECT_EQ(got.size(), 16u);
    for (const auto& [control, place] : want)
      EXPECT_EQ(got.at(control), place) << setup::SetupControlName(control);
  }
}

// The designed window is laid out at 752 x 500, so every button's top is 500 - 84 = 416. At 900 x
// 600, M = 450 puts ExeNamesLB at 458 with width 900 - 450 - 16 = 434.
TEST(ScanSetupLayout, FiguresOfTheDesignedAndLargerWindows) {
  auto designed = Apply(752, 473);
  EXPECT_EQ(designed[SetupControl::IgnoreLB], (Place{0, 70, 369, 289}));
  EXPECT_EQ(designed[SetupControl::Bevel1].left, 376);
  EXPECT_EQ(designed[SetupControl::ExeNamesLB], (Place{384, 70, 360, 289}));
  EXPECT_EQ(designed[SetupControl::CloseBtn], (Place{336, 416, -1, -1}));
  for (auto button : {SetupControl::AddBtn, SetupControl::DeleteBtn, SetupControl::AddExeBtn,
                      SetupControl::DelExeBtn, SetupControl::CloseBtn})
    EXPECT_EQ(designed[button].top, 416);

  auto larger = Apply(900, 600);
  EXPECT_EQ(larger[SetupControl::IgnoreLB], (Place{0, 70, 443, 389}));
  EXPECT_EQ(larger[SetupControl::ExeNamesLB], (Place{458, 70, 434, 389}));
  EXPECT_EQ(larger[SetupControl::CloseBtn], (Place{410, 516, -1, -1}));
  EXPECT_EQ(larger[SetupControl::AddExeBtn].left, 597);
  EXPECT_EQ(larger[SetupControl::DelExeBtn].left, 725);
  EXPECT_EQ(larger[SetupControl::ExeNameEB].left, 693);
  EXPECT_EQ(larger[SetupControl::ExeNameLbl].left, 717);

  // One pixel wider keeps M: only the right-hand controls move, ExeNamesLB widens by one.
  auto wider = Apply(901, 600);
  // Iterating larger's map covers all sixteen controls, so any control that moved unexpectedly
  // fails.
  for (const auto& [control, place] : larger) {
    Place moved = place;
    switch (control) {
      case SetupControl::ExeNameLbl:
      case SetupControl::ExeNameEB:
      case SetupControl::AddExeBtn:
      case SetupControl::DelExeBtn: moved.left += 1; break;
      case SetupControl::ExeNamesLB: moved.width += 1; break;
      default: break;
    }
    EXPECT_EQ(wider[control], moved) << setup::SetupControlName(control);
  }
}

// Pins the exact 34 steps and their sequence, which is not the same for every control: IgnoreLB
// sets Top before Left, while ExeNamesLB sets Left before Top.
TEST(ScanSetupLayout, StepsComeInTheirOrder) {
  using C = SetupControl;
  using P = LayoutProperty;
  const std::pair<C, P> order[] = {
      {C::IgnoreLB, P::Top},        {C::IgnoreLB, P::Left},       {C::IgnoreLB, P::Height},
      {C::IgnoreLB, P::Width},      {C::Makerlbl, P::Left},       {C::Makerlbl, P::Top},
      {C::MakerEB, P::Top},         {C::AddBtn, P::Left},         {C::AddBtn, P::Top},
      {C::DeleteBtn, P::Left},      {C::DeleteBtn, P::Top},       {C::Bevel1, P::Left},
      {C::Bevel1, P::Height},       {C::AppLbl, P::Left},         {C::AppLbl, P::Top},
      {C::ApplicationEB, P::Left},  {C::ApplicationEB, P::Top},   {C::ScanForExeCB, P::Left},
      {C::ScanForExeCB, P::Top},    {C::ExeNamesLB, P::Left},     {C::ExeNamesLB, P::Top},
      {C::ExeNamesLB, P::Width},    {C::ExeNamesLB, P::Height},   {C::ExeNameLbl, P::Left},
      {C::ExeNameLbl, P::Top},      {C::CloseBtn, P::Left},       {C::CloseBtn, P::Top},
      {C::ExeNameEB, P::Left},      {C::ExeNameEB, P::Top},       {C::AddExeBtn, P::Left},
      {C::AddExeBtn, P::Top},       {C::DelExeBtn, P::Left},      {C::DelExeBtn, P::Top},
      {C::Label3, P::Left},
  };
  const auto steps = setup::ScanSetupLayout(743, 500);
  // ASSERT stops the test on a count mismatch, so the loop never reads past the end of order.
  ASSERT_EQ(std::size(order), steps.size());
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].control, order[i].first) << "step " << i + 1;
    EXPECT_EQ(steps[i].property, order[i].second) << "step " << i + 1;
  }
}

}  // namespace
