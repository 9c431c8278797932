// Where the build has no libpng (the Windows programs, cross-built with no libpng for
// mingw-w64), a PNG is refused with a message that says so.
#include "messages.h"
#include "picture.h"

namespace glyphcast {

Expected<std::string> PngOf(const Raster&, std::string_view name) {
  return Failure(InvalidArgumentNumber(), PngFailureDescription(name, NoPngWriterText()));
}

}  // namespace glyphcast
