// The about box: a modeless dialog that the About button shows and its OK button (or its close
// button) hides again; it keeps its state between showings.
#pragma once

#include "winlayer/gui/Button.h"
#include "winlayer/gui/Form.h"
#include "winlayer/gui/Image.h"
#include "winlayer/gui/Label.h"
#include "winlayer/gui/Panel.h"

class TAboutBox : public TForm {
public:
  TAboutBox();

  TPanel Panel1;
  TImage ProgramIcon;
  TLabel ProductName;
  TLabel Version;
  TLabel Copyright;
  TLabel Label1;
  TLabel Label2;
  TButton OKButton;

  void OKButtonClick(TComponent& sender);
};

extern TAboutBox* AboutBox;
