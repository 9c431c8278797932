#include "writer_messages.h"

#include "messages.h"

namespace glyphcast {

std::string PictureSizeDescription(std::string_view name, std::size_t width, std::size_t height,
                                   std::size_t largest) {
  std::string text = "The picture of ";
  text += Quoted(name);
  text += " would be ";
  text += SizeText(width, height);
  text += " pixels; it must have pixels and at most ";
  text += std::to_string(largest);
  text += " a side";
  return text;
}

}  // namespace glyphcast
