// The administration program's start-up: the application object, its title, the four objects
// created at start in their order, and the event loop until the main window closes.
#include "admin/forms/AboutBox.h"
#include "admin/forms/DataModule1.h"
#include "admin/forms/MergemessFm.h"
#include "admin/forms/Pelvorinform.h"
#include "admin/logic/app/ErrorBoxText.h"
#include "winlayer/gui/Application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  TApplication& application = Application();
  application.Initialize();
  application.Title = app::kApplicationTitle;
  application.ExceptionText = &app::ErrorBoxText;
  application.CreateForm(Pelvorinform);
  application.CreateForm(DataModule1);
  Pelvorinform->LinkDataModule();
  application.CreateForm(AboutBox);
  application.CreateForm(mergemessFm);
  application.Run();
  return 0;
}
