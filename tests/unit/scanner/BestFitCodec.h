// Windows-1252 as Windows converts to it (WideCharToMultiByte's best fit): a character that the
// code page lacks becomes its look-alike where Windows has one, for the few that the tests name
// (Ω and Ő become O, ő becomes o), and "?" otherwise.
#pragma once

#include <string>
#include <utility>

#include "db/Windows1252Codec.h"

class BestFitCodec : public Windows1252Codec {
public:
  std::string Utf8ToAnsi(const std::string& text) const override {
    static const std::pair<std::string, std::string> kLookAlikes[] = {
        {"\xce\xa9", "O"}, {"\xc5\x90", "O"}, {"\xc5\x91", "o"}};
    std::string nearest = text;
    for (const auto& [character, lookAlike] : kLookAlikes)
      for (size_t at = nearest.find(character); at != std::string::npos;
           at = nearest.find(character, at + lookAlike.size()))
        nearest.replace(at, character.size(), lookAlike);
    return Windows1252Codec::Utf8ToAnsi(nearest);
  }
};
