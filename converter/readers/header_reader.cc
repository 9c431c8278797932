/*
 * Parses the text of a C header back into the codes or the bitmap cells that its array holds. The
 * opening comment is tested first, then the array's values are gathered, then the enum's
 * constants, and only once the text has ended are values and constants compared. Because the
 * constants follow the values, the offsets of the last value and of the closing brace are kept for
 * faults that show up later. Whether a layout is given decides the largest value, the bound on
 * their number and which constants must be there. Faults are raised at byte offsets, which one
 * callback turns into a line and column.
 */
#include "header_reader.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "bitmap_layout.h"
#include "bitmap_reader.h"
#include "c_names.h"
#include "c_tokens.h"
#include "code_list_reader.h"
#include "platform_messages.h"
#include "reader_messages.h"
#include "text.h"

namespace glyphcast {
namespace {

// substr clamps to the text's end, so a text shorter than `start` compares unequal instead of
// failing.
bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// Passes over the directives (the guard, the include, the hooks) up to the next other token.
Expected<void> SkipDirectives(CTokenReader& tokens) {
  // A token is only peeked at until it proves to be a '#' that starts its line, so the first token
  // of other code is still there for the caller to take.
  for (;;) {
    auto token = tokens.Peek();
    if (!token) return std::move(token).error();
    if (!token->Is("#") || !token->startsLine) return {};
    tokens.Drop();
    tokens.SkipLine();
  }
}

// `name` owns no characters, and `offset` is where the name stands, for faults about the constant.
struct Constant {
  std::string_view name;
  std::uint64_t value;
  std::size_t offset;
};

}  // namespace

// The expected opening is built from one description, so this answers for one kind of header at a
// time: a caller that does not know the layout has to ask for each.
bool IsConverterHeader(std::string_view content, std::optional<BitmapLayout> layout) {
  return StartsWith(
      content, CHeaderCommentStart(layout ? BitmapLayoutDescription(*layout) : kCodesDescription));
}

Expected<Decoded> ReadConverterHeader(std::string_view content, std::string_view name,
                                      std::optional<BitmapLayout> layout) {
  CTokenReader tokens(content, [&](std::size_t offset, const std::string& what) {
    const auto [line, column] = LineAndColumn(content, offset);
    return Failure(InvalidArgumentNumber(),
                   MalformedFileDescription(kCHeaderNoun, name, line, column, what));
  });
  if (!IsConverterHeader(content, layout)) {
    return tokens.FaultAt(0, ExpectedText(Expectation::kHeaderComment));
  }

  // static const uint8_t NAME[] HOOKS... = { values };
  if (auto skipped = SkipDirectives(tokens); !skipped) return std::move(skipped).error();
  if (auto word = tokens.Expect("static"); !word) return std::move(word).error();
  std::string_view identifier;
  // The words before the name are identifiers like the name itself, and only the '[' after it
  // tells it apart, so each word replaces the last. For `const uint8_t icon[]`, `identifier` is
  // const, then uint8_t, then icon.
  for (;;) {
    auto word = tokens.ExpectIdentifier();
    if (!word) return std::move(word).error();
    identifier = word->text;
    auto open = tokens.TakeIf("[");
    if (!open) return std::move(open).error();
    if (*open) break;
  }
  if (auto close = tokens.Expect("]"); !close) return std::move(close).error();
  for (;;) {
    auto equals = tokens.TakeIf("=");
    if (!equals) return std::move(equals).error();
    if (*equals) break;
    if (auto hook = tokens.ExpectIdentifier(); !hook) return std::move(hook).error();
  }
  if (auto brace = tokens.Expect("{"); !brace) return std::move(brace).error();
  // The byte count that the picture needs is not known until the enum is read, so until then only
  // this bound limits how far `values` grows.
  const std::uint64_t largest = layout ? 0xff : 3;
  const std::size_t most = layout ? kMaxDecodedCells : kMaxLength;
  std::vector<std::uint8_t> values;
  std::size_t lastOffset = 0;
  auto close = tokens.TakeNumberList([&](const CToken& token) -> Expected<void> {
    // Tested before the cast below narrows the value to a byte, where 256 would turn into 0.
    if (token.value > largest) {
      return tokens.FaultAt(token.offset, layout ? ValueTooLargeText(token.text, largest)
                                                 : CodeListFaultText(CodeListFault::kCode));
    }
    // Tested before the push, so exactly `most` values are taken and the next is refused where it
    // stands.
    if (values.size() == most) {
      return tokens.FaultAt(token.offset, layout ? TooManyCellsText(values.size() + 1, 1)
                                                 : CodeListFaultText(CodeListFault::kTooManyCodes));
    }
    values.push_back(static_cast<std::uint8_t>(token.value));
    lastOffset = token.offset;
    return {};
  });
  if (!close) return std::move(close).error();
  const std::size_t closeOffset = *close;
  if (auto semicolon = tokens.Expect(";"); !semicolon) return std::move(semicolon).error();

  // enum { NAME_width = W, ... };
  std::vector<Constant> constants;
  if (auto word = tokens.Expect("enum"); !word) return std::move(word).error();
  if (auto brace = tokens.Expect("{"); !brace) return std::move(brace).error();
  // The enum needs at least one constant, and a comma must be followed by another, so a comma
  // before the '}' is a fault.
  do {
    auto constant = tokens.ExpectIdentifier();
    if (!constant) return std::move(constant).error();
    if (auto equals = tokens.Expect("="); !equals) return std::move(equals).error();
    auto value = tokens.ExpectNumber();
    if (!value) return std::move(value).error();
    constants.push_back({constant->text, value->value, constant->offset});
    auto comma = tokens.TakeIf(",");
    if (!comma) return std::move(comma).error();
    if (!*comma) break;
  } while (true);
  if (auto brace = tokens.Expect("}"); !brace) return std::move(brace).error();
  auto semicolon = tokens.Expect(";");
  if (!semicolon) return std::move(semicolon).error();
  if (auto skipped = SkipDirectives(tokens); !skipped) return std::move(skipped).error();
  if (auto end = tokens.Take(); !end) {
    return std::move(end).error();
  } else if (end->kind != CToken::Kind::kEnd) {
    return tokens.FaultAt(end->offset, TextAfterPictureText());
  }

  // The constant `suffix` of the array, which the header must define.
  const auto constantOf = [&](std::string_view suffix) -> Expected<Constant> {
    // For the array icon and the suffix _width this looks for icon_width. The first match counts,
    // constants that are not asked for are ignored, and a missing one is reported at the enum's
    // closing semicolon.
    std::string wanted(identifier);
    wanted += suffix;
    for (const Constant& constant : constants) {
      if (constant.name == wanted) return constant;
    }
    return tokens.FaultAt(semicolon->offset, ExpectedWordText(wanted));
  };

  if (!layout) {
    auto length = constantOf("_length");
    if (!length) return std::move(length).error();
    if (length->value != values.size()) {
      return tokens.FaultAt(length->offset,
                            ConstantMismatchText(length->name, length->value, values.size()));
    }
    // Must come before back(), which needs at least one value.
    if (values.empty()) return tokens.FaultAt(closeOffset, CodeListFaultText(CodeListFault::kCode));
    if (values.back() != 3) {
      return tokens.FaultAt(lastOffset, CodeListFaultText(CodeListFault::kLastCodeNotThree));
    }
    return Decoded(std::move(values));
  }
  auto width = constantOf("_width");
  if (!width) return std::move(width).error();
  auto height = constantOf("_height");
  if (!height) return std::move(height).error();
  auto size = constantOf("_size");
  if (!size) return std::move(size).error();
  // The sides are bounded here before any byte count is worked out from them.
  const auto checked = CheckDecodedSize(width->value, height->value);
  if (!checked) return tokens.FaultAt(width->offset, checked.error().description());
  const GridSize grid = *checked;
  const std::size_t expected = BitmapByteCount(grid, *layout);
  // First the header's count against its own values, then the values against what the layout needs
  // for these sides: a header can agree with itself and still hold the wrong number of bytes.
  if (size->value != values.size()) {
    return tokens.FaultAt(size->offset,
                          ConstantMismatchText(size->name, size->value, values.size()));
  }
  if (values.size() != expected) {
    return tokens.FaultAt(closeOffset,
                          ValueCountText(values.size(), grid.width, grid.height, expected));
  }
  // Headers before the stride was written have none; one that is there must agree.
  if (auto stride = constantOf("_stride")) {
    if (const std::size_t wanted = BitmapStride(grid, *layout); stride->value != wanted) {
      return tokens.FaultAt(stride->offset, StrideMismatchText(stride->name, stride->value, wanted,
                                                               InPages(*layout)));
    }
  }
  return Decoded(GridOfBytes(values, grid, *layout));
}

}  // namespace glyphcast
