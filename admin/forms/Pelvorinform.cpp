// Pelvorinform: the main window's frame and controls with their design places, the binding of
// every event to its handler, and the handlers, which hand the work to the administration
// logic.
#include "admin/forms/Pelvorinform.h"

#include "admin/forms/AboutBox.h"
#include "admin/forms/DataModule1.h"
#include "admin/forms/Pictures.h"
#include "admin/forms/ProgramServices.h"
#include "admin/logic/results/CsvExport.h"
#include "admin/logic/results/GridCommands.h"
#include "admin/logic/results/ResultsMerge.h"
#include "admin/logic/setup/ScanSettings.h"
#include "admin/logic/setup/ScanSetupLayout.h"
#include "winlayer/gui/Application.h"

TPelvorinform* Pelvorinform = nullptr;

namespace {

constexpr const char* kLegend =
    " Verification Field:  -1=Exe not found   0=Exe Location unknown    1=Exe existance "
    "verified    2=On Disk, not in Registry";

TFormFrame MainFrame() {
  TFormFrame frame;
  frame.Caption = "Veltrask Administrator";
  frame.Border = TFormBorder::Sizeable;
  frame.Bounds = {227, 187, 760, 500};
  frame.FontHeight = -13;
  return frame;
}

void ShowErrorBox(const std::string& text, const std::string& caption) {
  Application().MessageBox(text, caption, MB_OK);
}

}  // namespace

TPelvorinform::TPelvorinform()
    : TForm(MainFrame()),
      PageControl1(*this, {0, 0, 752, 473}),
      ResultsSheet(PageControl1, "Logged Results"),
      ResultsGrid1(ResultsSheet),
      ToolBar1(ResultsSheet, 21),
      EmptyTableBtn(ToolBar1, {0, 2, 25, 17}, EmptyTablePicture(), "Empty Table (Fresh Scans)"),
      setupSheet(PageControl1, "Scan Setup"),
      UseIgnoreCB(setupSheet, {8, 24, 145, 25}, "&Use Ignore List", true),
      IgnoreLB(setupSheet, {0, 72, 353, 289}),
      StaticText1(setupSheet, {0, 48, 357, 20},
                  "These Applications will be ignored during the Registry Scan"),
      ScanForExeCB(setupSheet, {384, 24, 185, 25}, "Scan Drives for  &EXE files", true),
      Makerlbl(setupSheet, {48, 368, 38, 16}, "&Maker"),
      MakerEB(setupSheet, {0, 384, 177, 24}),
      AppLbl(setupSheet, {312, 368, 104, 16}, "A&pplication name"),
      ApplicationEB(setupSheet, {280, 384, 177, 24}),
      AddBtn(setupSheet, {48, 416, 105, 25}, "&Add"),
      DeleteBtn(setupSheet, {192, 416, 97, 25}, "De&lete"),
      Label3(setupSheet, {376, 48, 181, 16}, "Application Executable names"),
      ExeNamesLB(setupSheet, {376, 72, 353, 289}),
      Bevel1(setupSheet, {360, 24, 4, 345}),
      ExeNameEB(setupSheet, {536, 384, 185, 24}),
      ExeNameLbl(setupSheet, {560, 368, 60, 16}, "&Exe name"),
      AddExeBtn(setupSheet, {440, 416, 97, 25}, "A&dd"),
      DelExeBtn(setupSheet, {568, 416, 89, 25}, "Delete"),
      StealthModeCB(setupSheet, {136, 24, 113, 25}, "&Stealth Mode", true),
      DistributionEB(setupSheet, {80, 0, 177, 24}),
      Label1(setupSheet, {8, 8, 66, 16}, "Distribution"),
      CSVBtn(ToolBar1, {25, 2, 24, 17}, CsvOutputPicture(), "CSV Output"),
      CloseBtn(setupSheet, {320, 416, 81, 25}, "&Close"),
      ToolBar2(ResultsSheet, 17),
      Label4(ToolBar2, {0, 2, 0, 13}, kLegend),
      AboutBtn(ToolBar1, {49, 2, 25, 17}, AboutPicture(), "About"),
      GridRightClickMnu(Handle()),
      DeleteRecordMI(GridRightClickMnu, "Delete &Record", "Delete the current record"),
      DelallReferencesMI(GridRightClickMnu, "&Del all References",
                         "Delete all references in the database of the current application"),
      AddtoIgnoreListMI(GridRightClickMnu, "&Add to Ignore List",
                        "Add this Application to the Ignore List"),
      AddtoIgnoreDelMI(GridRightClickMnu, "&Ignore and Del All",
                       "Add to the ignore list and del all references"),
      Noname(GridRightClickMnu, "-"),
      CopyMI(GridRightClickMnu, "&Copy"),
      Bevel2(ResultsSheet, {16, 168, 50, 50}),
      icon_(MainWindowIcon()),
      setupHandlers_(setupControls_, Changed, &ShowErrorBox) {
  SetIcon(icon_.get());
  Label4.SetFont(legendFont_);
  PageControl1.SetAlign(TAlign::alClient);
  ResultsGrid1.SetAlign(TAlign::alClient);
  // The accelerators of the labels reach the control that follows them in the tab order.
  Makerlbl.SetFocusControl(MakerEB);
  AppLbl.SetFocusControl(ApplicationEB);
  Label3.SetFocusControl(ExeNamesLB);
  ExeNameLbl.SetFocusControl(ExeNameEB);
  Label1.SetFocusControl(DistributionEB);
  // The Use Ignore List box's design width reaches over the Stealth Mode box, which lies above
  // it; that part shows (and takes clicks for) the Stealth Mode box.
  UseIgnoreCB.ExcludeOverlap(StealthModeCB);
  BindEvents();
  // The Scan Setup page is laid out for the window's first size too, not only after a change.
  Realign();
  FormResize(*this);
}

void TPelvorinform::BindEvents() {
  OnCreate = [this](TComponent& s) { FormCreate(s); };
  OnShow = [this](TComponent& s) { FormShow(s); };
  OnResize = [this](TComponent& s) { FormResize(s); };
  OnClose = [this](TComponent& s, TCloseAction& a) { FormClose(s, a); };
  OnEndSession = [this](TComponent& s) { FormEndSession(s); };
  ResultsGrid1.Grid().OnTitleClick = [this](int column) { ResultsGrid1TitleClick(column); };
  ResultsGrid1.Grid().OnPopup = [this](POINT at) { GridRightClickMnu.Popup(at.x, at.y); };
  ResultsGrid1.Grid().OnError = [](const std::exception& e) { Application().ShowException(e); };
  EmptyTableBtn.OnClick = [this](TComponent& s) { EmptyTableBtnClick(s); };
  CSVBtn.OnClick = [this](TComponent& s) { CSVBtnClick(s); };
  AboutBtn.OnClick = [this](TComponent& s) { AboutBtnClick(s); };
  UseIgnoreCB.OnClick = [this](TComponent& s) { UseIgnoreCBClick(s); };
  ScanForExeCB.OnClick = [this](TComponent& s) { ScanForExeCBClick(s); };
  StealthModeCB.OnClick = [this](TComponent& s) { StealthModeCBClick(s); };
  DistributionEB.OnChange = [this](TComponent& s) { DistributionEBChange(s); };
  AddBtn.OnClick = [this](TComponent& s) { AddBtnClick(s); };
  DeleteBtn.OnClick = [this](TComponent& s) { DeleteBtnClick(s); };
  AddExeBtn.OnClick = [this](TComponent& s) { AddExeBtnClick(s); };
  DelExeBtn.OnClick = [this](TComponent& s) { DelExeBtnClick(s); };
  CloseBtn.OnClick = [this](TComponent& s) { CloseBtnClick(s); };
  DeleteRecordMI.OnClick = [this](TComponent& s) { DeleteRecordMIClick(s); };
  DelallReferencesMI.OnClick = [this](TComponent& s) { DelallReferencesMIClick(s); };
  AddtoIgnoreListMI.OnClick = [this](TComponent& s) { AddtoIgnoreListMIClick(s); };
  AddtoIgnoreDelMI.OnClick = [this](TComponent& s) { AddtoIgnoreDelMIClick(s); };
  CopyMI.OnClick = [this](TComponent& s) { CopyMIClick(s); };
}

// ---- Window events ----------------------------------------------------------------------------

void TPelvorinform::LinkDataModule() {
  DataSource1.SetDataSet(DataModule1->resultsTbl);
  ResultsGrid1.SetDataSource(DataSource1);
}

void TPelvorinform::FormCreate(TComponent& /*sender*/) {
  BaseDir = setup::SettingsFormCreate(TheFileSystem(), TheProfileStore(), setupControls_, Changed);
}

void TPelvorinform::FormShow(TComponent& /*sender*/) {
  ResultsMerge(TheFileSystem(), DataModule1->resultsTbl, DataModule1->Query1, mergeProgress_)
      .FormShow(BaseDir);
}

TControl& TPelvorinform::SetupControl(int which) {
  using setup::SetupControl;
  switch (static_cast<SetupControl>(which)) {
    case SetupControl::IgnoreLB: return IgnoreLB;
    case SetupControl::Makerlbl: return Makerlbl;
    case SetupControl::MakerEB: return MakerEB;
    case SetupControl::AddBtn: return AddBtn;
    case SetupControl::DeleteBtn: return DeleteBtn;
    case SetupControl::Bevel1: return Bevel1;
    case SetupControl::AppLbl: return AppLbl;
    case SetupControl::ApplicationEB: return ApplicationEB;
    case SetupControl::ScanForExeCB: return ScanForExeCB;
    case SetupControl::ExeNamesLB: return ExeNamesLB;
    case SetupControl::ExeNameLbl: return ExeNameLbl;
    case SetupControl::CloseBtn: return CloseBtn;
    case SetupControl::ExeNameEB: return ExeNameEB;
    case SetupControl::AddExeBtn: return AddExeBtn;
    case SetupControl::DelExeBtn: return DelExeBtn;
    case SetupControl::Label3: return Label3;
  }
  return IgnoreLB;
}

void TPelvorinform::FormResize(TComponent& /*sender*/) {
  for (const setup::LayoutStep& step : setup::ScanSetupLayout(ClientWidth(), ClientHeight())) {
    TControl& control = SetupControl(static_cast<int>(step.control));
    switch (step.property) {
      case setup::LayoutProperty::Left: control.SetLeft(step.value); break;
      case setup::LayoutProperty::Top: control.SetTop(step.value); break;
      case setup::LayoutProperty::Width: control.SetWidth(step.value); break;
      case setup::LayoutProperty::Height: control.SetHeight(step.value); break;
    }
  }
}

void TPelvorinform::FormClose(TComponent& /*sender*/, TCloseAction& action) {
  // Closing leaves the grid's row as a move to another row does: the open edit is posted, a
  // typed new row appended. A post that fails (its error box shown) keeps the window open with
  // the row, and the settings wait for the next close, which writes them; when the session
  // ends, no next close comes, and the settings are written now.
  if (!ResultsGrid1.Grid().LeaveRow() && !SessionEnding()) {
    action = TCloseAction::caNone;
    return;
  }
  // A refused tag or entry (its box shown) keeps the window open, as a failed write does.
  if (setup::SettingsFormClose(TheProfileStore(), BaseDir, setupControls_, Changed, &ShowErrorBox))
    action = TCloseAction::caFree;
  else
    action = TCloseAction::caNone;
}

// The session ends, and the process with it: what the close wrote must be on the disk. The
// table's rows are (each post is a committed transaction); the settings file's are made so.
void TPelvorinform::FormEndSession(TComponent& /*sender*/) {
  TheProfileStore().Flush(setup::SettingsFilePath(BaseDir));
}

// ---- Tool bar ---------------------------------------------------------------------------------

void TPelvorinform::EmptyTableBtnClick(TComponent& /*sender*/) {
  ::EmptyTableBtnClick(DataModule1->resultsTbl);
}

void TPelvorinform::CSVBtnClick(TComponent& /*sender*/) {
  CsvExport(TheFileSystem(), DataModule1->resultsTbl);
}

void TPelvorinform::AboutBtnClick(TComponent& /*sender*/) { AboutBox->Show(); }

void TPelvorinform::ResultsGrid1TitleClick(int /*column*/) {}

// ---- Scan Setup page --------------------------------------------------------------------------

void TPelvorinform::UseIgnoreCBClick(TComponent&) { setupHandlers_.UseIgnoreCBClick(); }
void TPelvorinform::ScanForExeCBClick(TComponent&) { setupHandlers_.ScanForExeCBClick(); }
void TPelvorinform::StealthModeCBClick(TComponent&) { setupHandlers_.StealthModeCBClick(); }
void TPelvorinform::DistributionEBChange(TComponent&) { setupHandlers_.DistributionEBChange(); }
void TPelvorinform::AddBtnClick(TComponent&) { setupHandlers_.AddBtnClick(); }
void TPelvorinform::DeleteBtnClick(TComponent&) { setupHandlers_.DeleteBtnClick(); }
void TPelvorinform::AddExeBtnClick(TComponent&) { setupHandlers_.AddExeBtnClick(); }
void TPelvorinform::DelExeBtnClick(TComponent&) { setupHandlers_.DelExeBtnClick(); }
void TPelvorinform::CloseBtnClick(TComponent&) { Close(); }

// ---- Grid popup menu --------------------------------------------------------------------------

std::vector<TBookmark> TPelvorinform::SelectedRows() const {
  return ResultsGrid1.Grid().SelectedRows().Rows();
}

void TPelvorinform::DeleteRecordMIClick(TComponent& /*sender*/) {
  ::DeleteRecordMIClick(DataModule1->resultsTbl, SelectedRows());
}
void TPelvorinform::DelallReferencesMIClick(TComponent& /*sender*/) { DeleteAllReferences(); }
void TPelvorinform::AddtoIgnoreListMIClick(TComponent& /*sender*/) { AddToIgnoreList(); }
void TPelvorinform::AddtoIgnoreDelMIClick(TComponent& /*sender*/) {
  ::AddtoIgnoreDelMIClick([this] { return AddToIgnoreList(); }, DataModule1->resultsTbl,
                          DataModule1->Query1, SelectedRows(), question_, mergeProgress_);
}
void TPelvorinform::CopyMIClick(TComponent& /*sender*/) {
  const std::optional<std::string> field = ResultsGrid1.Grid().SelectedField();
  ::CopyMIClick(field ? DataModule1->resultsTbl.FindField(*field) : nullptr, clipboard_);
}

void TPelvorinform::DeleteAllReferences() {
  ::DeleteAllReferences(DataModule1->resultsTbl, DataModule1->Query1, SelectedRows(), question_,
                        mergeProgress_);
}

// The entry goes through the Scan Setup page's own rule for new Ignore List entries, so that
// an entry the settings file cannot hold is refused the same way from both places.
bool TPelvorinform::AddToIgnoreList() {
  return setupHandlers_.AddToIgnoreList(DataModule1->resultsTblAppMaker.AsString(),
                                        DataModule1->resultsTblAppName.AsString());
}
