/*
 * Turns the text of a GFX or u8g2 font header back into a Font. ReadFontHeader picks the reader by
 * the opening comment; both readers first have Initializers reduce the C source to lists of
 * numbers, then check and unpack those into Placed boxes measured from the baseline. FontOf comes
 * last, because the common ascent is known only once every box is decoded, and it copies the boxes
 * into grids that share one top row. Malformed input ends in a Failure, with no partial font
 * returned.
 */
#include "font_header_reader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "c_tokens.h"
#include "font_messages.h"
#include "messages.h"

namespace glyphcast {

namespace {

constexpr std::string_view kGfxStart = "/* The Adafruit GFX font '";
constexpr std::string_view kU8g2Start = "/* The u8g2 font '";

// The numbers of every brace-enclosed initializer of the header, in order, each with its sign;
// what else an initializer holds (casts, names) says nothing of the font.
Expected<std::vector<std::vector<long long>>> Initializers(std::string_view content,
                                                           std::string_view name) {
  CTokenReader tokens(content, [&](std::size_t offset, const std::string& what) {
    const auto [line, column] = LineAndColumn(content, offset);
    return Failure(InvalidArgumentNumber(),
                   MalformedFileDescription(InputKind::kFont, name, line, column, what));
  });
  std::vector<std::vector<long long>> lists;
  bool assigned = false;
  for (;;) {
    auto token = tokens.Take();
    if (!token) return std::move(token).error();
    if (token->kind == CToken::Kind::kEnd) break;
    // A directive is skipped to the end of its line, so an = or { in it cannot start a list.
    // Inside braces a # is just another ignored token.
    if (token->startsLine && token->Is("#")) {
      tokens.SkipLine();
      continue;
    }
    if (token->Is("=")) {
      assigned = true;
      continue;
    }
    // Only a brace right after an = opens a list, which keeps out struct bodies and other blocks.
    // Any other token in between clears the flag.
    if (!assigned || !token->Is("{")) {
      assigned = false;
      continue;
    }
    assigned = false;
    std::vector<long long> numbers;
    int depth = 1;
    bool negative = false;
    while (depth > 0) {
      auto inner = tokens.Take();
      if (!inner) return std::move(inner).error();
      if (inner->kind == CToken::Kind::kEnd)
        return tokens.FaultAt(inner->offset, ExpectedWordText("}"));
      // Nested braces only move the depth, so rows such as {0, 5, 7}, {5, 3, 7} come out as one
      // flat list of six numbers. Callers have to cut it into entries again.
      if (inner->Is("{")) ++depth;
      if (inner->Is("}")) --depth;
      if (inner->Is("-")) negative = true;
      if (inner->kind == CToken::Kind::kNumber) {
        // This cap keeps the cast, the negation and the readers' later offset sums far from
        // overflow.
        if (inner->value > 0xFFFFFF) return tokens.FaultAt(inner->offset, NumberPastLimitText());
        const auto value = static_cast<long long>(inner->value);
        numbers.push_back(negative ? -value : value);
        negative = false;
      }
    }
    lists.push_back(std::move(numbers));
  }
  return lists;
}

// For faults in the numbers themselves, found once the tokens and their offsets are gone; faults
// of syntax go through tokens.FaultAt instead.
Failure Fault(std::string_view name, const std::string& what) {
  return Failure(InvalidArgumentNumber(), FontFaultDescription(name, 0, what));
}

// Puts the glyphs of `placed` (each its box's cells, its box's top from the baseline, upwards)
// on a line box that holds every one.
struct Placed {
  // Carries the code point and advance from the reader; its grid stays empty until FontOf fills
  // it.
  FontGlyph glyph;
  long top = 0;  // rows above the baseline of the box's top row
  // Column of the box's left edge from the glyph's origin; negative where it reaches left of it.
  long x = 0;
  // Set together, and only when both are nonzero, so a width of 0 marks a blank glyph.
  std::size_t width = 0, height = 0;
  // Row by row from the top without padding, width * height entries of 0 or 1.
  std::vector<std::uint8_t> cells;
};

// Consumes `placed`: its glyphs are moved out. The first pass has to finish before the second,
// which places every box by the final ascent.
Font FontOf(std::vector<Placed>& placed, long lineHeight) {
  Font font;
  long ascent = 0, descent = 0;
  for (const Placed& glyph : placed) {
    if (glyph.width == 0) continue;
    ascent = std::max(ascent, glyph.top);
    descent = std::max(descent, static_cast<long>(glyph.height) - glyph.top);
  }
  // Spare line height goes below the baseline: ascent 8, descent 2 and a line of 12 give descent
  // 4. A smaller line height, or 0, changes nothing, so no glyph is cut.
  if (lineHeight > ascent + descent) descent = lineHeight - ascent;
  font.ascent = static_cast<int>(ascent);
  font.descent = static_cast<int>(descent);
  for (Placed& glyph : placed) {
    FontGlyph made = std::move(glyph.glyph);
    if (glyph.width != 0) {
      // A box left of the origin keeps its negative offset and gets no padding; one to the right
      // gets offset 0 and blank columns. So x = -1 gives xOffset -1 and left 0, while x = 2 gives
      // xOffset 0 and left 2.
      made.xOffset = static_cast<int>(std::min(glyph.x, 0L));
      const std::size_t left = static_cast<std::size_t>(glyph.x - made.xOffset);
      // Blank rows above the box: with ascent 9, a box whose top is 7 starts at row 2. It cannot
      // be negative, as ascent is the largest top.
      const std::size_t top = static_cast<std::size_t>(ascent - glyph.top);
      made.grid.width = left + glyph.width;
      made.grid.height = top + glyph.height;
      made.grid.cells.assign(made.grid.width * made.grid.height, 0);
      for (std::size_t row = 0; row < glyph.height; ++row) {
        for (std::size_t column = 0; column < glyph.width; ++column) {
          made.grid.cells[(top + row) * made.grid.width + left + column] =
              glyph.cells[row * glyph.width + column];
        }
      }
    }
    font.glyphs.push_back(std::move(made));
  }
  std::sort(font.glyphs.begin(), font.glyphs.end(),
            [](const FontGlyph& a, const FontGlyph& b) { return a.codePoint < b.codePoint; });
  return font;
}

Expected<FontRead> ReadGfx(std::string_view content, std::string_view name) {
  auto lists = Initializers(content, name);
  if (!lists) return std::move(lists).error();
  // The lists are told apart by position alone: bitmap, glyph table with six numbers per glyph,
  // then first code, last code and line height.
  if (lists->size() != 3 || (*lists)[1].size() % 6 != 0 || (*lists)[2].size() != 3) {
    return Fault(name, ExpectedBdfText("a bitmap, a glyph table and a GFXfont"));
  }
  const std::vector<long long>& bitmap = (*lists)[0];
  const std::vector<long long>& table = (*lists)[1];
  const long long first = (*lists)[2][0], last = (*lists)[2][1];
  // Entries carry no code point, only their place counted from `first`, so the count must match
  // the range exactly or the indexing below would leave the table.
  if (first < 0 || last < first || last > 0xFFFF ||
      static_cast<std::size_t>(last - first + 1) != table.size() / 6) {
    return Fault(name, ExpectedBdfText("as many glyphs as the GFXfont's first to last"));
  }
  std::vector<Placed> placed;
  // The entries that stand in for a character the font lacks, as the table's comments name them:
  // "/* U+0042 (none) */", or "/* U+0042 (none: U+FFFD) */" for the default character's.
  std::set<long long> standIns;
  std::optional<char32_t> defaultChar;
  for (std::size_t at = content.find("/* U+"); at != std::string_view::npos;
       at = content.find("/* U+", at + 1)) {
    const std::size_t end = content.find(" */", at);
    if (end == std::string_view::npos) break;
    const std::string_view comment = content.substr(at + 3, end - at - 3);
    const std::size_t none = comment.find(" (none");
    if (none == std::string_view::npos) continue;
    const auto code = ParseCodePoint(comment.substr(0, none));
    if (code) standIns.insert(static_cast<long long>(*code));
    if (const std::size_t by = comment.find("(none: "); by != std::string_view::npos) {
      // Drops the seven characters of "(none: " and the closing parenthesis: "U+0042 (none:
      // U+FFFD)" yields "U+FFFD".
      const auto stands = ParseCodePoint(comment.substr(by + 7, comment.size() - by - 8));
      if (stands && *stands <= kLastCodePoint) defaultChar = static_cast<char32_t>(*stands);
    }
  }
  for (long long code = first; code <= last; ++code) {
    const long long* entry = &table[static_cast<std::size_t>(code - first) * 6];
    const long long offset = entry[0], width = entry[1], height = entry[2], advance = entry[3];
    if (standIns.count(code) != 0) continue;
    // The bits of a glyph run on across rows, so only the total is rounded up to bytes: 5 by 7 is
    // 35 bits, hence 5 bytes. The unpacking loop reads the bitmap unchecked and relies on this
    // test.
    if (offset < 0 || width < 0 || height < 0 || width > 255 || height > 255 || advance < 0 ||
        static_cast<std::size_t>(offset) + static_cast<std::size_t>((width * height + 7) / 8) >
            bitmap.size()) {
      return Fault(name, ExpectedBdfText("glyph " + CodePointName(static_cast<char32_t>(code)) +
                                         " within the bitmap"));
    }
    Placed glyph;
    glyph.glyph = {static_cast<char32_t>(code), {}, static_cast<int>(advance), 0};
    if (width != 0 && height != 0) {
      glyph.width = static_cast<std::size_t>(width);
      glyph.height = static_cast<std::size_t>(height);
      glyph.x = static_cast<long>(entry[4]);
      // The cursor's row is the last above the baseline: a box whose top is yOffset rows from it
      // starts 1 - yOffset rows above the baseline.
      glyph.top = 1 - static_cast<long>(entry[5]);
      for (std::size_t bit = 0; bit < glyph.width * glyph.height; ++bit) {
        // The high bit comes first: bit 9 is in the second byte, shifted down by 6.
        const long long byte = bitmap[static_cast<std::size_t>(offset) + bit / 8];
        glyph.cells.push_back(static_cast<std::uint8_t>((byte >> (7 - bit % 8)) & 1));
      }
    }
    placed.push_back(std::move(glyph));
  }
  FontRead read{FontOf(placed, static_cast<long>((*lists)[2][2])), {}};
  read.font.defaultChar = defaultChar;
  return read;
}

// Bits from the low bit of each byte up, as u8g2's renderer reads them.
class Bits {
 public:
  // Keeps a reference, so `bytes` must outlive the reader.
  Bits(const std::vector<std::uint8_t>& bytes, std::size_t at) : bytes_(bytes), at_(at) {}
  // Fields may straddle bytes. From the byte 0x1D, two calls for 3 bits give 5 and then 3. Returns
  // false when the bytes run out, with `value` then incomplete.
  bool Get(unsigned count, unsigned& value) {
    value = 0;
    for (unsigned bit = 0; bit < count; ++bit) {
      if (at_ >= bytes_.size()) return false;
      value |= ((bytes_[at_] >> position_) & 1u) << bit;
      if (++position_ == 8) position_ = 0, ++at_;
    }
    return true;
  }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_;
  unsigned position_ = 0;
};

Expected<FontRead> ReadU8g2(std::string_view content, std::string_view name) {
  auto lists = Initializers(content, name);
  if (!lists) return std::move(lists).error();
  if (lists->size() != 1 || (*lists)[0].size() < 23) {
    return Fault(name, ExpectedBdfText("the bytes of a u8g2 font"));
  }
  std::vector<std::uint8_t> bytes;
  for (const long long value : (*lists)[0]) {
    if (value < 0 || value > 255) return Fault(name, ExpectedBdfText("bytes"));
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  const unsigned bits0 = bytes[2], bits1 = bytes[3], bitsW = bytes[4], bitsH = bytes[5],
                 bitsX = bytes[6], bitsY = bytes[7], bitsD = bytes[8];
  // At least 1 keeps the shifts by width minus one valid in decode; at most 8 limits each field to
  // 255.
  for (const unsigned bits : {bits0, bits1, bitsW, bitsH, bitsX, bitsY, bitsD}) {
    if (bits < 1 || bits > 8) return Fault(name, ExpectedBdfText("fields of 1 to 8 bits"));
  }
  const auto broken = [&] { return Fault(name, ExpectedBdfText("glyphs within the font")); };
  std::vector<Placed> placed;
  // Decodes the glyph whose bit stream starts at `at`.
  const auto decode = [&](char32_t codePoint, std::size_t at) -> bool {
    Bits bits(bytes, at);
    unsigned width, height, x, y, advance;
    if (!bits.Get(bitsW, width) || !bits.Get(bitsH, height) || !bits.Get(bitsX, x) ||
        !bits.Get(bitsY, y) || !bits.Get(bitsD, advance)) {
      return false;
    }
    Placed glyph;
    // Signed fields are stored with half their range added: in 4 bits, 8 means 0 and 7 means -1.
    // The x offset and the advance are undone the same way.
    const long signedY = static_cast<long>(y) - (1L << (bitsY - 1));
    glyph.glyph = {
        codePoint, {}, static_cast<int>(static_cast<long>(advance) - (1L << (bitsD - 1))), 0};
    if (width != 0 && height != 0) {
      glyph.width = width;
      glyph.height = height;
      glyph.x = static_cast<long>(x) - (1L << (bitsX - 1));
      // y is the bottom edge from the baseline, so height 7 with y -2 gives a top of 5 and leaves
      // 2 rows below.
      glyph.top = static_cast<long>(height) + signedY;
      const std::size_t total = std::size_t{width} * height;
      while (glyph.cells.size() < total) {
        unsigned zeros, ones, again;
        if (!bits.Get(bits0, zeros) || !bits.Get(bits1, ones)) return false;
        // A pair of runs repeats for as long as a 1 bit follows: 2 zeros and 3 ones, then bits 1
        // and 0, give 0011100111. Runs may cross row ends but must fill the box exactly. Every
        // round consumes bits, so even empty runs end when the data does.
        do {
          glyph.cells.insert(glyph.cells.end(), zeros, 0);
          glyph.cells.insert(glyph.cells.end(), ones, 1);
          if (glyph.cells.size() > total || !bits.Get(1, again)) return false;
        } while (again != 0);
      }
    }
    placed.push_back(std::move(glyph));
    return true;
  };
  // The glyphs below U+0100: code point, size, bits; a size of 0 ends them.
  std::size_t at = 23;
  while (at + 1 < bytes.size() && bytes[at + 1] != 0) {
    if (!decode(bytes[at], at + 2)) return broken();
    // The size counts the code point and size bytes too, so it leads straight to the next glyph.
    at += bytes[at + 1];
  }
  // Then the lookup table, whose last block ends at 0xFFFF, and the glyphs from U+0100 on.
  std::size_t table = 23 + (std::size_t{bytes[21]} << 8 | bytes[22]);
  if (table + 4 > bytes.size()) return broken();
  // The first table entry holds the distance from the table to its glyphs. The walk then goes from
  // glyph to glyph by size, without the other entries.
  at = table + (std::size_t{bytes[table]} << 8 | bytes[table + 1]);
  while (at + 2 < bytes.size()) {
    const char32_t codePoint = static_cast<char32_t>(bytes[at] << 8 | bytes[at + 1]);
    if (codePoint == 0) break;
    // Here the size covers a two-byte code point and itself, so less than 3 is impossible;
    // refusing it also keeps a size of 0 from looping forever.
    if (bytes[at + 2] < 3 || !decode(codePoint, at + 3)) return broken();
    at += bytes[at + 2];
  }
  // No line height is read from the bytes, so 0 leaves the line box at what the glyphs reach.
  return FontRead{FontOf(placed, 0), {}};
}

}  // namespace

bool LooksLikeFontHeader(std::string_view content) {
  // Searching backwards from position 0 can match only at the very start, so the rest of the
  // content is not scanned.
  return content.rfind(kGfxStart, 0) == 0 || content.rfind(kU8g2Start, 0) == 0;
}

Expected<FontRead> ReadFontHeader(std::string_view content, std::string_view name) {
  if (content.rfind(kGfxStart, 0) == 0) return ReadGfx(content, name);
  if (content.rfind(kU8g2Start, 0) == 0) return ReadU8g2(content, name);
  return Fault(name, UnknownFontKindDescription(name));
}

}  // namespace glyphcast
