/*
 * Turns a Font into BDF text and BDF text back into a Font. Writing makes two passes over the
 * glyphs: the first measures their ink, since the bounding box and the width class stand ahead of
 * the glyphs in the file, and the second prints them. Reading pulls lines from one BdfLines
 * cursor, which the nested loops for properties, glyphs and bitmap rows share, and keeps the
 * glyphs as BDF places them. Their grids are built after ENDFONT, when the line box is known,
 * because row 0 of a grid is the top of that box.
 */
#include "bdf_font.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <map>
#include <vector>

#include "font_messages.h"

namespace glyphcast {

namespace {

// `value` / `whole` in thousandths, rounded half away from zero, in whole numbers (`whole` > 0).
long Thousandths(int value, int whole) {
  // Both terms are doubled so that adding `whole` adds a half before the division cuts the
  // fraction off. An advance of 5 at 12 pixels gives (10000 + 12) / 24 = 417, where 416.67 is
  // exact. A negative value is turned positive first, since integer division cuts towards zero and
  // would round it the wrong way.
  const long scaled = 2000L * value, twice = 2L * whole;
  return scaled >= 0 ? (scaled + whole) / twice : -((whole - scaled) / twice);
}

// The properties BdfOf writes from the font's metrics and encoding itself.
constexpr std::string_view kWrittenProperties[] = {
    "FONT_ASCENT",  "FONT_DESCENT", "DEFAULT_CHAR",     "PIXEL_SIZE",      "POINT_SIZE",
    "RESOLUTION_X", "RESOLUTION_Y", "CHARSET_REGISTRY", "CHARSET_ENCODING"};

// BdfOf filters a font's own properties through this, so that none of these names stands twice in
// its list. ReadBdf uses it to leave out the ones it does not read, such as PIXEL_SIZE, which are
// worked out again on writing.
bool Written(std::string_view property) {
  return std::find(std::begin(kWrittenProperties), std::end(kWrittenProperties), property) !=
         std::end(kWrittenProperties);
}

// Where a glyph's set cells stand, in BDF's terms: BBX width, height and the offsets of its lower
// left corner from the origin, y upwards.
struct Box {
  int width = 0;
  int height = 0;
  int x = 0;
  int y = 0;
};

// A grid counts rows down from the top of the line box, BDF counts up from the baseline, so y is
// the ascent less the row just below the ink. With an ascent of 12 and ink in rows 3 to 13, y is
// 12 - 14 = -2: two rows hang below the baseline. A glyph without ink gets a box of zeros.
Box BoxOf(const Font& font, const FontGlyph& glyph, const InkBox& ink) {
  if (ink.empty()) return {};
  return {static_cast<int>(ink.width), static_cast<int>(ink.height),
          glyph.xOffset + static_cast<int>(ink.left),
          font.ascent - static_cast<int>(ink.top + ink.height)};
}

const char kHexDigits[] = "0123456789ABCDEF";

// A string property's value for `text`: in double quotes, a quote inside doubled, no line end.
std::string QuotedValue(std::string_view text) {
  std::string value = "\"";
  for (const char c : text) {
    // Doubling keeps the value's end findable: `a"b` becomes `"a""b"`, which Unquoted turns back.
    if (c == '"') value += '"';
    value += static_cast<unsigned char>(c) < 0x20 ? '?' : c;
  }
  return value + '"';
}

// A string property's text: `value` without its quotes, doubled quotes single.
std::string Unquoted(std::string_view value) {
  if (value.size() < 2 || value.front() != '"') return std::string(value);
  std::string text;
  for (std::size_t at = 1; at + 1 < value.size(); ++at) {
    text += value[at];
    if (value[at] == '"') ++at;
  }
  return text;
}

}  // namespace

// The word must stand at the very first byte with a space after it; rfind from position 0 compares
// there alone and does not search the rest of a large file. ReadBdf is more lenient and passes
// over blank and COMMENT lines ahead of STARTFONT.
bool LooksLikeBdf(std::string_view content) { return content.rfind("STARTFONT ", 0) == 0; }

std::string BdfOf(const Font& font, std::string_view family) {
  // At least 1, because Thousandths divides by this and a font without rows would divide by zero.
  const int pixels = std::max(font.height(), 1);
  std::vector<InkBox> inks;
  inks.reserve(font.glyphs.size());
  Box bounds;
  bool anyInk = false;
  int left = 0, right = 0, bottom = 0, top = 0;
  bool oneWidth = true;
  for (const FontGlyph& glyph : font.glyphs) {
    inks.push_back(InkOf(glyph.grid));
    oneWidth = oneWidth && glyph.advance == font.glyphs.front().advance;
    if (inks.back().empty()) continue;
    const Box box = BoxOf(font, glyph, inks.back());
    // The first inked box sets all four edges; starting from zero would stretch the bounds to the
    // origin even where no glyph reaches it.
    if (!anyInk) {
      left = box.x, right = box.x + box.width, bottom = box.y, top = box.y + box.height;
      anyInk = true;
    }
    left = std::min(left, box.x);
    right = std::max(right, box.x + box.width);
    bottom = std::min(bottom, box.y);
    top = std::max(top, box.y + box.height);
  }
  bounds = anyInk ? Box{right - left, top - bottom, left, bottom} : Box{0, 0, 0, 0};

  std::string familyName =
      font.Property("FAMILY_NAME") ? Unquoted(*font.Property("FAMILY_NAME")) : std::string(family);
  for (char& c : familyName) {
    // An X font name is split at hyphens; its fields hold none.
    if (c == '-' || static_cast<unsigned char>(c) < 0x20) c = ' ';
  }
  const std::string name =
      !font.name.empty()
          ? font.name
          : "-Glyphcast-" + familyName + "-Medium-R-Normal--" + std::to_string(pixels) + '-' +
                std::to_string(pixels * 10) + "-72-72-" + (oneWidth ? "C" : "P") + "-" +
                std::to_string(font.glyphs.empty() ? 0 : font.glyphs.front().advance * 10) +
                "-ISO10646-1";

  // The list is gathered in full before it is printed, because STARTPROPERTIES gives its length
  // first.
  std::vector<std::pair<std::string, std::string>> properties = {
      {"FONT_ASCENT", std::to_string(font.ascent)},
      {"FONT_DESCENT", std::to_string(font.descent)},
      {"PIXEL_SIZE", std::to_string(pixels)},
      {"POINT_SIZE", std::to_string(pixels * 10)},
      {"RESOLUTION_X", "72"},
      {"RESOLUTION_Y", "72"},
      {"CHARSET_REGISTRY", "\"ISO10646\""},
      {"CHARSET_ENCODING", "\"1\""},
  };
  if (font.defaultChar) {
    properties.emplace_back("DEFAULT_CHAR",
                            std::to_string(static_cast<unsigned>(*font.defaultChar)));
  }
  // A FAMILY_NAME of the font's own is copied by the loop below, so adding one here as well would
  // write it twice.
  if (!font.Property("FAMILY_NAME"))
    properties.emplace_back("FAMILY_NAME", QuotedValue(familyName));
  for (const auto& property : font.properties) {
    if (!Written(property.first)) properties.push_back(property);
  }

  std::string bdf = "STARTFONT 2.1\n";
  bdf += "FONT " + name + '\n';
  bdf += "SIZE " + std::to_string(pixels) + " 72 72\n";
  bdf += "FONTBOUNDINGBOX " + std::to_string(bounds.width) + ' ' + std::to_string(bounds.height) +
         ' ' + std::to_string(bounds.x) + ' ' + std::to_string(bounds.y) + '\n';
  bdf += "STARTPROPERTIES " + std::to_string(properties.size()) + '\n';
  for (const auto& [key, value] : properties) {
    bdf += key;
    bdf += ' ';
    // A line end or another control in a value would start a line of its own to a reader.
    for (const char c : value) bdf += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    bdf += '\n';
  }
  bdf += "ENDPROPERTIES\n";
  bdf += "CHARS " + std::to_string(font.glyphs.size()) + '\n';
  for (std::size_t index = 0; index < font.glyphs.size(); ++index) {
    const FontGlyph& glyph = font.glyphs[index];
    const InkBox& ink = inks[index];
    const Box box = BoxOf(font, glyph, ink);
    bdf += "STARTCHAR " + CodePointName(glyph.codePoint) + '\n';
    bdf += "ENCODING " + std::to_string(static_cast<unsigned>(glyph.codePoint)) + '\n';
    // The advance in thousandths of the font's size in points, which at 72 dots an inch is its
    // size in pixels, rounded half away from zero.
    bdf += "SWIDTH " + std::to_string(Thousandths(glyph.advance, pixels)) + " 0\n";
    bdf += "DWIDTH " + std::to_string(glyph.advance) + " 0\n";
    bdf += "BBX " + std::to_string(box.width) + ' ' + std::to_string(box.height) + ' ' +
           std::to_string(box.x) + ' ' + std::to_string(box.y) + '\n';
    bdf += "BITMAP\n";
    // Rows are padded to whole bytes: ink 10 cells wide takes 2 bytes, or 4 hex digits. A blank
    // glyph has no rows, so nothing stands between its BITMAP and ENDCHAR.
    const std::size_t bytes = (ink.width + 7) / 8;
    for (std::size_t row = ink.top; row < ink.top + ink.height; ++row) {
      for (std::size_t byte = 0; byte < bytes; ++byte) {
        unsigned value = 0;
        for (std::size_t bit = 0; bit < 8; ++bit) {
          const std::size_t column = ink.left + byte * 8 + bit;
          // The leftmost cell is the highest bit: cells 0 and 3 set give 0x80 + 0x10 = 0x90,
          // printed as 90. Columns past the ink are padding and stay 0; that test comes first, so
          // the grid is not asked for them.
          if (column < ink.left + ink.width && glyph.grid.At(row, column)) value |= 0x80u >> bit;
        }
        bdf += kHexDigits[value >> 4];
        bdf += kHexDigits[value & 15];
      }
      bdf += '\n';
    }
    bdf += "ENDCHAR\n";
  }
  bdf += "ENDFONT\n";
  return bdf;
}

namespace {

// The most glyphs a font file may hold: every code point of Unicode once.
constexpr std::size_t kMostGlyphs = 0x110000;
// The largest side of a glyph: a grid's.
constexpr long long kLargestSide = 4096;

// A BDF file read line by line.
class BdfLines {
 public:
  // Both views are kept, not copied: the text and the name must outlive this object, and the
  // keywords and rests that Next hands out point into the same text.
  BdfLines(std::string_view content, std::string_view name) : rest_(content), name_(name) {}

  // The next line that is not a comment or blank, split into its keyword and the rest; false at
  // the end.
  bool Next(std::string_view& keyword, std::string_view& rest) {
    while (!rest_.empty()) {
      // Counted before anything is skipped, so that blank and COMMENT lines count too and a fault
      // names the line an editor shows.
      ++number_;
      const std::size_t end = std::min(rest_.find('\n'), rest_.size());
      std::string_view line = rest_.substr(0, end);
      rest_.remove_prefix(std::min(end + 1, rest_.size()));
      while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
        line.remove_suffix(1);
      while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
      if (line.empty()) continue;
      const std::size_t space = std::min(line.find_first_of(" \t"), line.size());
      keyword = line.substr(0, space);
      if (keyword == "COMMENT") continue;
      rest = line.substr(space);
      while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
      return true;
    }
    return false;
  }

  // Names the line Next handed out last, so a fault has to be raised before another line is
  // fetched. Faults found after the reading loop carry the line of ENDFONT.
  Failure Fault(const std::string& what) const {
    return Failure(InvalidArgumentNumber(), FontFaultDescription(name_, number_, what));
  }
  std::size_t number() const { return number_; }

 private:
  std::string_view rest_;
  std::string_view name_;
  std::size_t number_ = 0;
};

// The integers of `text`, which must hold exactly `count` of them.
std::optional<std::vector<long long>> Integers(std::string_view text, std::size_t count) {
  std::vector<long long> values;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
    long long value = 0;
    const std::string_view word = text.substr(0, end);
    const auto [stop, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error != std::errc() || stop != word.data() + word.size()) return std::nullopt;
    if (value < -1000000 || value > 1000000) return std::nullopt;
    values.push_back(value);
    text.remove_prefix(end);
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  }
  // Fewer numbers than asked for fail; further ones are checked and then dropped, so `DWIDTH 8 0`
  // yields its 8 when one number is asked for.
  if (values.size() < count) return std::nullopt;
  values.resize(count);
  return values;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Whether a box can be drawn on a grid: sides of 0 to 4,096 pixels, offsets of no more than
// 4,096 either way, so that a line box and a glyph's columns stay within a grid's side.
bool Placeable(const Box& box) {
  return box.width >= 0 && box.height >= 0 && box.width <= kLargestSide &&
         box.height <= kLargestSide && box.x >= -kLargestSide && box.x <= kLargestSide &&
         box.y >= -kLargestSide && box.y <= kLargestSide;
}

// A glyph as BDF places it, before the line box is known.
struct BdfGlyph {
  char32_t codePoint = 0;
  int advance = 0;
  Box box;
  // The box's rows, top first, each BBX width cells.
  std::vector<std::uint8_t> cells;
};

}  // namespace

Expected<FontRead> ReadBdf(std::string_view content, std::string_view name) {
  BdfLines lines(content, name);
  std::string_view keyword, rest;
  if (!lines.Next(keyword, rest) || keyword != "STARTFONT") {
    return lines.Fault(ExpectedBdfText("STARTFONT: this is no BDF font"));
  }
  FontRead read;
  Font& font = read.font;
  std::optional<int> ascent, descent;
  Box fontBox;
  std::string registry, encoding;
  std::vector<BdfGlyph> glyphs;
  // Maps a code point to its index in `glyphs`. It catches a second glyph for the same code and
  // later yields the glyphs in ascending order, which Font::Find needs for its binary search.
  std::map<char32_t, std::size_t> byCodePoint;
  bool ended = false;
  // Keywords without a branch here, such as SIZE and CHARS, are passed over, so the glyph count a
  // file states is not compared with the glyphs found. Reading stops at ENDFONT and ignores what
  // follows it.
  while (!ended && lines.Next(keyword, rest)) {
    if (keyword == "FONT") {
      font.name = std::string(rest);
    } else if (keyword == "FONTBOUNDINGBOX") {
      const auto values = Integers(rest, 4);
      if (!values) return lines.Fault(ExpectedBdfText("FONTBOUNDINGBOX width height x y"));
      fontBox = {static_cast<int>((*values)[0]), static_cast<int>((*values)[1]),
                 static_cast<int>((*values)[2]), static_cast<int>((*values)[3])};
      if (!Placeable(fontBox)) return lines.Fault(GlyphTooLargeText(fontBox.width, fontBox.height));
    } else if (keyword == "STARTPROPERTIES") {
      while (true) {
        if (!lines.Next(keyword, rest)) return lines.Fault(ExpectedBdfText("ENDPROPERTIES"));
        if (keyword == "ENDPROPERTIES") break;
        if (keyword == "FONT_ASCENT" || keyword == "FONT_DESCENT") {
          const auto value = Integers(rest, 1);
          if (!value || (*value)[0] < 0 || (*value)[0] > kLargestSide) {
            return lines.Fault(ExpectedBdfText(std::string(keyword) + " 0 to 4096"));
          }
          (keyword == "FONT_ASCENT" ? ascent : descent) = static_cast<int>((*value)[0]);
        } else if (keyword == "DEFAULT_CHAR") {
          const auto value = Integers(rest, 1);
          if (!value) return lines.Fault(ExpectedBdfText("DEFAULT_CHAR code"));
          if ((*value)[0] >= 0 && (*value)[0] <= static_cast<long long>(kLastCodePoint)) {
            font.defaultChar = static_cast<char32_t>((*value)[0]);
          }
        } else if (keyword == "CHARSET_REGISTRY") {
          registry = Unquoted(rest);
        } else if (keyword == "CHARSET_ENCODING") {
          encoding = Unquoted(rest);
        } else if (!Written(keyword)) {
          // A value is a number or a quoted string; some fonts leave a string unquoted.
          const bool number =
              !rest.empty() && rest.find_first_not_of("-0123456789") == std::string_view::npos;
          const bool quoted = rest.size() >= 2 && rest.front() == '"' && rest.back() == '"';
          // A bare string is stored quoted, so `Courier` becomes `"Courier"` and the list holds
          // values in the form in which BdfOf writes them.
          font.properties.emplace_back(std::string(keyword),
                                       number || quoted ? std::string(rest) : QuotedValue(rest));
        }
      }
      for (char& c : registry) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      // The charset is judged once the block has ended, since registry and encoding may come in
      // either order. ISO8859-1 needs no mapping: its codes equal the first 256 code points of
      // Unicode. A font that names no registry is read as Unicode too.
      const bool unicode = registry == "ISO10646" && encoding == "1";
      const bool latin1 = registry == "ISO8859" && encoding == "1";
      if (!registry.empty() && !unicode && !latin1) {
        return lines.Fault(UnknownCharsetText(registry, encoding));
      }
    } else if (keyword == "STARTCHAR") {
      const std::string glyphName(rest);
      std::optional<long long> code;
      BdfGlyph glyph;
      glyph.box = fontBox;
      bool hasAdvance = false;
      // Kept apart from `cells`, which stay empty for a box without area even after BITMAP was
      // read.
      bool bitmapRead = false;
      while (true) {
        if (!lines.Next(keyword, rest)) return lines.Fault(ExpectedBdfText("ENDCHAR"));
        if (keyword == "ENCODING") {
          const auto value = Integers(rest, 1);
          if (!value) return lines.Fault(ExpectedBdfText("ENCODING code"));
          code = (*value)[0];
        } else if (keyword == "DWIDTH") {
          const auto value = Integers(rest, 1);
          if (!value || (*value)[0] < 0 || (*value)[0] > kLargestSide)
            return lines.Fault(ExpectedBdfText("DWIDTH 0 to 4096"));
          glyph.advance = static_cast<int>((*value)[0]);
          hasAdvance = true;
        } else if (keyword == "BBX") {
          const auto values = Integers(rest, 4);
          if (!values) return lines.Fault(ExpectedBdfText("BBX width height x y"));
          glyph.box = {static_cast<int>((*values)[0]), static_cast<int>((*values)[1]),
                       static_cast<int>((*values)[2]), static_cast<int>((*values)[3])};
          // The cells are sized from the box as BITMAP finds it: a box after them would be read
          // past.
          if (!glyph.cells.empty() || bitmapRead)
            return lines.Fault(ExpectedBdfText("BBX before BITMAP"));
          if (!Placeable(glyph.box)) {
            return lines.Fault(GlyphTooLargeText(glyph.box.width, glyph.box.height));
          }
        } else if (keyword == "BITMAP") {
          if (bitmapRead) return lines.Fault(PropertyTwiceText("BITMAP"));
          bitmapRead = true;
          const std::size_t width = static_cast<std::size_t>(glyph.box.width);
          glyph.cells.assign(width * static_cast<std::size_t>(glyph.box.height), 0);
          for (int row = 0; row < glyph.box.height; ++row) {
            // A row's digits arrive as the keyword, being the first word of their line. A box 10
            // wide needs 4 digits; a longer row is accepted if its extra characters are hex digits
            // too. Testing the length first keeps the index below inside the word.
            if (!lines.Next(keyword, rest) || keyword.size() < (width + 7) / 8 * 2) {
              return lines.Fault(BadBitmapRowText());
            }
            for (std::size_t column = 0; column < width; ++column) {
              // A digit holds four cells, highest bit leftmost: column 5 lies in digit 1 and is
              // its bit 3 - 1 = 2. The row 90C0 sets columns 0, 3, 8 and 9.
              const int digit = HexValue(keyword[column / 4]);
              if (digit < 0) return lines.Fault(BadBitmapRowText());
              glyph.cells[static_cast<std::size_t>(row) * width + column] =
                  (digit >> (3 - column % 4)) & 1;
            }
            for (const char c : keyword) {
              if (HexValue(c) < 0) return lines.Fault(BadBitmapRowText());
            }
          }
        } else if (keyword == "ENDCHAR") {
          break;
        }
      }
      // Decided after ENDCHAR, so that the glyph's lines are used up and the outer loop goes on
      // behind them. BDF writes -1 for a glyph outside the font's encoding.
      if (!code || *code < 0) {
        read.notes.push_back(UnencodedGlyphNote(name, glyphName));
        continue;
      }
      if (*code > static_cast<long long>(kLastCodePoint))
        return lines.Fault(ExpectedBdfText("ENCODING 0 to 1114111"));
      glyph.codePoint = static_cast<char32_t>(*code);
      if (IsSurrogate(glyph.codePoint)) {
        read.notes.push_back(SurrogateNote(name, CodePointName(glyph.codePoint)));
        continue;
      }
      // Without a DWIDTH the pen moves on to the right edge of the box: x 1 and width 7 give an
      // advance of 8.
      if (!hasAdvance) glyph.advance = glyph.box.x + glyph.box.width;
      if (glyphs.size() == kMostGlyphs) return lines.Fault(FontTooLargeText(kMostGlyphs));
      if (!byCodePoint.emplace(glyph.codePoint, glyphs.size()).second) {
        return lines.Fault(PropertyTwiceText("ENCODING " + std::to_string(*code)));
      }
      glyphs.push_back(std::move(glyph));
    } else if (keyword == "ENDFONT") {
      ended = true;
    }
  }
  if (!ended) return lines.Fault(ExpectedBdfText("ENDFONT"));

  // The line box: the font's own, else its bounding box's, grown where a glyph's set cells reach
  // past it, so that every glyph is drawn whole.
  font.ascent = ascent.value_or(std::max(fontBox.height + fontBox.y, 0));
  // A bounding box 16 high at y -4 gives an ascent of 12 and, here, a descent of 4. A box that
  // starts above the baseline gets 0, not a negative descent.
  font.descent = descent.value_or(std::max(-fontBox.y, 0));
  int needAscent = font.ascent, needDescent = font.descent;
  for (const BdfGlyph& glyph : glyphs) {
    // A blank glyph draws nothing, so its box must not make the line taller.
    if (std::find(glyph.cells.begin(), glyph.cells.end(), 1) == glyph.cells.end()) continue;
    // The whole box counts, blank rows included, because the second pass copies the whole box:
    // with an ascent of 12, a box 9 high at y 5 needs 14. Without this growth `top` below would
    // come to -2 and wrap round as an unsigned number.
    needAscent = std::max(needAscent, glyph.box.y + glyph.box.height);
    needDescent = std::max(needDescent, -glyph.box.y);
  }
  if (needAscent != font.ascent || needDescent != font.descent) {
    font.ascent = needAscent;
    font.descent = needDescent;
    read.notes.push_back(LineBoxGrownNote(name, font.ascent, font.descent));
  }
  // Tested after the growth, since an ascent and a descent that are each within the limit can pass
  // it together.
  if (font.height() > kLargestSide) return lines.Fault(GlyphTooLargeText(0, font.height()));

  std::size_t cells = 0;
  for (const auto& [codePoint, index] : byCodePoint) {
    const BdfGlyph& glyph = glyphs[index];
    FontGlyph made{codePoint, {}, glyph.advance, 0};
    const bool inked = std::find(glyph.cells.begin(), glyph.cells.end(), 1) != glyph.cells.end();
    if (inked) {
      // Columns left of the pen become the offset, columns right of it become blank cells in the
      // grid. An x of -1 gives offset -1 and left 0; an x of 2 gives offset 0 and left 2. BoxOf
      // adds the two again when the font is written.
      made.xOffset = std::min(glyph.box.x, 0);
      const std::size_t left = static_cast<std::size_t>(glyph.box.x - made.xOffset);
      const std::size_t top =
          static_cast<std::size_t>(font.ascent - glyph.box.y - glyph.box.height);
      const std::size_t width = static_cast<std::size_t>(glyph.box.width);
      if (left + width > static_cast<std::size_t>(kLargestSide))
        return lines.Fault(GlyphTooLargeText(static_cast<long long>(left) + glyph.box.width, 0));
      Grid& grid = made.grid;
      grid.width = left + width;
      grid.height = top + static_cast<std::size_t>(glyph.box.height);
      // A small file of glyphs far from their pen must not take memory without bound.
      cells += grid.width * grid.height;
      if (cells > kMostFontCells) return lines.Fault(FontCellsText(kMostFontCells));
      grid.cells.assign(grid.width * grid.height, 0);
      for (std::size_t row = 0; row < static_cast<std::size_t>(glyph.box.height); ++row) {
        for (std::size_t column = 0; column < width; ++column) {
          grid.cells[(top + row) * grid.width + left + column] = glyph.cells[row * width + column];
        }
      }
    }
    font.glyphs.push_back(std::move(made));
  }
  // Find searches font.glyphs, so this has to wait until the list is complete.
  if (font.defaultChar && font.Find(*font.defaultChar) == nullptr) {
    read.notes.push_back(DefaultCharMissingNote(CodePointName(*font.defaultChar)));
    font.defaultChar.reset();
  }
  return read;
}

}  // namespace glyphcast
