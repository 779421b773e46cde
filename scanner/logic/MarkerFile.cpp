/*
 * Reads and rewrites the marker's first line through the FileSystem port; reading only compares
 * it, and rewriting replaces all the marker held.
 */
#include "scanner/logic/MarkerFile.h"

bool MarkerHoldsTag(FileSystem& files, const std::string& tag) {
  std::unique_ptr<TextInput> marker;
  if (files.OpenTextInput(kMarkerPath, marker) != 0) return false;
  const std::string firstLine = marker->ReadLine();
  marker->Close();
  return firstLine == tag;
}

void MarkTag(FileSystem& files, const std::string& tag) {
  auto marker = files.RewriteText(kMarkerPath);
  marker->WriteLine(tag);
  marker->Close();
}
