// The main window "Veltrask Administrator": the Logged Results page (two tool bars, the legend,
// the results grid and its popup menu) and the Scan Setup page (the scanner's settings). Its
// handlers read the controls, call the administration logic and write the controls back.
#pragma once

#include <string>

#include "admin/forms/CommandAdapters.h"
#include "admin/forms/ResultsGrid.h"
#include "admin/forms/SetupControlAdapters.h"
#include "admin/logic/setup/ScanSetupHandlers.h"
#include "winlayer/gui/Bevel.h"
#include "winlayer/gui/Button.h"
#include "winlayer/gui/CheckBox.h"
#include "winlayer/gui/Edit.h"
#include "winlayer/gui/Form.h"
#include "winlayer/gui/Label.h"
#include "winlayer/gui/ListBox.h"
#include "winlayer/gui/PageControl.h"
#include "winlayer/gui/PopupMenu.h"
#include "winlayer/gui/StaticText.h"
#include "winlayer/gui/ToolBar.h"

class TPelvorinform : public TForm {
  // The legend's smaller font; declared first so that it outlives the label that uses it.
  TFont legendFont_{"MS Sans Serif", -10};

public:
  TPelvorinform();

  TDataSource DataSource1;
  TPageControl PageControl1;
  TTabSheet ResultsSheet;
  TResultsGrid ResultsGrid1;
  TToolBar ToolBar1;
  TSpeedButton EmptyTableBtn;
  TTabSheet setupSheet;
  TCheckBox UseIgnoreCB;
  TListBox IgnoreLB;
  TStaticText StaticText1;
  TCheckBox ScanForExeCB;
  TLabel Makerlbl;
  TEdit MakerEB;
  TLabel AppLbl;
  TEdit ApplicationEB;
  TButton AddBtn;
  TButton DeleteBtn;
  TLabel Label3;
  TListBox ExeNamesLB;
  TBevel Bevel1;
  TEdit ExeNameEB;
  TLabel ExeNameLbl;
  TButton AddExeBtn;
  TButton DelExeBtn;
  TCheckBox StealthModeCB;
  TEdit DistributionEB;
  TLabel Label1;
  TSpeedButton CSVBtn;
  TButton CloseBtn;
  TToolBar ToolBar2;
  TLabel Label4;
  TSpeedButton AboutBtn;
  TPopupMenu GridRightClickMnu;
  TMenuItem DeleteRecordMI;
  TMenuItem DelallReferencesMI;
  TMenuItem AddtoIgnoreListMI;
  TMenuItem AddtoIgnoreDelMI;
  TMenuItem Noname;
  TMenuItem CopyMI;
  TBevel Bevel2;

  std::string BaseDir;
  setup::ChangeFlags Changed;  // IgnoreChanged, SwitchesChanged, ExeNamesChanged

  // Events of the window.
  void FormCreate(TComponent& sender);
  void FormShow(TComponent& sender);
  void FormResize(TComponent& sender);
  void FormClose(TComponent& sender, TCloseAction& action);
  void FormEndSession(TComponent& sender);
  // Tool bar.
  void EmptyTableBtnClick(TComponent& sender);
  void CSVBtnClick(TComponent& sender);
  void AboutBtnClick(TComponent& sender);
  void ResultsGrid1TitleClick(int column);
  // Scan Setup page.
  void UseIgnoreCBClick(TComponent& sender);
  void ScanForExeCBClick(TComponent& sender);
  void StealthModeCBClick(TComponent& sender);
  void DistributionEBChange(TComponent& sender);
  void AddBtnClick(TComponent& sender);
  void DeleteBtnClick(TComponent& sender);
  void AddExeBtnClick(TComponent& sender);
  void DelExeBtnClick(TComponent& sender);
  void CloseBtnClick(TComponent& sender);
  // Grid popup menu.
  void DeleteRecordMIClick(TComponent& sender);
  void DelallReferencesMIClick(TComponent& sender);
  void AddtoIgnoreListMIClick(TComponent& sender);
  void AddtoIgnoreDelMIClick(TComponent& sender);
  void CopyMIClick(TComponent& sender);

  void DeleteAllReferences();
  // Whether the entry was added (not refused).
  bool AddToIgnoreList();

  // Completes the link of DataSource1 to the data module's table (the data module is made
  // after the main window).
  void LinkDataModule();

private:
  void BindEvents();
  TControl& SetupControl(int which);

  std::vector<TBookmark> SelectedRows() const;

  IconHandle icon_;
  MergemessWindow mergeProgress_;
  MessageBoxQuestion question_;
  WindowClipboard clipboard_{Handle()};
  ListBoxAdapter ignoreList_{IgnoreLB};
  ListBoxAdapter exeNamesList_{ExeNamesLB};
  CheckBoxAdapter useIgnore_{UseIgnoreCB};
  CheckBoxAdapter scanForExe_{ScanForExeCB};
  CheckBoxAdapter stealthMode_{StealthModeCB};
  EditAdapter distribution_{DistributionEB};
  EditAdapter maker_{MakerEB};
  EditAdapter application_{ApplicationEB};
  EditAdapter exeName_{ExeNameEB};
  setup::ScanSetupControls setupControls_{ignoreList_,   useIgnore_, scanForExe_,
                                          stealthMode_,  distribution_, exeNamesList_,
                                          maker_,        application_,  exeName_};
  setup::ScanSetupHandlers setupHandlers_;
};

extern TPelvorinform* Pelvorinform;
