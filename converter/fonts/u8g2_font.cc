#include "u8g2_font.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "c_header.h"
#include "c_names.h"
#include "font_messages.h"
#include "gfx_font.h"

namespace glyphcast {

namespace {

constexpr std::size_t kHeaderSize = 23;
// A block of the lookup table of glyphs from U+0100 on: its glyphs are searched one by one, so
// blocks are kept short.
constexpr std::size_t kGlyphsABlock = 100;

// Bits written from the low bit of each byte up, as the renderer reads them.
class BitWriter {
 public:
  void Put(unsigned value, unsigned bits) {
    for (unsigned bit = 0; bit < bits; ++bit) {
      if (used_ == 0) bytes_.push_back(0);
      if ((value >> bit) & 1u)
        bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | 1u << used_);
      used_ = (used_ + 1) % 8;
    }
  }
  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
  unsigned used_ = 0;
};

// The fewest bits that hold `value` unsigned (at least 1).
unsigned UnsignedBits(long value) {
  unsigned bits = 1;
  while (bits < 31 && value >= (1L << bits)) ++bits;
  return bits;
}

// The fewest bits that hold `value` as the renderer reads signed fields: less 2^(bits-1).
unsigned SignedBits(long value) {
  unsigned bits = 1;
  while (bits < 31 && (value < -(1L << (bits - 1)) || value >= (1L << (bits - 1)))) ++bits;
  return bits;
}

// A glyph's box and where it stands, as the format keeps them: y is the box's bottom row from the
// baseline, upwards.
struct Placed {
  const FontGlyph* glyph;
  InkBox ink;
  long width, height, x, y, advance;
  // Lengths of the runs of the box's cells, row after row: blank, set, blank, set...
  std::vector<unsigned> runs;
};

// The pairs (blank run, set run) that cover `runs` when a blank run holds at most `most0` cells
// and a set run `most1`.
std::vector<std::pair<unsigned, unsigned>> PairsOf(const std::vector<unsigned>& runs,
                                                   unsigned most0, unsigned most1) {
  std::vector<std::pair<unsigned, unsigned>> pairs;
  unsigned zeros = 0, ones = 0;
  std::size_t next = 0;
  // What is left of the run being taken, and whether it is a blank one.
  unsigned left = 0;
  bool blank = true;
  const auto refill = [&]() {
    while (left == 0 && next < runs.size()) {
      blank = next % 2 == 0;
      left = runs[next++];
    }
  };
  refill();
  while (left != 0) {
    zeros = 0;
    ones = 0;
    if (blank) {
      zeros = std::min(left, most0);
      left -= zeros;
      refill();
    }
    // Set cells follow in the same pair only where the blank run has ended.
    if (left != 0 && !blank) {
      ones = std::min(left, most1);
      left -= ones;
      refill();
    }
    pairs.emplace_back(zeros, ones);
  }
  return pairs;
}

// The bits the run-length code of `pairs` takes with runs of `bits0` and `bits1` bits: each group
// of equal pairs is one pair and a bit more for each repeat, and a bit to end it.
std::size_t CodeBits(const std::vector<std::pair<unsigned, unsigned>>& pairs, unsigned bits0,
                     unsigned bits1) {
  std::size_t total = 0;
  for (std::size_t at = 0; at < pairs.size();) {
    std::size_t end = at + 1;
    while (end < pairs.size() && pairs[end] == pairs[at]) ++end;
    total += bits0 + bits1 + (end - at);
    at = end;
  }
  return total;
}

}  // namespace

Expected<std::vector<std::uint8_t>> U8g2FontOf(const Font& font, std::string_view name) {
  const auto refuse = [&](const FontGlyph* glyph, const std::string& what) {
    return Failure(
        InvalidArgumentNumber(),
        FontLimitDescription(name, "a u8g2 font",
                             glyph ? CodePointName(glyph->codePoint) : std::string(), what));
  };
  std::vector<Placed> placed;
  placed.reserve(font.glyphs.size());
  long maxWidth = 0, maxHeight = 0, minX = 0, maxX = 0, minY = 0, maxY = 0, minD = 0, maxD = 0;
  // The right and top edges of the box that covers every glyph, which the header keeps as its
  // width and height from (minX, minY): the renderer takes the font's ascent for the top.
  long right = 0, upper = 0;
  bool first = true;
  const bool cells = IsMonospace(font);
  for (const FontGlyph& glyph : font.glyphs) {
    if (glyph.codePoint > 0xFFFF) return refuse(&glyph, CodePointPastText("U+FFFF"));
    // U8g2LeftOutGlyphsNote says why these are left out.
    if (!U8g2Draws(glyph.codePoint)) continue;
    // A glyph without ink (a space) is a box of no size on the pen; in a font of cells it stands
    // for its cell and sits on the line box's top, so that the box of all glyphs, which the
    // renderer takes for the font's ascent, is as tall as the cells.
    // (As high as the format's offsets reach: a space is never refused for a tall line box.)
    const long blankTop = cells ? std::min(font.ascent, 127) : 0;
    Placed made{&glyph, InkOf(glyph.grid), 0, 0, 0, blankTop, glyph.advance, {}};
    if (!made.ink.empty()) {
      made.width = static_cast<long>(made.ink.width);
      made.height = static_cast<long>(made.ink.height);
      made.x = glyph.xOffset + static_cast<long>(made.ink.left);
      made.y = font.ascent - static_cast<long>(made.ink.top + made.ink.height);
      unsigned run = 0;
      bool set = false;
      for (std::size_t row = made.ink.top; row < made.ink.top + made.ink.height; ++row) {
        for (std::size_t column = made.ink.left; column < made.ink.left + made.ink.width;
             ++column) {
          if (glyph.grid.At(row, column) != set) {
            made.runs.push_back(run);
            run = 0;
            set = !set;
          }
          ++run;
        }
      }
      made.runs.push_back(run);
    }
    if (made.width > 255) return refuse(&glyph, LimitText("its width", made.width, 0, 255));
    if (made.height > 255) return refuse(&glyph, LimitText("its height", made.height, 0, 255));
    if (made.x < -128 || made.x > 127)
      return refuse(&glyph, LimitText("its x offset", made.x, -128, 127));
    if (made.y < -128 || made.y > 127)
      return refuse(&glyph, LimitText("its y offset", made.y, -128, 127));
    if (made.advance > 127) return refuse(&glyph, LimitText("its advance", made.advance, 0, 127));
    maxWidth = std::max(maxWidth, made.width);
    maxHeight = std::max(maxHeight, made.height);
    if (first) {
      minX = maxX = made.x, minY = maxY = made.y, minD = maxD = made.advance;
      right = made.x + made.width, upper = made.y + made.height;
      first = false;
    }
    right = std::max(right, made.x + made.width), upper = std::max(upper, made.y + made.height);
    minX = std::min(minX, made.x), maxX = std::max(maxX, made.x);
    minY = std::min(minY, made.y), maxY = std::max(maxY, made.y);
    minD = std::min(minD, made.advance), maxD = std::max(maxD, made.advance);
    placed.push_back(std::move(made));
  }
  // A font of only the glyphs it leaves out would be a header without a glyph, which no reader
  // takes for a font.
  if (placed.empty()) return refuse(nullptr, U8g2NothingToDrawText());
  if (right - minX > 255)
    return refuse(nullptr,
                  LimitText("the width of the box of all its glyphs", right - minX, 0, 255));
  if (upper - minY > 255)
    return refuse(nullptr,
                  LimitText("the height of the box of all its glyphs", upper - minY, 0, 255));
  const unsigned bitsW = UnsignedBits(maxWidth), bitsH = UnsignedBits(maxHeight);
  const unsigned bitsX = std::max(SignedBits(minX), SignedBits(maxX));
  const unsigned bitsY = std::max(SignedBits(minY), SignedBits(maxY));
  const unsigned bitsD = std::max(SignedBits(minD), SignedBits(maxD));

  // The pair of run widths that makes the font smallest, each of 1 to 8 bits.
  unsigned best0 = 1, best1 = 1;
  std::size_t bestBytes = std::numeric_limits<std::size_t>::max();
  const std::size_t fixedBits = bitsW + bitsH + bitsX + bitsY + bitsD;
  for (unsigned bits0 = 1; bits0 <= 8; ++bits0) {
    for (unsigned bits1 = 1; bits1 <= 8; ++bits1) {
      std::size_t bytes = 0;
      for (const Placed& glyph : placed) {
        const std::size_t code =
            glyph.width == 0
                ? 0
                : CodeBits(PairsOf(glyph.runs, (1u << bits0) - 1, (1u << bits1) - 1), bits0, bits1);
        bytes += (fixedBits + code + 7) / 8;
        if (bytes >= bestBytes) break;
      }
      if (bytes < bestBytes) bestBytes = bytes, best0 = bits0, best1 = bits1;
    }
  }

  // Each glyph's bytes: its code point, its size and its bit stream.
  const auto glyphBytes = [&](const Placed& glyph) -> Expected<std::vector<std::uint8_t>> {
    BitWriter bits;
    bits.Put(static_cast<unsigned>(glyph.width), bitsW);
    bits.Put(static_cast<unsigned>(glyph.height), bitsH);
    bits.Put(static_cast<unsigned>(glyph.x + (1L << (bitsX - 1))), bitsX);
    bits.Put(static_cast<unsigned>(glyph.y + (1L << (bitsY - 1))), bitsY);
    bits.Put(static_cast<unsigned>(glyph.advance + (1L << (bitsD - 1))), bitsD);
    if (glyph.width != 0) {
      const auto pairs = PairsOf(glyph.runs, (1u << best0) - 1, (1u << best1) - 1);
      for (std::size_t at = 0; at < pairs.size();) {
        std::size_t end = at + 1;
        while (end < pairs.size() && pairs[end] == pairs[at]) ++end;
        bits.Put(pairs[at].first, best0);
        bits.Put(pairs[at].second, best1);
        for (std::size_t repeat = at + 1; repeat < end; ++repeat) bits.Put(1, 1);
        bits.Put(0, 1);
        at = end;
      }
    }
    const bool wide = glyph.glyph->codePoint > 0xFF;
    std::vector<std::uint8_t> bytes;
    if (wide) bytes.push_back(static_cast<std::uint8_t>(glyph.glyph->codePoint >> 8));
    bytes.push_back(static_cast<std::uint8_t>(glyph.glyph->codePoint & 0xFF));
    const std::size_t size = bytes.size() + 1 + bits.bytes().size();
    if (size > 255) {
      return refuse(glyph.glyph,
                    LimitText("its size in bytes", static_cast<long long>(size), 0, 255));
    }
    bytes.push_back(static_cast<std::uint8_t>(size));
    bytes.insert(bytes.end(), bits.bytes().begin(), bits.bytes().end());
    return bytes;
  };

  const auto refHeight = [&](char32_t codePoint, bool top, long otherwise) {
    for (const Placed& glyph : placed) {
      if (glyph.glyph->codePoint == codePoint && glyph.width != 0)
        return top ? glyph.height + glyph.y : glyph.y;
    }
    return otherwise;
  };
  std::vector<std::uint8_t> data(kHeaderSize, 0);
  // The count's low byte, as u8g2's own fonts of more than 255 glyphs keep it: the renderer
  // never reads it.
  data[0] = static_cast<std::uint8_t>(placed.size() & 0xFF);
  data[1] = 0;  // proportional
  data[2] = static_cast<std::uint8_t>(best0);
  data[3] = static_cast<std::uint8_t>(best1);
  data[4] = static_cast<std::uint8_t>(bitsW);
  data[5] = static_cast<std::uint8_t>(bitsH);
  data[6] = static_cast<std::uint8_t>(bitsX);
  data[7] = static_cast<std::uint8_t>(bitsY);
  data[8] = static_cast<std::uint8_t>(bitsD);
  data[9] = static_cast<std::uint8_t>(right - minX);
  data[10] = static_cast<std::uint8_t>(upper - minY);
  data[11] = static_cast<std::uint8_t>(static_cast<std::int8_t>(minX));
  data[12] = static_cast<std::uint8_t>(static_cast<std::int8_t>(minY));
  const auto signedByte = [](long value) {
    return static_cast<std::uint8_t>(static_cast<std::int8_t>(std::clamp(value, -128L, 127L)));
  };
  data[13] = signedByte(refHeight(U'A', true, font.ascent));
  data[14] = signedByte(refHeight(U'g', false, -font.descent));
  data[15] = signedByte(refHeight(U'(', true, font.ascent));
  data[16] = signedByte(refHeight(U')', false, -font.descent));

  // The glyphs below U+0100, ended by a glyph of no size; where 'A' and 'a' start.
  std::size_t upperA = std::string_view::npos, lowerA = std::string_view::npos;
  std::size_t at = 0;
  for (; at < placed.size() && placed[at].glyph->codePoint <= 0xFF; ++at) {
    const std::size_t offset = data.size() - kHeaderSize;
    if (upperA == std::string_view::npos && placed[at].glyph->codePoint >= U'A') upperA = offset;
    if (lowerA == std::string_view::npos && placed[at].glyph->codePoint >= U'a') lowerA = offset;
    auto bytes = glyphBytes(placed[at]);
    if (!bytes) return std::move(bytes).error();
    data.insert(data.end(), bytes->begin(), bytes->end());
  }
  const std::size_t end = data.size() - kHeaderSize;
  if (upperA == std::string_view::npos) upperA = end;
  if (lowerA == std::string_view::npos) lowerA = end;
  data.push_back(0);
  data.push_back(0);
  const std::size_t unicode = data.size() - kHeaderSize;
  const auto putWord = [](std::vector<std::uint8_t>& bytes, std::size_t where, std::size_t value) {
    bytes[where] = static_cast<std::uint8_t>(value >> 8);
    bytes[where + 1] = static_cast<std::uint8_t>(value & 0xFF);
  };
  if (unicode > 0xFFFF) {
    return refuse(placed[at - 1].glyph, LimitText("the offset of the glyphs from U+0100",
                                                  static_cast<long long>(unicode), 0, 0xFFFF));
  }
  putWord(data, 17, upperA);
  putWord(data, 19, lowerA);
  putWord(data, 21, unicode);

  // The glyphs from U+0100 on, in blocks, and before them the lookup table: for each block the
  // way from the previous block's start (the table's own for the first) and its last code point,
  // 0xFFFF for the last block, so that a search always ends.
  std::vector<std::vector<std::uint8_t>> blocks;
  std::vector<unsigned> lasts;
  for (std::size_t index = at; index < placed.size(); ++index) {
    if ((index - at) % kGlyphsABlock == 0) {
      blocks.emplace_back();
      lasts.push_back(0);
    }
    auto bytes = glyphBytes(placed[index]);
    if (!bytes) return std::move(bytes).error();
    blocks.back().insert(blocks.back().end(), bytes->begin(), bytes->end());
    lasts.back() = static_cast<unsigned>(placed[index].glyph->codePoint);
  }
  if (blocks.empty()) {
    blocks.emplace_back();
    lasts.push_back(0xFFFF);
  }
  lasts.back() = 0xFFFF;
  const std::size_t table = data.size();
  data.resize(data.size() + 4 * blocks.size());
  std::size_t previous = table;
  for (std::size_t block = 0; block < blocks.size(); ++block) {
    const std::size_t start = data.size();
    if (start - previous > 0xFFFF) {
      return refuse(nullptr, LimitText("a jump of its lookup table",
                                       static_cast<long long>(start - previous), 0, 0xFFFF));
    }
    putWord(data, table + 4 * block, start - previous);
    putWord(data, table + 4 * block + 2, lasts[block]);
    data.insert(data.end(), blocks[block].begin(), blocks[block].end());
    previous = start;
  }
  data.push_back(0);
  data.push_back(0);
  return data;
}

Expected<std::string> U8g2HeaderOf(const Font& font, std::string_view identifier,
                                   std::string_view source, std::string_view name) {
  auto bytes = U8g2FontOf(font, name);
  if (!bytes) return std::move(bytes).error();
  const std::string id = std::string(identifier) + std::string(kU8g2NameAfter);
  const std::string guard = CGuardFor(id);
  std::string header =
      "/* The u8g2 font '" + CommentSafe(source) + "', made by glyphcast-convert. */\n";
  header += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n";
  header += CHeaderHooks("\n");
  header += COnceHook();
  // The bytes once in a program however many units include the header, by a name of their own
  // hash (never shared by a font of other bytes, whatever its name); the font's name reaches them.
  const std::string once = COnceName(
      "u8g2", std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  std::string size = "[";
  size += std::to_string(bytes->size());
  size += ']';
  header += "extern const uint8_t " + once + size + ";\n";
  // The line box, which the header keeps only as high as the glyphs reach (a font of cells
  // without a blank glyph loses its blank rows above the tallest), for the reader here.
  header += "GLYPHCAST_ONCE const uint8_t " + once + size + " GLYPHCAST_STORAGE = { " +
            std::string(kGfxLineBoxStart) + std::to_string(font.ascent) +
            std::string(kGfxLineBoxMiddle) + std::to_string(font.descent) + " below */\n";
  for (std::size_t at = 0; at < bytes->size(); ++at) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", (*bytes)[at]);
    header += at % 12 == 0 ? "  " : " ";
    header += hex;
    if (at + 1 < bytes->size()) header += ',';
    if (at % 12 == 11 || at + 1 == bytes->size()) header += '\n';
  }
  header += "};\nstatic const uint8_t *const " + id + " GLYPHCAST_UNUSED = " + once + ";\n";
  header += "\n#endif\n";
  return header;
}

bool U8g2Draws(char32_t codePoint) {
  return codePoint != 0 && codePoint != 0xFFFE && codePoint != 0xFFFF;
}

std::string U8g2LeftOutGlyphsNote(const Font& font, std::string_view name) {
  std::vector<char32_t> leftOut;
  for (const FontGlyph& glyph : font.glyphs) {
    if (!U8g2Draws(glyph.codePoint)) leftOut.push_back(glyph.codePoint);
  }
  return leftOut.empty() ? std::string() : U8g2LeftOutNote(name, leftOut);
}

}  // namespace glyphcast
