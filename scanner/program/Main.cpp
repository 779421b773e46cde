// veltrask.exe: the scanner. It reads no command line and ends by itself.
#include <windows.h>

#include "scanner/program/StartUp.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return RunVeltrask(); }
