#include "font_header_reader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "c_tokens.h"
#include "font_messages.h"
#include "gfx_font.h"
#include "platform_messages.h"
#include "reader_messages.h"

namespace glyphcast {

namespace {

constexpr std::string_view kGfxStart = "/* The Adafruit GFX font '";
constexpr std::string_view kU8g2Start = "/* The u8g2 font '";

// A brace-enclosed initializer of the header: its numbers, each with its sign, and where its
// braces stand.
struct Initializer {
  std::vector<long long> numbers;
  std::size_t begin = 0, end = 0;
  std::size_t size() const { return numbers.size(); }
  long long operator[](std::size_t at) const { return numbers[at]; }
};

// Every initializer of the header, in order; what else an initializer holds (casts, names) says
// nothing of the font.
Expected<std::vector<Initializer>> Initializers(std::string_view content, std::string_view name) {
  CTokenReader tokens(content, [&](std::size_t offset, const std::string& what) {
    const auto [line, column] = LineAndColumn(content, offset);
    return Failure(InvalidArgumentNumber(),
                   MalformedFileDescription(kFontFileNoun, name, line, column, what));
  });
  std::vector<Initializer> lists;
  bool assigned = false;
  for (;;) {
    auto token = tokens.Take();
    if (!token) return std::move(token).error();
    if (token->kind == CToken::Kind::kEnd) break;
    if (token->startsLine && token->Is("#")) {
      tokens.SkipLine();
      continue;
    }
    if (token->Is("=")) {
      assigned = true;
      continue;
    }
    if (!assigned || !token->Is("{")) {
      assigned = false;
      continue;
    }
    assigned = false;
    Initializer list;
    list.begin = token->offset;
    int depth = 1;
    bool negative = false;
    while (depth > 0) {
      auto inner = tokens.Take();
      if (!inner) return std::move(inner).error();
      if (inner->kind == CToken::Kind::kEnd)
        return tokens.FaultAt(inner->offset, ExpectedWordText("}"));
      if (inner->Is("{")) ++depth;
      if (inner->Is("}")) --depth;
      list.end = inner->offset;
      if (inner->Is("-")) negative = true;
      if (inner->kind == CToken::Kind::kNumber) {
        if (inner->value > 0xFFFFFF)
          return tokens.FaultAt(inner->offset, ValueTooLargeText(inner->text, 0xFFFFFF));
        const auto value = static_cast<long long>(inner->value);
        list.numbers.push_back(negative ? -value : value);
        negative = false;
      }
    }
    lists.push_back(std::move(list));
  }
  return lists;
}

Failure Fault(std::string_view name, const std::string& what) { return FontFault(name, 0, what); }

// Puts the glyphs of `placed` (each its box's cells, its box's top from the baseline, upwards)
// on a line box that holds every one.
struct Placed {
  FontGlyph glyph;
  long top = 0;  // rows above the baseline of the box's top row
  long x = 0;
  std::size_t width = 0, height = 0;
  // Where its cells are found: its bitmap offset (GFX) or its bytes (u8g2).
  std::size_t source = 0;
};

// The cells of `glyph`'s box, row after row, into `cells` (as many as the box has).
using BoxCells = std::function<void(const Placed& glyph, std::vector<std::uint8_t>& cells)>;

// The font of `placed`, its grids counted against kMostFontCells before any is made, each drawn
// by `cellsOf`: on a line box as high as `lineHeight` at least, whose top is the highest set cell
// of any glyph, or `ascent` rows above the baseline where that is higher.
Expected<Font> FontOf(std::vector<Placed>& placed, long lineHeight, std::string_view name,
                      const BoxCells& cellsOf, long ascent = 0) {
  Font font;
  long descent = 0;
  for (const Placed& glyph : placed) {
    if (glyph.width == 0) continue;
    ascent = std::max(ascent, glyph.top);
    descent = std::max(descent, static_cast<long>(glyph.height) - glyph.top);
  }
  if (lineHeight > ascent + descent) descent = lineHeight - ascent;
  font.ascent = static_cast<int>(ascent);
  font.descent = static_cast<int>(descent);
  // Where each glyph's box stands in its grid, which reaches from the line box's top and the pen.
  const auto left = [](const Placed& glyph) {
    return static_cast<std::size_t>(glyph.x - std::min(glyph.x, 0L));
  };
  const auto top = [&](const Placed& glyph) {
    return static_cast<std::size_t>(ascent - glyph.top);
  };
  std::size_t cells = 0;
  for (const Placed& glyph : placed) {
    if (glyph.width == 0) continue;
    cells += (left(glyph) + glyph.width) * (top(glyph) + glyph.height);
    if (cells > kMostFontCells) return Fault(name, FontCellsText(kMostFontCells));
  }
  font.glyphs.reserve(placed.size());
  std::vector<std::uint8_t> box;
  for (Placed& glyph : placed) {
    FontGlyph made = std::move(glyph.glyph);
    if (glyph.width != 0) {
      made.xOffset = static_cast<int>(std::min(glyph.x, 0L));
      const std::size_t boxLeft = left(glyph), boxTop = top(glyph);
      made.grid.width = boxLeft + glyph.width;
      made.grid.height = boxTop + glyph.height;
      made.grid.cells.assign(made.grid.width * made.grid.height, 0);
      box.assign(glyph.width * glyph.height, 0);
      cellsOf(glyph, box);
      for (std::size_t row = 0; row < glyph.height; ++row) {
        for (std::size_t column = 0; column < glyph.width; ++column) {
          made.grid.cells[(boxTop + row) * made.grid.width + boxLeft + column] =
              box[row * glyph.width + column];
        }
      }
    }
    font.glyphs.push_back(std::move(made));
  }
  std::sort(font.glyphs.begin(), font.glyphs.end(),
            [](const FontGlyph& a, const FontGlyph& b) { return a.codePoint < b.codePoint; });
  return font;
}

// Leaves out the glyphs of `placed` whose code points are halves of UTF-16 pairs, which are no
// characters, naming them in a note of `read`.
void LeaveOutSurrogates(std::vector<Placed>& placed, std::string_view name, FontRead& read) {
  std::vector<char32_t> surrogates;
  for (const Placed& glyph : placed) {
    if (IsSurrogate(glyph.glyph.codePoint)) surrogates.push_back(glyph.glyph.codePoint);
  }
  if (surrogates.empty()) return;
  std::sort(surrogates.begin(), surrogates.end());
  read.notes.push_back(SurrogatesNote(name, surrogates));
  placed.erase(
      std::remove_if(placed.begin(), placed.end(),
                     [](const Placed& glyph) { return IsSurrogate(glyph.glyph.codePoint); }),
      placed.end());
}

// The range of each GFXglyph field, as the library's types hold it.
struct GfxField {
  const char* name;
  long long lowest, highest;
};
constexpr GfxField kGfxFields[] = {{"bitmap offset", 0, 65535}, {"width", 0, 255},
                                   {"height", 0, 255},          {"advance", 0, 255},
                                   {"x offset", -128, 127},     {"y offset", -128, 127}};

// The rows above and below the baseline that the comment in `initializer` (a GFXfont's or a
// u8g2 font's bytes) records, as the writers here write it; {0, 0} for a font without one (the
// font of another converter).
std::pair<long, long> RecordedLineBox(std::string_view initializer) {
  const std::size_t start = initializer.find(kGfxLineBoxStart);
  if (start == std::string_view::npos) return {0, 0};
  std::string_view rest = initializer.substr(start + kGfxLineBoxStart.size());
  long ascent = 0, descent = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), ascent);
  if (error != std::errc() || ascent < 0 || ascent > 255) return {0, 0};
  rest = rest.substr(static_cast<std::size_t>(end - rest.data()));
  if (rest.rfind(kGfxLineBoxMiddle, 0) != 0) return {0, 0};
  rest = rest.substr(kGfxLineBoxMiddle.size());
  const auto [below, belowError] = std::from_chars(rest.data(), rest.data() + rest.size(), descent);
  if (belowError != std::errc() || descent < 0 || descent > 255) descent = 0;
  return {ascent, descent};
}

Expected<FontRead> ReadGfx(std::string_view content, std::string_view name) {
  auto lists = Initializers(content, name);
  if (!lists) return std::move(lists).error();
  if (lists->size() != 3 || (*lists)[1].size() % 6 != 0 || (*lists)[2].size() != 3) {
    return Fault(name, ExpectedBdfText("a bitmap, a glyph table and a GFXfont"));
  }
  const Initializer& bitmap = (*lists)[0];
  const Initializer& table = (*lists)[1];
  const long long first = (*lists)[2][0], last = (*lists)[2][1], lineHeight = (*lists)[2][2];
  // The library reads the entries of first to last alone: a table may hold more after them (as
  // Adafruit's TomThumb does under an #if that is off), never fewer.
  if (first < 0 || last < first || last > 0xFFFF ||
      static_cast<std::size_t>(last - first + 1) > table.size() / 6) {
    return Fault(name, ExpectedBdfText("as many glyphs as the GFXfont's first to last"));
  }
  if (lineHeight < 0 || lineHeight > 255)
    return Fault(name, LimitText("the GFXfont's yAdvance", lineHeight, 0, 255));
  std::vector<Placed> placed;
  // The entries that stand in for a character the font lacks, as the table's comments name them:
  // "/* U+0042 (none) */", or "/* U+0042 (none: U+FFFD) */" for the default character's. Only
  // the table's own comments count: a name in the opening comment is no entry.
  const std::string_view tableText = content.substr(table.begin, table.end - table.begin);
  std::set<long long> standIns;
  std::optional<char32_t> defaultChar;
  for (std::size_t at = tableText.find("/* U+"); at != std::string_view::npos;
       at = tableText.find("/* U+", at + 1)) {
    const std::size_t end = tableText.find(" */", at);
    if (end == std::string_view::npos) break;
    const std::string_view comment = tableText.substr(at + 3, end - at - 3);
    const std::size_t none = comment.find(" (none");
    if (none == std::string_view::npos) continue;
    const auto code = ParseCodePoint(comment.substr(0, none));
    if (code) standIns.insert(static_cast<long long>(*code));
    if (const std::size_t by = comment.find("(none: "); by != std::string_view::npos) {
      const auto stands = ParseCodePoint(comment.substr(by + 7, comment.size() - by - 8));
      if (stands && *stands <= kLastCodePoint) defaultChar = static_cast<char32_t>(*stands);
    }
  }
  for (long long code = first; code <= last; ++code) {
    const long long* entry = &table.numbers[static_cast<std::size_t>(code - first) * 6];
    if (standIns.count(code) != 0) continue;
    const std::string codePoint = CodePointName(static_cast<char32_t>(code));
    for (std::size_t field = 0; field < 6; ++field) {
      const GfxField& range = kGfxFields[field];
      if (entry[field] < range.lowest || entry[field] > range.highest) {
        return Fault(name, HeaderFieldText(codePoint, range.name, entry[field], range.lowest,
                                           range.highest));
      }
    }
    const auto offset = static_cast<std::size_t>(entry[0]);
    const auto width = static_cast<std::size_t>(entry[1]),
               height = static_cast<std::size_t>(entry[2]);
    if (offset + (width * height + 7) / 8 > bitmap.size())
      return Fault(name, ExpectedBdfText("glyph " + codePoint + " within the bitmap"));
    Placed glyph;
    glyph.glyph = {static_cast<char32_t>(code), {}, static_cast<int>(entry[3]), 0};
    if (width != 0 && height != 0) {
      glyph.width = width;
      glyph.height = height;
      glyph.x = static_cast<long>(entry[4]);
      // The cursor's row is the last above the baseline: a box whose top is yOffset rows from it
      // starts 1 - yOffset rows above the baseline.
      glyph.top = 1 - static_cast<long>(entry[5]);
      glyph.source = offset;
    }
    placed.push_back(std::move(glyph));
  }
  FontRead read;
  LeaveOutSurrogates(placed, name, read);
  // The bits run on from row to row, high bit first; entries may share them.
  const auto cellsOf = [&](const Placed& glyph, std::vector<std::uint8_t>& cells) {
    for (std::size_t bit = 0; bit < cells.size(); ++bit) {
      const long long byte = bitmap[glyph.source + bit / 8];
      cells[bit] = static_cast<std::uint8_t>((byte >> (7 - bit % 8)) & 1);
    }
  };
  // A font written here records its line box, which the format has no field for; another
  // converter's font has its top at its tallest glyph's.
  const Initializer& gfxFont = (*lists)[2];
  const long ascent =
      RecordedLineBox(content.substr(gfxFont.begin, gfxFont.end - gfxFont.begin)).first;
  auto font = FontOf(placed, static_cast<long>(lineHeight), name, cellsOf, ascent);
  if (!font) return std::move(font).error();
  read.font = std::move(*font);
  // A comment is text no compiler checks: one may name a default character the table has no
  // glyph for. The font names none then, as a BDF whose DEFAULT_CHAR has no glyph, so that what
  // is read is what a folder of its drawings can keep.
  if (defaultChar && read.font.Find(*defaultChar) == nullptr) {
    read.notes.push_back(DefaultCharMissingNote(CodePointName(*defaultChar)));
  } else {
    read.font.defaultChar = defaultChar;
  }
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

Expected<FontRead> ReadU8g2Bytes(const std::vector<std::uint8_t>& bytes, std::string_view name,
                                 std::pair<long, long> lineBox = {0, 0}) {
  if (bytes.size() < 23) return Fault(name, ExpectedBdfText("the bytes of a u8g2 font"));
  const unsigned bits0 = bytes[2], bits1 = bytes[3], bitsW = bytes[4], bitsH = bytes[5],
                 bitsX = bytes[6], bitsY = bytes[7], bitsD = bytes[8];
  for (const unsigned bits : {bits0, bits1, bitsW, bitsH, bitsX, bitsY, bitsD}) {
    if (bits < 1 || bits > 8) return Fault(name, ExpectedBdfText("fields of 1 to 8 bits"));
  }
  // A glyph that moves the pen back: its advance is signed here alone (a folder, BDF and
  // every writer take 0 or more), so it is refused by name rather than read into a font that
  // nothing else can write.
  std::optional<char32_t> backwards;
  const auto broken = [&] {
    return Fault(
        name, ExpectedBdfText(backwards ? "an advance of 0 or more for " + CodePointName(*backwards)
                                        : std::string("glyphs within the font")));
  };
  std::vector<Placed> placed;
  // Where each glyph of `placed` starts in the font's bytes.
  std::vector<std::size_t> starts;
  // The fields of the glyph whose bit stream `bits` starts.
  const auto fields = [&](Bits& bits, unsigned& width, unsigned& height, unsigned& x, unsigned& y,
                          unsigned& advance) {
    return bits.Get(bitsW, width) && bits.Get(bitsH, height) && bits.Get(bitsX, x) &&
           bits.Get(bitsY, y) && bits.Get(bitsD, advance);
  };
  // The runs of a box of `total` cells, into `cells` where given: false where they do not end
  // with the box.
  const auto runs = [&](Bits& bits, std::size_t total, std::vector<std::uint8_t>* cells) {
    std::size_t count = 0;
    while (count < total) {
      unsigned zeros, ones, again;
      if (!bits.Get(bits0, zeros) || !bits.Get(bits1, ones)) return false;
      do {
        if (count + zeros + ones > total) return false;
        if (cells != nullptr) {
          std::fill_n(cells->begin() + static_cast<std::ptrdiff_t>(count + zeros), ones, 1);
        }
        count += zeros + ones;
        if (!bits.Get(1, again)) return false;
      } while (again != 0);
    }
    return true;
  };
  // Reads the glyph whose bit stream starts at `at`; its cells wait until its grid is made (and
  // counted), as a few bytes of repeated runs draw a large box.
  const auto decode = [&](char32_t codePoint, std::size_t at) -> bool {
    Bits bits(bytes, at);
    unsigned width, height, x, y, advance;
    if (!fields(bits, width, height, x, y, advance)) return false;
    Placed glyph;
    const long signedY = static_cast<long>(y) - (1L << (bitsY - 1));
    glyph.glyph = {
        codePoint, {}, static_cast<int>(static_cast<long>(advance) - (1L << (bitsD - 1))), 0};
    if (glyph.glyph.advance < 0) {
      backwards = codePoint;
      return false;
    }
    if (width != 0 && height != 0) {
      glyph.width = width;
      glyph.height = height;
      glyph.x = static_cast<long>(x) - (1L << (bitsX - 1));
      glyph.top = static_cast<long>(height) + signedY;
      glyph.source = at;
      if (!runs(bits, std::size_t{width} * height, nullptr)) return false;
    }
    placed.push_back(std::move(glyph));
    return true;
  };
  // The glyphs below U+0100: code point, size, bits; a size of 0 ends them.
  std::size_t at = 23;
  while (at + 1 < bytes.size() && bytes[at + 1] != 0) {
    starts.push_back(at);
    if (!decode(bytes[at], at + 2)) return broken();
    at += bytes[at + 1];
  }
  // Then the lookup table, whose last block ends at 0xFFFF, and the glyphs from U+0100 on.
  std::size_t table = 23 + (std::size_t{bytes[21]} << 8 | bytes[22]);
  if (table + 4 > bytes.size()) return broken();
  at = table + (std::size_t{bytes[table]} << 8 | bytes[table + 1]);
  while (at + 2 < bytes.size()) {
    const char32_t codePoint = static_cast<char32_t>(bytes[at] << 8 | bytes[at + 1]);
    if (codePoint == 0) break;
    starts.push_back(at);
    if (bytes[at + 2] < 3 || !decode(codePoint, at + 3)) return broken();
    at += bytes[at + 2];
  }
  // A code point is one glyph: the renderer finds only the first of two.
  std::vector<std::size_t> order(placed.size());
  for (std::size_t index = 0; index < order.size(); ++index) order[index] = index;
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return placed[a].glyph.codePoint < placed[b].glyph.codePoint;
  });
  for (std::size_t next = 1; next < order.size(); ++next) {
    const std::size_t a = order[next - 1], b = order[next];
    if (placed[a].glyph.codePoint == placed[b].glyph.codePoint) {
      return Fault(name,
                   GlyphTwiceText(CodePointName(placed[a].glyph.codePoint), starts[a], starts[b]));
    }
  }
  FontRead read;
  LeaveOutSurrogates(placed, name, read);
  // What was read once reads again: the runs into the box.
  const auto cellsOf = [&](const Placed& glyph, std::vector<std::uint8_t>& cells) {
    Bits bits(bytes, glyph.source);
    unsigned width, height, x, y, advance;
    fields(bits, width, height, x, y, advance);
    runs(bits, cells.size(), &cells);
  };
  // The box that covers every glyph (max_char_height from the y offset, a signed byte) is the
  // line box: a blank row above the tallest glyph, as a font of cells has, stays. A font written
  // here records its own line box, which may reach past that.
  const long boxHeight = bytes[10],
             boxBottom = static_cast<long>(bytes[12]) - (bytes[12] > 127 ? 256 : 0);
  const long ascent = std::max({0L, boxHeight + boxBottom, lineBox.first});
  const long height = std::max(boxHeight, lineBox.first + lineBox.second);
  auto font = FontOf(placed, height, name, cellsOf, ascent);
  if (!font) return std::move(font).error();
  read.font = std::move(*font);
  return read;
}

// A u8g2 font that glyphcast-convert wrote: its bytes in an initializer of numbers.
Expected<FontRead> ReadU8g2(std::string_view content, std::string_view name) {
  auto lists = Initializers(content, name);
  if (!lists) return std::move(lists).error();
  if (lists->size() != 1) return Fault(name, ExpectedBdfText("the bytes of a u8g2 font"));
  std::vector<std::uint8_t> bytes;
  for (const long long value : (*lists)[0].numbers) {
    if (value < 0 || value > 255) return Fault(name, ExpectedBdfText("bytes"));
    bytes.push_back(static_cast<std::uint8_t>(value));
  }
  const Initializer& list = (*lists)[0];
  return ReadU8g2Bytes(bytes, name,
                       RecordedLineBox(content.substr(list.begin, list.end - list.begin)));
}

// A u8g2 font as u8g2 ships it and bdfconv writes it: an array initialized by a C string,
// perhaps split into several literals over lines, whose bytes are the font (the string's closing
// NUL is past its end). Directives are passed over: a font under #ifdef U8G2_USE_LARGE_FONTS is
// read as the others. A file of several fonts is refused naming them.
Expected<FontRead> ReadShippedU8g2(std::string_view content, std::string_view name) {
  CTokenReader tokens(content, [&](std::size_t offset, const std::string& what) {
    const auto [line, column] = LineAndColumn(content, offset);
    return Failure(InvalidArgumentNumber(),
                   MalformedFileDescription(kFontFileNoun, name, line, column, what));
  });
  std::vector<std::string> names;
  std::string bytes;
  std::string_view identifier, arrayName;
  for (bool assigned = false;;) {
    auto token = tokens.Take();
    if (!token) return std::move(token).error();
    if (token->kind == CToken::Kind::kEnd) break;
    if (token->startsLine && token->Is("#")) {
      tokens.SkipLine();
      continue;
    }
    if (token->Is("[") && !identifier.empty()) arrayName = identifier;
    identifier = token->kind == CToken::Kind::kIdentifier ? token->text : std::string_view();
    if (token->Is("=")) {
      assigned = true;
      continue;
    }
    if (!assigned || token->kind != CToken::Kind::kString) {
      assigned = false;
      continue;
    }
    assigned = false;
    names.emplace_back(arrayName);
    // Adjacent literals are one string.
    for (CToken literal = *token;;) {
      if (names.size() == 1 && !AppendStringBytes(literal.text, bytes))
        return tokens.FaultAt(literal.offset, BadStringBytesText(names.back()));
      auto next = tokens.Peek();
      if (!next) return std::move(next).error();
      if (next->kind != CToken::Kind::kString) break;
      literal = *next;
      tokens.Drop();
    }
  }
  if (names.empty()) return Fault(name, ExpectedBdfText("the bytes of a u8g2 font"));
  if (names.size() > 1) return Fault(name, SeveralFontsText(names));
  return ReadU8g2Bytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), name);
}

// Marks of a font header as the libraries ship theirs: u8g2's section macro, or the GFX types.
bool LooksLikeShippedU8g2(std::string_view content) {
  return content.find("U8G2_FONT_SECTION") != std::string_view::npos;
}
bool LooksLikeShippedGfx(std::string_view content) {
  return content.find("GFXglyph") != std::string_view::npos &&
         content.find("GFXfont") != std::string_view::npos;
}

}  // namespace

bool LooksLikeFontHeader(std::string_view content) {
  return content.rfind(kGfxStart, 0) == 0 || content.rfind(kU8g2Start, 0) == 0 ||
         LooksLikeShippedU8g2(content) || LooksLikeShippedGfx(content);
}

Expected<FontRead> ReadFontHeader(std::string_view content, std::string_view name) {
  if (content.rfind(kGfxStart, 0) == 0) return ReadGfx(content, name);
  if (content.rfind(kU8g2Start, 0) == 0) return ReadU8g2(content, name);
  if (LooksLikeShippedU8g2(content)) return ReadShippedU8g2(content, name);
  if (LooksLikeShippedGfx(content)) return ReadGfx(content, name);
  return Fault(name, UnknownFontKindDescription(name));
}

}  // namespace glyphcast
