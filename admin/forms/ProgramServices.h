// The system services the administration program's handlers use: the file system and the
// profile functions over Win32. One of each for the whole run.
#pragma once

#include "winlayer/system/ProfileFunctions.h"
#include "winlayer/system/Win32FileSystem.h"

Win32FileSystem& TheFileSystem();
ProfileFunctions& TheProfileStore();
