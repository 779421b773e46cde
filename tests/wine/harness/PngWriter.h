// A minimal PNG encoder for screenshots: 8-bit RGB, the image data in stored (uncompressed)
// deflate blocks, so it needs no compression library. The files are large but exact.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wt {

// rgb holds width * height pixels, three bytes each, rows top to bottom.
std::string EncodePng(int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace wt
