// The merge progress window "Pleast Wait.": two labels that the merge and the delete-all
// command set and repaint at once (Update), since no events are processed while they run.
#pragma once

#include "winlayer/gui/Form.h"
#include "winlayer/gui/Label.h"

class TmergemessFm : public TForm {
public:
  TmergemessFm();

  TLabel Label1;
  TLabel FilenameLbl;
};

extern TmergemessFm* mergemessFm;
