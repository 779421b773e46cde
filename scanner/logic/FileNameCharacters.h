// The characters a Windows file name cannot hold. The computer's name becomes the results
// file's name, and a name holding one of them would change what the path does: "..\" leads
// out of the results folder, "a:b" names a stream of the file a on NTFS.
#pragma once

#include <string>
#include <string_view>

// False when name holds \ / : * ? " < > | or a control character (1 to 31).
inline bool HoldsOnlyFileNameCharacters(const std::string& name) {
  for (const char c : name) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos)
      return false;
  }
  return true;
}
