// ProgramServices: made on first use, alive until the program ends.
#include "admin/forms/ProgramServices.h"

Win32FileSystem& TheFileSystem() {
  static Win32FileSystem fileSystem;
  return fileSystem;
}

ProfileFunctions& TheProfileStore() {
  static ProfileFunctions store;
  return store;
}
