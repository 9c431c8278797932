/*
 * Reads a picture of one bit a pixel into a grid of cells, either from a C source or from a binary
 * image file. The source is taken token by token: first the byte array, then one or two
 * descriptors whose fields go into a map, and then each descriptor is checked against the array
 * and against the one before it. The binary form has its numbers at fixed offsets and is checked
 * directly. Both end in CellsOfRows, which checks nothing itself, so size, stride and byte count
 * have to be settled before it is called. In the indexed form the palette is stepped over and a
 * cell is the bare pixel bit.
 */
#include "lvgl_image_reader.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "bitmap_reader.h"
#include "c_names.h"
#include "c_tokens.h"
#include "lvgl_format.h"
#include "platform_messages.h"
#include "reader_messages.h"

namespace glyphcast {
namespace {

// Passes over the directives (the includes, the hooks, the version's #if) up to the next other
// token.
Expected<void> SkipDirectives(CTokenReader& tokens) {
  // Only the directive's own line is dropped, not the code that a condition guards. Both branches
  // of an #if therefore come through, which is how two descriptors can be read from one source.
  for (;;) {
    auto token = tokens.Peek();
    if (!token) return std::move(token).error();
    if (!token->Is("#") || !token->startsLine) return {};
    tokens.Drop();
    tokens.SkipLine();
  }
}

// A descriptor's fields by their paths ("header.w"), each the token of its value.
using Fields = std::map<std::string, CToken>;

// Takes a designated initializer list, its '{' taken before, up to and with its '}': each
// `.name = value` or `.name.name = value`, a value a number, a name or a list of its own.
Expected<void> TakeFields(CTokenReader& tokens, const std::string& path, Fields& fields,
                          int depth = 0) {
  // Each round looks for the '}' first, so an empty list is accepted, and so is a comma before the
  // closing brace.
  for (;;) {
    auto close = tokens.TakeIf("}");
    if (!close) return std::move(close).error();
    if (*close) return {};
    auto dot = tokens.Expect(".");
    if (!dot) return std::move(dot).error();
    // For `.header.w = 16`, `field` grows from header to header. and then header.w. The form
    // `.header = { .w = 16 }` gets there through the inner call, whose path is already header.
    // with its dot, so both spellings end at one key.
    std::string field = path;
    for (;;) {
      auto word = tokens.ExpectIdentifier();
      if (!word) return std::move(word).error();
      field += word->text;
      auto more = tokens.TakeIf(".");
      if (!more) return std::move(more).error();
      if (!*more) break;
      field += '.';
    }
    if (auto equals = tokens.Expect("="); !equals) return std::move(equals).error();
    auto value = tokens.Take();
    if (!value) return std::move(value).error();
    // A header's list within the descriptor's, and no deeper.
    if (value->Is("{") && depth == 0) {
      // The inner call takes its own '}' and runs at depth 1, where another '{' falls through to
      // the fault below. The recursion thus stops at two levels whatever the text holds.
      if (auto inner = TakeFields(tokens, field + ".", fields, 1); !inner) {
        return std::move(inner).error();
      }
    } else if (value->kind == CToken::Kind::kNumber || value->kind == CToken::Kind::kIdentifier) {
      // emplace leaves an entry that is already there, so a field given twice is reported instead
      // of one value quietly winning, even if the two are spelled in different forms.
      if (!fields.emplace(field, *value).second) {
        return tokens.FaultAt(value->offset, FieldAgainText(field));
      }
    } else {
      return tokens.FaultAt(value->offset, ExpectedText(Expectation::kNumber));
    }
    auto comma = tokens.TakeIf(",");
    if (!comma) return std::move(comma).error();
    if (!*comma) {
      auto end = tokens.Expect("}");
      if (!end) return std::move(end).error();
      return {};
    }
  }
}

// The pixels of `rows` (`stride` bytes a row, the leftmost pixel in bit 7) as cells.
Grid CellsOfRows(const std::uint8_t* rows, std::size_t stride, GridSize size) {
  // The caller must see to it that `rows` holds stride * height bytes and that the stride covers
  // the width.
  Grid grid{size.width, size.height, std::vector<std::uint8_t>(size.width * size.height)};
  for (std::size_t row = 0; row < size.height; ++row) {
    for (std::size_t column = 0; column < size.width; ++column) {
      // Column 10 lies in byte 1 of its row, at bit 7 - 2 = 5. Spare bits and bytes at a row's end
      // are not read, since `column` stops at the width while the next row starts a whole stride
      // further on.
      const std::uint8_t byte = rows[row * stride + column / 8];
      grid.cells[row * size.width + column] = (byte >> (7 - column % 8)) & 1;
    }
  }
  return grid;
}

}  // namespace

bool IsLvglImageSource(std::string_view content) {
  return content.starts_with(CHeaderCommentStart(kLvglImageDescription));
}

Expected<Grid> ReadLvglImageSource(std::string_view content, std::string_view name) {
  CTokenReader tokens(content, [&](std::size_t offset, const std::string& what) {
    const auto [line, column] = LineAndColumn(content, offset);
    return Failure(InvalidArgumentNumber(),
                   MalformedFileDescription(kLvglImageSourceNoun, name, line, column, what));
  });
  if (!IsLvglImageSource(content)) {
    return tokens.FaultAt(0, ExpectedText(Expectation::kHeaderComment));
  }

  // static const ATTRIBUTES... uint8_t NAME_map[] = { values };
  if (auto skipped = SkipDirectives(tokens); !skipped) return std::move(skipped).error();
  if (auto word = tokens.Expect("static"); !word) return std::move(word).error();
  std::string_view map;
  // The name is the identifier just before the '['. It is kept because the data field of each
  // descriptor must repeat it.
  for (;;) {
    auto word = tokens.ExpectIdentifier();
    if (!word) return std::move(word).error();
    map = word->text;
    auto open = tokens.TakeIf("[");
    if (!open) return std::move(open).error();
    if (*open) break;
  }
  if (auto close = tokens.Expect("]"); !close) return std::move(close).error();
  if (auto equals = tokens.Expect("="); !equals) return std::move(equals).error();
  if (auto brace = tokens.Expect("{"); !brace) return std::move(brace).error();
  std::vector<std::uint8_t> data;
  // Room for the palette and the largest picture that --decode draws, whatever its stride.
  const std::size_t most = kLvglPaletteSize + kMaxDecodedCells;
  auto closed = tokens.TakeNumberList([&](const CToken& token) -> Expected<void> {
    // Values above a byte are refused before the cast below could cut them down.
    if (token.value > 0xff)
      return tokens.FaultAt(token.offset, ValueTooLargeText(token.text, 0xff));
    if (data.size() == most) return tokens.FaultAt(token.offset, TooManyCellsText(most + 1, 1));
    data.push_back(static_cast<std::uint8_t>(token.value));
    return {};
  });
  if (!closed) return std::move(closed).error();
  const std::size_t dataEnd = *closed;
  if (auto semicolon = tokens.Expect(";"); !semicolon) return std::move(semicolon).error();

  // const lv_image_dsc_t NAME = { ... }; and, under #else, LVGL 8's lv_img_dsc_t.
  struct Descriptor {
    // Whether the type is lv_image_dsc_t. It selects the names of the colour formats and turns on
    // the checks of magic, stride and flags.
    bool nine;
    Fields fields;
    // Where the type's name stands, which is the place reported for a field that is missing.
    std::size_t offset;
  };
  std::vector<Descriptor> descriptors;
  for (;;) {
    if (auto skipped = SkipDirectives(tokens); !skipped) return std::move(skipped).error();
    auto next = tokens.Peek();
    if (!next) return std::move(next).error();
    // The end is looked for before the count, so a source of two descriptors finishes here and
    // only something after the second is a fault.
    if (next->kind == CToken::Kind::kEnd) break;
    if (descriptors.size() == 2) return tokens.FaultAt(next->offset, TextAfterPictureText());
    if (auto word = tokens.Expect("const"); !word) return std::move(word).error();
    auto type = tokens.ExpectIdentifier();
    if (!type) return std::move(type).error();
    if (!type->Is("lv_image_dsc_t") && !type->Is("lv_img_dsc_t")) {
      return tokens.FaultAt(type->offset, ExpectedWordText("lv_image_dsc_t"));
    }
    // The descriptor's own name is required but neither kept nor compared with the array's.
    if (auto word = tokens.ExpectIdentifier(); !word) return std::move(word).error();
    if (auto equals = tokens.Expect("="); !equals) return std::move(equals).error();
    if (auto brace = tokens.Expect("{"); !brace) return std::move(brace).error();
    Descriptor descriptor{type->Is("lv_image_dsc_t"), {}, type->offset};
    if (auto taken = TakeFields(tokens, "", descriptor.fields); !taken) {
      return std::move(taken).error();
    }
    if (auto semicolon = tokens.Expect(";"); !semicolon) return std::move(semicolon).error();
    descriptors.push_back(std::move(descriptor));
  }
  // With no descriptor there is no token to point at, so the fault goes to the end of the content.
  // The test for empty must come before front().
  if (descriptors.empty() || !descriptors.front().nine) {
    return tokens.FaultAt(descriptors.empty() ? content.size() : descriptors.front().offset,
                          ExpectedWordText("lv_image_dsc_t"));
  }

  // What the first descriptor says is what the data must hold; LVGL 8's says the same.
  std::optional<bool> indexed;
  // Like `indexed`, this is empty until the first descriptor sets it; the next descriptor is then
  // held to both.
  std::optional<GridSize> size;
  for (const Descriptor& descriptor : descriptors) {
    // The lookups `number` and `word` build on this one. A missing field is reported at the
    // descriptor's type, a wrong one at its own value.
    const auto field = [&](const std::string& path) -> Expected<CToken> {
      const auto found = descriptor.fields.find(path);
      if (found == descriptor.fields.end()) {
        return tokens.FaultAt(descriptor.offset, MissingFieldText(path));
      }
      return found->second;
    };
    const auto number = [&](const std::string& path) -> Expected<CToken> {
      auto token = field(path);
      if (token && token->kind != CToken::Kind::kNumber) {
        return tokens.FaultAt(token->offset, ExpectedText(Expectation::kNumber));
      }
      return token;
    };
    const auto word = [&](const std::string& path, std::string_view wanted) -> Expected<void> {
      auto token = field(path);
      if (!token) return std::move(token).error();
      if (!token->Is(wanted)) return tokens.FaultAt(token->offset, ExpectedWordText(wanted));
      return {};
    };
    const char* const alpha = descriptor.nine ? "LV_COLOR_FORMAT_A1" : "LV_IMG_CF_ALPHA_1BIT";
    const char* const index = descriptor.nine ? "LV_COLOR_FORMAT_I1" : "LV_IMG_CF_INDEXED_1BIT";
    auto format = field("header.cf");
    if (!format) return std::move(format).error();
    if (!format->Is(alpha) && !format->Is(index)) {
      return tokens.FaultAt(format->offset, ExpectedWordText(alpha));
    }
    // Nothing is compared on the first pass. After it the other format is refused, because both
    // descriptors describe the same array and only one of the formats has a palette in front of
    // the rows.
    if (indexed && *indexed != format->Is(index)) {
      return tokens.FaultAt(format->offset, ExpectedWordText(*indexed ? index : alpha));
    }
    indexed = format->Is(index);
    auto width = number("header.w");
    if (!width) return std::move(width).error();
    auto height = number("header.h");
    if (!height) return std::move(height).error();
    // Zero is dealt with before CheckDecodedSize so that the fault can name the side; where both
    // are zero the width is reported.
    if (width->value == 0 || height->value == 0) {
      const bool noWidth = width->value == 0;
      return tokens.FaultAt(noWidth ? width->offset : height->offset,
                            NoSideText(noWidth ? Side::kWidth : Side::kHeight));
    }
    const auto checked = CheckDecodedSize(width->value, height->value);
    if (!checked) return tokens.FaultAt(width->offset, checked.error().description());
    // Width and height are compared one by one, since 8x4 and 4x8 hold equally many pixels but lay
    // them out differently.
    if (size && (size->width != checked->width || size->height != checked->height)) {
      return tokens.FaultAt(width->offset, FieldMismatchText("header.w", std::string(width->text),
                                                             std::to_string(size->width) + "x" +
                                                                 std::to_string(size->height)));
    }
    size = *checked;
    // Rows are padded to whole bytes: a width of 16 gives 2, a width of 17 gives 3.
    const std::size_t stride = (size->width + 7) / 8;
    if (descriptor.nine) {
      if (auto magic = word("header.magic", "LV_IMAGE_HEADER_MAGIC"); !magic) {
        return std::move(magic).error();
      }
      auto given = number("header.stride");
      if (!given) return std::move(given).error();
      if (given->value != stride) {
        return tokens.FaultAt(given->offset,
                              StrideMismatchText(".header.stride", given->value, stride, false));
      }
      // The field must be present as well as zero; leaving it out fails like any other missing
      // field.
      if (auto flags = number("header.flags"); !flags) {
        return std::move(flags).error();
      } else if (flags->value != 0) {
        return tokens.FaultAt(flags->offset, FieldMismatchText("header.flags", flags->text, "0"));
      }
    }
    if (auto pointer = word("data", std::string(map)); !pointer) return std::move(pointer).error();
    auto dataSize = number("data_size");
    if (!dataSize) return std::move(dataSize).error();
    if (dataSize->value != data.size()) {
      return tokens.FaultAt(dataSize->offset,
                            ConstantMismatchText(".data_size", dataSize->value, data.size()));
    }
    // A picture of 17 by 4 needs 3 * 4 = 12 bytes, and the indexed form needs the palette on top.
    // This count is what keeps CellsOfRows within the data.
    const std::size_t expected = (*indexed ? kLvglPaletteSize : 0) + stride * size->height;
    if (data.size() != expected) {
      return tokens.FaultAt(dataEnd,
                            ValueCountText(data.size(), size->width, size->height, expected));
    }
  }
  // An empty list of descriptors was refused above, so the loop has run and both optionals are
  // set.
  const std::size_t palette = *indexed ? kLvglPaletteSize : 0;
  return CellsOfRows(data.data() + palette, (size->width + 7) / 8, *size);
}

// The size is tested first so that neither byte is read past the end. Two bytes decide only which
// reader fits; the rest of the header is left to ReadLvglImageFile.
bool IsLvglImageFile(std::string_view content) {
  return content.size() >= 2 && static_cast<unsigned char>(content[0]) == kLvglMagic &&
         (static_cast<unsigned char>(content[1]) == kLvglFormatA1 ||
          static_cast<unsigned char>(content[1]) == kLvglFormatI1);
}

Expected<Grid> ReadLvglImageFile(std::string_view content, std::string_view name) {
  const auto broken = [&](const std::string& what) {
    return Failure(InvalidArgumentNumber(), BrokenFileDescription(kLvglImageFileNoun, name, what));
  };
  // Has to come first, since `byte` and `word` index the content without a check of their own.
  if (content.size() < kLvglFileHeaderSize) return broken(LvglFileShortText(content.size()));
  const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(content[at]); };
  // The low byte comes first: 0x2C 0x01 gives 44 + 256 = 300.
  const auto word = [&](std::size_t at) -> std::size_t { return byte(at) | byte(at + 1) << 8; };
  const unsigned format = byte(1);
  if (byte(0) != kLvglMagic || (format != kLvglFormatA1 && format != kLvglFormatI1)) {
    return broken(LvglFileFormatText(format));
  }
  // Compressed data is no rows; the other flags (premultiplied, the user's) change nothing of
  // 1 bit a pixel.
  constexpr std::size_t kCompressed = 0x0008;
  // Only this bit is looked at: flags of 0x0009 are refused, 0x0001 pass.
  if ((word(2) & kCompressed) != 0)
    return broken(LvglFileFlagsText(static_cast<unsigned>(word(2))));
  const std::size_t width = word(4), height = word(6), stride = word(8);
  // An image of no pixel is none that LVGL draws, nor a drawing.
  if (width == 0 || height == 0) {
    return broken(NoSideText(width == 0 ? Side::kWidth : Side::kHeight));
  }
  const auto checked = CheckDecodedSize(width, height);
  if (!checked) return broken(checked.error().description());
  // A longer stride is accepted here, unlike in the C source, because the rows are stepped through
  // by the stride given: 10 pixels need 2 bytes, and 4 will do. A shorter one would make a row run
  // into the next.
  if (stride < (width + 7) / 8) return broken(LvglFileStrideText(stride, width));
  const std::size_t palette = format == kLvglFormatI1 ? kLvglPaletteSize : 0;
  const std::size_t expected = kLvglFileHeaderSize + palette + stride * height;
  // The file must end with its last row. A shorter one would have CellsOfRows read past the
  // content, and a longer one is refused as well.
  if (content.size() != expected) {
    return broken(LvglFileSizeText(content.size(), width, height, expected));
  }
  return CellsOfRows(
      reinterpret_cast<const std::uint8_t*>(content.data()) + kLvglFileHeaderSize + palette, stride,
      *checked);
}

}  // namespace glyphcast
