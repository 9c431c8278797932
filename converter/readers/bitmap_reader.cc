#include "bitmap_reader.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "c_tokens.h"
#include "dithering.h"
#include "picture_reader.h"
#include "platform_messages.h"
#include "reader_messages.h"
#include "text.h"

namespace glyphcast {
namespace {

Failure Malformed(std::string_view noun, std::string_view content, std::string_view name,
                  std::size_t offset, const std::string& what) {
  const auto [line, column] = LineAndColumn(content, offset);
  return Failure(InvalidArgumentNumber(), MalformedFileDescription(noun, name, line, column, what));
}

bool IsPbmBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Passes over the '#' comment at `at` up to its line end, which netpbm ends at a CR as well.
void SkipPbmComment(std::string_view content, std::size_t& at) {
  while (at < content.size() && content[at] != '\n' && content[at] != '\r') ++at;
}

// Passes over the blanks and '#' comments between the fields of a PBM header.
void SkipPbmBlanks(std::string_view content, std::size_t& at) {
  while (at < content.size()) {
    if (IsPbmBlank(content[at])) {
      ++at;
    } else if (content[at] == '#') {
      SkipPbmComment(content, at);
    } else {
      break;
    }
  }
}

// The grid of rows of `values` of `bits` bits each (8 or 16), each row padded to whole values,
// the least significant bit the leftmost cell when `lsbFirst`.
Grid GridOfRows(const std::vector<std::uint32_t>& values, GridSize size, unsigned bits,
                bool lsbFirst) {
  Grid grid;
  grid.width = size.width;
  grid.height = size.height;
  grid.cells.assign(size.width * size.height, 0);
  const std::size_t stride = (size.width + bits - 1) / bits;
  for (std::size_t row = 0; row < size.height; ++row) {
    for (std::size_t column = 0; column < size.width; ++column) {
      const std::uint32_t value = values[row * stride + column / bits];
      const unsigned bit = lsbFirst ? column % bits : bits - 1 - column % bits;
      grid.cells[row * size.width + column] = (value >> bit) & 1u;
    }
  }
  return grid;
}

// Reads the numbers of a netpbm header after its magic number, each after blanks or comments,
// from `at`; `fault` makes the failure of a place.
template <std::size_t count, typename Fault>
Expected<void> ReadPnmNumbers(std::string_view content, std::size_t& at,
                              unsigned long long (&numbers)[count], const Fault& fault) {
  for (auto& number : numbers) {
    const std::size_t before = at;
    SkipPbmBlanks(content, at);
    if (at == before) return fault(at, ExpectedText(Expectation::kBlank));
    const std::size_t start = at;
    number = 0;
    while (at < content.size() && content[at] >= '0' && content[at] <= '9') {
      number = number * 10 + static_cast<unsigned>(content[at] - '0');
      if (number > 0xffffffffu) return fault(start, NumberPastLimitText());
      ++at;
    }
    if (at == start) return fault(at, ExpectedText(Expectation::kNumber));
  }
  return {};
}

}  // namespace

Expected<GridSize> CheckDecodedSize(unsigned long long width, unsigned long long height) {
  // A drawing of blank rows has no width.
  if (width > kMaxLength) {
    return Failure(InvalidArgumentNumber(), SideOutOfRangeText(Side::kWidth, width));
  }
  if (height > kMaxLength) {
    return Failure(InvalidArgumentNumber(), SideOutOfRangeText(Side::kHeight, height));
  }
  if (width * height > kMaxDecodedCells) {
    return Failure(InvalidArgumentNumber(), TooManyCellsText(width, height));
  }
  return GridSize{width, height};
}

Grid GridOfBytes(std::span<const std::uint8_t> bytes, GridSize size, BitmapLayout layout) {
  if (!InPages(layout)) {
    return GridOfRows(std::vector<std::uint32_t>(bytes.begin(), bytes.end()), size, 8,
                      layout == BitmapLayout::kRowsLsbFirst);
  }
  Grid grid;
  grid.width = size.width;
  grid.height = size.height;
  grid.cells.assign(size.width * size.height, 0);
  for (std::size_t row = 0; row < size.height; ++row) {
    const unsigned bit = layout == BitmapLayout::kPagesMsbFirst ? 7 - row % 8 : row % 8;
    for (std::size_t column = 0; column < size.width; ++column) {
      grid.cells[row * size.width + column] = (bytes[row / 8 * size.width + column] >> bit) & 1u;
    }
  }
  return grid;
}

std::string DrawingOfGrid(const Grid& grid) {
  std::string drawing;
  drawing.reserve(grid.cells.size() + grid.height);
  for (std::size_t row = 0; row < grid.height; ++row) {
    std::size_t end = grid.width;
    while (end > 0 && !grid.At(row, end - 1)) --end;
    for (std::size_t column = 0; column < end; ++column)
      drawing += grid.At(row, column) ? '*' : ' ';
    drawing += '\n';
  }
  return drawing;
}

Expected<Grid> ReadPbm(std::string_view content, std::string_view name) {
  const auto fault = [&](std::size_t offset, const std::string& what) {
    return Malformed(kPbmFileNoun, content, name, offset, what);
  };
  if (content.size() < 2 || content[0] != 'P' || (content[1] != '1' && content[1] != '4')) {
    return fault(0, ExpectedWordText("P1") + " or 'P4'");
  }
  const bool raw = content[1] == '4';
  std::size_t at = 2;
  unsigned long long sides[2] = {0, 0};
  if (auto read = ReadPnmNumbers(content, at, sides, fault); !read) return std::move(read).error();
  const std::size_t sizeEnd = at;
  const auto checked = CheckDecodedSize(sides[0], sides[1]);
  if (!checked) return fault(sizeEnd, checked.error().description());
  const GridSize size = *checked;
  Grid grid;
  if (raw) {
    // One blank, then the rows' bytes. A comment may stand before the blank: its line end is it.
    if (at < content.size() && content[at] == '#') SkipPbmComment(content, at);
    if (at >= content.size() || !IsPbmBlank(content[at]))
      return fault(at, ExpectedText(Expectation::kBlank));
    ++at;
    const std::size_t count = BitmapByteCount(size, BitmapLayout::kRowsMsbFirst);
    if (content.size() - at < count) return fault(content.size(), PictureEndsEarlyText());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data() + at);
    grid = GridOfBytes({bytes, count}, size, BitmapLayout::kRowsMsbFirst);
    at += count;
  } else {
    grid.width = size.width;
    grid.height = size.height;
    // Each cell is a byte of the file at least: a file that ends early takes no more.
    grid.cells.reserve(std::min(size.width * size.height, content.size() - at));
    while (grid.cells.size() < size.width * size.height) {
      SkipPbmBlanks(content, at);
      if (at >= content.size()) return fault(at, PictureEndsEarlyText());
      if (content[at] != '0' && content[at] != '1')
        return fault(at, ExpectedText(Expectation::kBit));
      grid.cells.push_back(content[at] == '1');
      ++at;
    }
  }
  SkipPbmBlanks(content, at);
  if (at < content.size()) return fault(at, TextAfterPictureText());
  return grid;
}

Expected<PicturePixels> ReadPnmPixels(std::string_view content, std::string_view name) {
  const char format = content.size() >= 2 && content[0] == 'P' ? content[1] : '\0';
  const bool colour = format == '3' || format == '6';
  const bool grey = format == '2' || format == '5';
  // A file of no netpbm kind is called a bitmap, the kind the converter writes.
  const std::string_view noun = colour ? kPpmFileNoun : grey ? kPgmFileNoun : kPbmFileNoun;
  const auto fault = [&](std::size_t offset, const std::string& what) {
    return Malformed(noun, content, name, offset, what);
  };
  if (format == '1' || format == '4') {
    auto grid = ReadPbm(content, name);
    if (!grid) return std::move(grid).error();
    return PicturePixels{Pixels::OfCells(std::move(*grid)), {}, false, nullptr};
  }
  if (format != '2' && format != '3' && format != '5' && format != '6') {
    return fault(0, ExpectedWordText("P1") + ", 'P2', 'P3', 'P4', 'P5' or 'P6'");
  }
  const bool raw = format == '5' || format == '6';
  std::size_t at = 2;
  unsigned long long fields[3] = {0, 0, 0};
  if (auto read = ReadPnmNumbers(content, at, fields, fault); !read) {
    return std::move(read).error();
  }
  const auto checked = CheckDecodedSize(fields[0], fields[1]);
  if (!checked) return fault(at, checked.error().description());
  const unsigned long long maxval = fields[2];
  if (maxval == 0 || maxval > 65535) return fault(at, MaxvalOutOfRangeText(maxval));
  const GridSize size = *checked;
  const std::size_t channels = colour ? 3 : 1;
  const std::size_t samples = size.width * size.height * channels;
  // Each sample as it stands, for IsDark to weigh against the maxval exactly.
  // Each sample is a byte of the file at least: a file that ends early takes no more.
  std::vector<std::uint16_t> levels;
  levels.reserve(std::min(samples, content.size() - at));
  if (raw) {
    // One blank, then the samples, of two bytes (the high first) above a maxval of 255.
    if (at < content.size() && content[at] == '#') SkipPbmComment(content, at);
    if (at >= content.size() || !IsPbmBlank(content[at])) {
      return fault(at, ExpectedText(Expectation::kBlank));
    }
    ++at;
    const std::size_t bytes = maxval > 255 ? 2 : 1;
    if ((content.size() - at) / bytes < samples) {
      return fault(content.size(), PictureEndsEarlyText());
    }
    for (std::size_t sample = 0; sample < samples; ++sample, at += bytes) {
      unsigned long long value = static_cast<unsigned char>(content[at]);
      if (bytes == 2) value = value << 8 | static_cast<unsigned char>(content[at + 1]);
      if (value > maxval) return fault(at, ValueTooLargeText(std::to_string(value), maxval));
      levels.push_back(static_cast<std::uint16_t>(value));
    }
  } else {
    while (levels.size() < samples) {
      SkipPbmBlanks(content, at);
      if (at >= content.size()) return fault(at, PictureEndsEarlyText());
      const std::size_t start = at;
      // Every digit is read, so that a value too large is named as written; the sum stops
      // growing once past the maxval, and cannot overflow.
      unsigned long long value = 0;
      while (at < content.size() && content[at] >= '0' && content[at] <= '9') {
        if (value <= maxval) value = value * 10 + static_cast<unsigned>(content[at] - '0');
        ++at;
      }
      if (at == start) return fault(at, ExpectedText(Expectation::kNumber));
      if (value > maxval) {
        return fault(start, ValueTooLargeText(content.substr(start, at - start), maxval));
      }
      levels.push_back(static_cast<std::uint16_t>(value));
    }
  }
  SkipPbmBlanks(content, at);
  if (at < content.size()) return fault(at, TextAfterPictureText());
  return PicturePixels{Pixels::OfSamples(size, static_cast<unsigned>(channels),
                                         static_cast<std::uint32_t>(maxval), std::move(levels)),
                       {},
                       false,
                       nullptr};
}

Expected<Grid> ReadPnm(std::string_view content, std::string_view name, unsigned threshold) {
  auto read = ReadPnmPixels(content, name);
  if (!read) return std::move(read).error();
  return CellsOfPixels(read->pixels, threshold, Dither::kNone);
}

Expected<Grid> ReadXbm(std::string_view content, std::string_view name) {
  CTokenReader tokens(content, [&](std::size_t offset, const std::string& what) {
    return Malformed(kXbmFileNoun, content, name, offset, what);
  });
  // The #defines: NAME_width and NAME_height (hot spots and others pass).
  std::optional<unsigned long long> width, height;
  for (;;) {
    auto token = tokens.Peek();
    if (!token) return std::move(token).error();
    if (!token->Is("#")) break;
    tokens.Drop();
    if (auto define = tokens.Expect("define"); !define) return std::move(define).error();
    auto macro = tokens.ExpectWord();
    if (!macro) return std::move(macro).error();
    auto value = tokens.ExpectNumber();
    if (!value) return std::move(value).error();
    const std::string_view text = macro->text;
    if (text.size() >= 6 && text.substr(text.size() - 6) == "_width") width = value->value;
    if (text.size() >= 7 && text.substr(text.size() - 7) == "_height") height = value->value;
  }
  auto start = tokens.Peek();
  if (!start) return std::move(start).error();
  if (!width && !height && start->kind == CToken::Kind::kEnd) {
    return tokens.FaultAt(start->offset, ExpectedWordText("#define"));
  }
  if (!width) return tokens.FaultAt(start->offset, MissingSideText("NAME_width"));
  if (!height) return tokens.FaultAt(start->offset, MissingSideText("NAME_height"));
  if (const auto checked = CheckDecodedSize(*width, *height); !checked) {
    return tokens.FaultAt(start->offset, checked.error().description());
  }
  // [static] [const] [unsigned] char|short NAME_bits[] = { values };
  unsigned bits = 0;
  for (;;) {
    auto word = tokens.ExpectIdentifier();
    if (!word) return std::move(word).error();
    if (word->Is("static") || word->Is("const") || word->Is("unsigned")) continue;
    if (word->Is("char")) bits = 8;
    if (word->Is("short")) bits = 16;
    if (bits == 0) return tokens.FaultAt(word->offset, ExpectedText(Expectation::kCharOrShort));
    break;
  }
  // The array's name, however its writer spelled it, up to its '['.
  for (bool named = false;;) {
    auto token = tokens.Take();
    if (!token) return std::move(token).error();
    if (token->Is("[") && named) break;
    if (token->kind == CToken::Kind::kEnd || token->Is("[") || token->Is("=") || token->Is("{") ||
        token->Is(";")) {
      return tokens.FaultAt(token->offset,
                            named ? ExpectedWordText("[") : ExpectedText(Expectation::kName));
    }
    named = true;
  }
  if (auto count = tokens.TakeIf("]"); !count) {
    return std::move(count).error();
  } else if (!*count) {
    if (auto number = tokens.ExpectNumber(); !number) return std::move(number).error();
    if (auto close = tokens.Expect("]"); !close) return std::move(close).error();
  }
  if (auto equals = tokens.Expect("="); !equals) return std::move(equals).error();
  if (auto brace = tokens.Expect("{"); !brace) return std::move(brace).error();
  const GridSize size{*width, *height};
  const std::size_t expected = (size.width + bits - 1) / bits * size.height;
  std::vector<std::uint32_t> values;
  const std::uint32_t largest = bits == 8 ? 0xff : 0xffff;
  auto close = tokens.TakeNumberList([&](const CToken& token) -> Expected<void> {
    if (token.value > largest) {
      return tokens.FaultAt(token.offset, ValueTooLargeText(token.text, largest));
    }
    if (values.size() == expected) {
      return tokens.FaultAt(token.offset,
                            ValueCountText(values.size() + 1, size.width, size.height, expected));
    }
    values.push_back(static_cast<std::uint32_t>(token.value));
    return {};
  });
  if (!close) return std::move(close).error();
  if (values.size() != expected) {
    return tokens.FaultAt(*close, ValueCountText(values.size(), size.width, size.height, expected));
  }
  if (auto semicolon = tokens.Expect(";"); !semicolon) return std::move(semicolon).error();
  auto end = tokens.Take();
  if (!end) return std::move(end).error();
  if (end->kind != CToken::Kind::kEnd) return tokens.FaultAt(end->offset, TextAfterPictureText());
  return GridOfRows(values, size, bits, true);
}

Expected<Grid> ReadBitmapBytes(std::string_view content, std::string_view name, GridSize size,
                               BitmapLayout layout) {
  if (const auto checked = CheckDecodedSize(size.width, size.height); !checked) {
    return Failure(
        InvalidArgumentNumber(),
        MalformedFileDescription(kBitmapFileNoun, name, 1, 1, checked.error().description()));
  }
  const std::size_t expected = BitmapByteCount(size, layout);
  if (content.size() != expected) {
    return Failure(
        InvalidArgumentNumber(),
        BitmapBytesCountDescription(name, content.size(), size.width, size.height, expected));
  }
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
  return GridOfBytes({bytes, expected}, size, layout);
}

}  // namespace glyphcast
