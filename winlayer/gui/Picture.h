// Pictures drawn in code: a 16-colour bitmap of a given size, painted by a drawing routine
// with the 16 standard colours, and an icon made from such a picture.
#pragma once

#include <windows.h>

#include <functional>

#include "winlayer/gui/Handles.h"

// The 16 standard colours, in the usual order (black, dark red, ..., white).
COLORREF StandardColour(int index);

using PictureDrawing = std::function<void(HDC dc, int width, int height)>;

// A 4-bit (16-colour) device-independent bitmap painted by draw.
BitmapHandle MakePicture(int width, int height, const PictureDrawing& draw);
// An icon of the picture; pixels of the transparent colour are left out.
IconHandle MakeIcon(int size, COLORREF transparent, const PictureDrawing& draw);
