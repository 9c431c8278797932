/*
 * Recognises a C header of colour or grey pixels by its opening comment and turns it back into a
 * grid of set and blank cells. The text is consumed strictly front to back through one token
 * reader: directives, the pixel array, an optional mask array, an enum of constants, then
 * directives again and the end. Only after the whole text has parsed are the constants looked up
 * and compared with the arrays. The cell loop at the end indexes the arrays without bounds tests
 * of its own, so it relies on those comparisons having passed.
 */
#include "color_header_reader.h"

#include <cstdint>
#include <vector>

#include "bitmap_reader.h"
#include "c_names.h"
#include "c_tokens.h"
#include "platform_messages.h"
#include "reader_messages.h"
#include "text.h"

namespace glyphcast {
namespace {

// The layouts tried in turn against a header's opening comment. A layout absent here is not
// recognised, so ReadColorHeader refuses its headers before it takes a token.
constexpr ColorLayout kLayouts[] = {ColorLayout::kRgb565, ColorLayout::kRgb565BigEndian,
                                    ColorLayout::kGray4};

// The most elements an array is read with: two bytes for each of the most cells --decode draws.
constexpr std::size_t kMostElements = 2 * kMaxDecodedCells;

// Passes over the directives (the guard, the include, the hooks) up to the next other token.
Expected<void> SkipDirectives(CTokenReader& tokens) {
  for (;;) {
    auto token = tokens.Peek();
    if (!token) return std::move(token).error();
    // Peek leaves the token in place, so the caller still finds the first one that is no
    // directive. A # in the middle of a line ends the loop too.
    if (!token->Is("#") || !token->startsLine) return {};
    tokens.Drop();
    tokens.SkipLine();
  }
}

// One array: `static const TYPE NAME[] HOOKS... = { values };`, its type `type` and no value
// above `largest`.
struct Array {
  // A view rather than a copy, so the text behind the tokens must outlive the Array.
  std::string_view name;
  std::size_t nameOffset = 0;
  std::vector<std::uint16_t> values;
  // Where the list of values ended: a wrong count is reported here, as it is known only once the
  // list is complete.
  std::size_t closeOffset = 0;
};

Expected<Array> ReadArray(CTokenReader& tokens, std::string_view type, std::uint32_t largest) {
  Array array;
  if (auto word = tokens.Expect("static"); !word) return std::move(word).error();
  if (auto word = tokens.Expect("const"); !word) return std::move(word).error();
  if (auto word = tokens.Expect(type); !word) return std::move(word).error();
  auto name = tokens.ExpectIdentifier();
  if (!name) return std::move(name).error();
  array.name = name->text;
  array.nameOffset = name->offset;
  if (auto open = tokens.Expect("["); !open) return std::move(open).error();
  if (auto close = tokens.Expect("]"); !close) return std::move(close).error();
  // Takes any run of identifiers between the brackets and the equals sign, or none, and discards
  // them.
  for (;;) {
    auto equals = tokens.TakeIf("=");
    if (!equals) return std::move(equals).error();
    if (*equals) break;
    if (auto hook = tokens.ExpectIdentifier(); !hook) return std::move(hook).error();
  }
  if (auto brace = tokens.Expect("{"); !brace) return std::move(brace).error();
  auto close = tokens.TakeNumberList([&](const CToken& token) -> Expected<void> {
    if (token.value > largest) {
      return tokens.FaultAt(token.offset, ValueTooLargeText(token.text, largest));
    }
    // Tested before the push, so the vector never grows past kMostElements; the message counts the
    // value that did not fit.
    if (array.values.size() == kMostElements) {
      return tokens.FaultAt(token.offset, TooManyCellsText(array.values.size() + 1, 1));
    }
    // The test against `largest` comes first so that this cast drops no bits, which holds while
    // `largest` itself fits 16 bits.
    array.values.push_back(static_cast<std::uint16_t>(token.value));
    return {};
  });
  if (!close) return std::move(close).error();
  array.closeOffset = *close;
  if (auto semicolon = tokens.Expect(";"); !semicolon) return std::move(semicolon).error();
  return array;
}

// One NAME = value entry of the enum. The value keeps 64 bits so that the later checks compare an
// oversized number as it is, not one wrapped into range.
struct Constant {
  std::string_view name;
  std::uint64_t value;
  std::size_t offset;
};

}  // namespace

std::optional<ColorLayout> ColorHeaderLayout(std::string_view content) {
  for (const ColorLayout layout : kLayouts) {
    const std::string start = CHeaderCommentStart(ColorLayoutDescription(layout));
    // Content shorter than the comment gives a shorter view, which compares unequal.
    if (content.substr(0, start.size()) == start) return layout;
  }
  return std::nullopt;
}

Expected<Grid> ReadColorHeader(std::string_view content, std::string_view name) {
  // Turns a fault's offset into a line and column, so the code below passes offsets only.
  CTokenReader tokens(content, [&](std::size_t offset, const std::string& what) {
    const auto [line, column] = LineAndColumn(content, offset);
    return Failure(InvalidArgumentNumber(),
                   MalformedFileDescription(kCHeaderNoun, name, line, column, what));
  });
  const std::optional<ColorLayout> found = ColorHeaderLayout(content);
  if (!found) return tokens.FaultAt(0, ExpectedText(Expectation::kHeaderComment));
  const ColorLayout layout = *found;

  if (auto skipped = SkipDirectives(tokens); !skipped) return std::move(skipped).error();
  auto pixels = ReadArray(tokens, ColorElementType(layout), ColorElementLargest(layout));
  if (!pixels) return std::move(pixels).error();
  const std::string maskName = std::string(pixels->name) + "_mask";
  std::optional<Array> mask;
  // The next word decides: `static` opens a mask, and anything else has to be the enum.
  auto next = tokens.Peek();
  if (!next) return std::move(next).error();
  if (next->Is("static")) {
    auto read = ReadArray(tokens, "uint8_t", 0xFF);
    if (!read) return std::move(read).error();
    if (read->name != maskName) {
      return tokens.FaultAt(read->nameOffset, ExpectedWordText(maskName));
    }
    mask = std::move(*read);
  }

  // enum { NAME_width = W, ... };
  std::vector<Constant> constants;
  if (auto word = tokens.Expect("enum"); !word) return std::move(word).error();
  if (auto brace = tokens.Expect("{"); !brace) return std::move(brace).error();
  // A comma must be followed by another constant, so a trailing one is a fault. Names are not
  // judged here: an unknown one is kept but never looked up.
  for (;;) {
    auto constant = tokens.ExpectIdentifier();
    if (!constant) return std::move(constant).error();
    if (auto equals = tokens.Expect("="); !equals) return std::move(equals).error();
    auto value = tokens.ExpectNumber();
    if (!value) return std::move(value).error();
    constants.push_back({constant->text, value->value, constant->offset});
    auto comma = tokens.TakeIf(",");
    if (!comma) return std::move(comma).error();
    if (!*comma) break;
  }
  if (auto brace = tokens.Expect("}"); !brace) return std::move(brace).error();
  auto semicolon = tokens.Expect(";");
  if (!semicolon) return std::move(semicolon).error();
  if (auto skipped = SkipDirectives(tokens); !skipped) return std::move(skipped).error();
  if (auto end = tokens.Take(); !end) {
    return std::move(end).error();
  } else if (end->kind != CToken::Kind::kEnd) {
    return tokens.FaultAt(end->offset, TextAfterPictureText());
  }

  // Finds a constant by the pixel array's name plus a suffix, so an array `x` needs `x_width`, and
  // the order within the enum is free. The search runs on past a match to catch a second
  // definition. A missing constant has no place of its own and is reported at the enum's
  // semicolon.
  const auto constantOf = [&](std::string_view suffix) -> Expected<Constant> {
    std::string wanted(pixels->name);
    wanted += suffix;
    const Constant* defined = nullptr;
    for (const Constant& constant : constants) {
      if (constant.name != wanted) continue;
      // C refuses a constant defined twice: which one the reader took would be a guess.
      if (defined != nullptr) return tokens.FaultAt(constant.offset, ConstantAgainText(wanted));
      defined = &constant;
    }
    if (defined != nullptr) return *defined;
    return tokens.FaultAt(semicolon->offset, ExpectedWordText(wanted));
  };
  auto width = constantOf("_width");
  if (!width) return std::move(width).error();
  auto height = constantOf("_height");
  if (!height) return std::move(height).error();
  auto stride = constantOf("_stride");
  if (!stride) return std::move(stride).error();
  auto size = constantOf("_size");
  if (!size) return std::move(size).error();
  auto set = constantOf("_fg");
  if (!set) return std::move(set).error();
  auto blank = constantOf("_bg");
  if (!blank) return std::move(blank).error();
  // Runs before any product of width and height is formed, and the code below takes its sizes from
  // the checked result, not from the raw constants. A refusal is reported at the width even if the
  // height caused it.
  const auto checked = CheckDecodedSize(width->value, height->value);
  if (!checked) return tokens.FaultAt(width->offset, checked.error().description());
  const GridSize grid = *checked;
  // The stride counts array elements, not bytes: an RGB565 row of 3 pixels has stride 3.
  if (const std::size_t wanted = ColorStride(grid.width, layout); stride->value != wanted) {
    return tokens.FaultAt(stride->offset,
                          StrideMismatchText(stride->name, stride->value, wanted, false));
  }
  if (size->value != pixels->values.size()) {
    return tokens.FaultAt(size->offset,
                          ConstantMismatchText(size->name, size->value, pixels->values.size()));
  }
  // The declared size was compared with the array alone; this ties the array to the picture. An
  // RGB565 picture of 3x2 needs 6 values, so with a height of 3 the same array falls short of 9.
  if (const std::size_t wanted = ColorStride(grid.width, layout) * grid.height;
      pixels->values.size() != wanted) {
    return tokens.FaultAt(pixels->closeOffset,
                          ValueCountText(pixels->values.size(), grid.width, grid.height, wanted));
  }
  // The mask has a stride of its own. `mask` is tested before its values are touched, so a header
  // without one passes.
  if (const std::size_t wanted = MaskStride(grid.width) * grid.height;
      mask && mask->values.size() != wanted) {
    return tokens.FaultAt(mask->closeOffset,
                          ValueCountText(mask->values.size(), grid.width, grid.height, wanted));
  }
  // A colour is a pixel's value: a grey's 4 bits, or an RGB565 word.
  const std::uint32_t largestColor = layout == ColorLayout::kGray4 ? 0xF : 0xFFFF;
  // Has to precede the casts to 16 bits, where 0x10000 would turn into 0.
  for (const Constant* color : {&*set, &*blank}) {
    if (color->value > largestColor) {
      return tokens.FaultAt(color->offset, ValueTooLargeText(color->name, largestColor));
    }
  }
  const auto fg = static_cast<std::uint16_t>(set->value);
  const auto bg = static_cast<std::uint16_t>(blank->value);

  // Starts out blank, so a pixel that is masked out or not nearer to `fg` needs no write.
  Grid cells{grid.width, grid.height, std::vector<std::uint8_t>(grid.width * grid.height, 0)};
  const std::size_t maskStride = MaskStride(grid.width);
  for (std::size_t row = 0; row < grid.height; ++row) {
    for (std::size_t column = 0; column < grid.width; ++column) {
      // The leftmost pixel is the top bit, and a 1 bit keeps the pixel. Column 10 looks at byte 1
      // of its row with 0x80 >> 2 = 0x20.
      if (mask && (mask->values[row * maskStride + column / 8] & (0x80u >> (column % 8))) == 0) {
        continue;
      }
      const std::uint16_t value = ColorValueAt(pixels->values, grid.width, row, column, layout);
      // The comparison is strict, so if `fg` and `bg` are equal no cell is set.
      if (ColorDistance(value, fg, layout) < ColorDistance(value, bg, layout)) {
        cells.cells[row * grid.width + column] = 1;
      }
    }
  }
  return cells;
}

}  // namespace glyphcast
