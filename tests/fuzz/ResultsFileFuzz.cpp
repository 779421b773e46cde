// Fuzz target for the results file reader: arbitrary bytes are read record by record, as the
// merge reads a results file, while any byte remains. The reader must never read past the end,
// never allocate beyond the bytes that remain, and always make progress.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "common/MemoryStream.h"
#include "common/ResultsFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryStream stream(std::string(reinterpret_cast<const char*>(data), size));
  while (stream.Position() < stream.Size()) {
    const int64_t before = stream.Position();
    TResultsRec rec;
    const int32_t delivered = ReadResult(stream, rec);
    const int64_t consumed = stream.Position() - before;
    if (consumed <= 0 || delivered != consumed || stream.Position() > stream.Size()) std::abort();
    const size_t texts = rec.AppMaker.size() + rec.AppName.size() + rec.Version.size() +
                         rec.AppPath.size();
    if (texts > static_cast<size_t>(consumed)) std::abort();
  }
  return 0;
}
