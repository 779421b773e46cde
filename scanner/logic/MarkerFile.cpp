#include "scanner/logic/MarkerFile.h"

bool MarkerHoldsTag(FileSystem& files, const std::string& tag) {
  std::unique_ptr<TextInput> marker;
  if (files.OpenTextInput(kMarkerPath, marker) == 0) {
    const std::string firstLine = marker->ReadLine();
    marker->Close();
    if (firstLine == tag) return true;
  }
  auto rewritten = files.RewriteText(kMarkerPath);
  rewritten->WriteLine(tag);
  rewritten->Close();
  return false;
}
