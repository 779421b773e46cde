// The administration program's own pictures, drawn in code in the 16 standard colours: the main
// window's icon, the three tool buttons' pictures and the about box's picture.
#pragma once

#include "winlayer/gui/Handles.h"

IconHandle MainWindowIcon();             // 32 by 32
BitmapHandle EmptyTablePicture();        // 24 by 22
BitmapHandle CsvOutputPicture();         // 16 by 16
BitmapHandle AboutPicture();             // 16 by 16
BitmapHandle ProgramPicture();           // 64 by 64, for the about box
