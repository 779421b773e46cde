// The native code page codec: every byte survives a round trip; foreign characters become "?".
#include "db/Windows1252Codec.h"

#include <gtest/gtest.h>

TEST(Windows1252Codec, EveryByteRoundTrips) {
  Windows1252Codec codec;
  std::string all;
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(codec.Utf8ToAnsi(codec.AnsiToUtf8(all)), all);
  EXPECT_EQ(codec.AnsiToUtf8("\x80\xE9"), "\xE2\x82\xAC\xC3\xA9");
}

TEST(Windows1252Codec, UnmappableAndMalformedBecomeQuestionMarks) {
  Windows1252Codec codec;
  EXPECT_EQ(codec.Utf8ToAnsi("a\xE4\xB8\xAD" "b"), "a?b");  // a CJK character
  EXPECT_EQ(codec.Utf8ToAnsi("\xC3"), "?");                  // cut short
  EXPECT_EQ(codec.Utf8ToAnsi("\xFF" "x"), "?x");
}
