#include "gfx_font.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "c_header.h"
#include "c_names.h"
#include "font_messages.h"

namespace glyphcast {

namespace {

// A GFXglyph's fields.
struct GfxGlyph {
  long offset = 0;
  long width = 0;
  long height = 0;
  long advance = 0;
  long x = 0;
  long y = 0;
};

}  // namespace

Expected<std::string> GfxFontOf(const Font& font, std::string_view identifier,
                                std::string_view source, std::string_view name) {
  const auto refuse = [&](const std::string& codePoint, const std::string& what) {
    return Failure(InvalidArgumentNumber(),
                   FontLimitDescription(name, "an Adafruit GFX font", codePoint, what));
  };
  const char32_t first = font.glyphs.front().codePoint;
  const char32_t last = font.glyphs.back().codePoint;
  // The first glyph the format cannot hold, as the other writers name it.
  for (const FontGlyph& glyph : font.glyphs) {
    if (glyph.codePoint > 0xFFFF)
      return refuse(CodePointName(glyph.codePoint), CodePointPastText("U+FFFF"));
  }
  if (font.height() > 255)
    return refuse({}, LimitText("the line box's height", font.height(), 0, 255));

  std::vector<std::uint8_t> bitmap;
  std::vector<GfxGlyph> table;
  std::vector<std::size_t> ofGlyph(font.glyphs.size());
  for (std::size_t index = 0; index < font.glyphs.size(); ++index) {
    const FontGlyph& glyph = font.glyphs[index];
    const InkBox ink = InkOf(glyph.grid);
    GfxGlyph made;
    made.offset = static_cast<long>(bitmap.size());
    made.width = static_cast<long>(ink.width);
    made.height = static_cast<long>(ink.height);
    made.advance = glyph.advance;
    made.x = ink.empty() ? 0 : glyph.xOffset + static_cast<long>(ink.left);
    // drawChar puts the glyph's top row at the cursor's y plus yOffset, and the cursor's row is
    // the last one above the baseline (as the library's own converter places FreeType's glyphs).
    made.y = ink.empty() ? 0 : static_cast<long>(ink.top) - font.ascent + 1;
    const std::string codePoint = CodePointName(glyph.codePoint);
    // The first glyph that does not fit names the range of those before it, which do.
    const std::string fits =
        index == 0 ? std::string()
                   : RangeThatFitsText(
                         CodePointName(first).replace(0, 2, "0x") + '-' +
                         CodePointName(font.glyphs[index - 1].codePoint).replace(0, 2, "0x"));
    if (made.offset > 65535) {
      return refuse(codePoint, LimitText("its bitmap offset", made.offset, 0, 65535) + fits);
    }
    if (made.width > 255) return refuse(codePoint, LimitText("its width", made.width, 0, 255));
    if (made.height > 255) return refuse(codePoint, LimitText("its height", made.height, 0, 255));
    if (made.advance > 255)
      return refuse(codePoint, LimitText("its advance", made.advance, 0, 255));
    if (made.x < -128 || made.x > 127)
      return refuse(codePoint, LimitText("its x offset", made.x, -128, 127));
    if (made.y < -128 || made.y > 127)
      return refuse(codePoint, LimitText("its y offset", made.y, -128, 127));
    // The set-cell box's bits, row after row with no padding between rows.
    std::uint8_t byte = 0;
    int bits = 0;
    for (std::size_t row = ink.top; row < ink.top + ink.height; ++row) {
      for (std::size_t column = ink.left; column < ink.left + ink.width; ++column) {
        byte = static_cast<std::uint8_t>(byte << 1 | (glyph.grid.At(row, column) ? 1 : 0));
        if (++bits == 8) {
          bitmap.push_back(byte);
          byte = 0;
          bits = 0;
        }
      }
    }
    if (bits != 0) bitmap.push_back(static_cast<std::uint8_t>(byte << (8 - bits)));
    ofGlyph[index] = table.size();
    table.push_back(made);
  }

  const std::string id(identifier);
  const std::string guard = CGuardFor(identifier);
  std::string header =
      "/* The Adafruit GFX font '" + CommentSafe(source) + "', made by glyphcast-convert. */\n";
  header += "#ifndef " + guard + "\n#define " + guard + "\n\n#include <stdint.h>\n\n";
  header += CHeaderHooks("\n");
  // The library's own types, under its own guard, for a unit that does not include it.
  header +=
      "#ifndef _GFXFONT_H_\n#define _GFXFONT_H_\n"
      "typedef struct {\n  uint16_t bitmapOffset;\n  uint8_t width;\n  uint8_t height;\n"
      "  uint8_t xAdvance;\n  int8_t xOffset;\n  int8_t yOffset;\n} GFXglyph;\n"
      "typedef struct {\n  uint8_t *bitmap;\n  GFXglyph *glyph;\n  uint16_t first;\n"
      "  uint16_t last;\n  uint8_t yAdvance;\n} GFXfont;\n#endif\n\n";
  header += COnceHook();
  std::string bitmapText;
  // C has no array of no element: a font of blank glyphs has one byte that nothing reads.
  if (bitmap.empty()) bitmap.push_back(0);
  for (std::size_t at = 0; at < bitmap.size(); ++at) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%02X", bitmap[at]);
    bitmapText += at % 12 == 0 ? "  " : " ";
    bitmapText += hex;
    if (at + 1 < bitmap.size()) bitmapText += ',';
    if (at % 12 == 11 || at + 1 == bitmap.size()) bitmapText += '\n';
  }
  std::string tableText;
  const FontGlyph* fallback = font.defaultChar ? font.Find(*font.defaultChar) : nullptr;
  std::size_t next = 0;
  for (char32_t codePoint = first; codePoint <= last; ++codePoint) {
    GfxGlyph entry;
    std::string note;
    if (next < font.glyphs.size() && font.glyphs[next].codePoint == codePoint) {
      entry = table[ofGlyph[next++]];
    } else if (fallback != nullptr) {
      entry = table[ofGlyph[static_cast<std::size_t>(fallback - font.glyphs.data())]];
      note = " (none: " + CodePointName(fallback->codePoint) + ")";
    } else {
      note = " (none)";
    }
    char line[96];
    std::snprintf(line, sizeof line, "  { %5ld, %3ld, %3ld, %3ld, %4ld, %4ld }%s /* %s%s */\n",
                  entry.offset, entry.width, entry.height, entry.advance, entry.x, entry.y,
                  codePoint == last ? " " : ",", CodePointName(codePoint).c_str(), note.c_str());
    tableText += line;
  }
  // The format keeps no ascent: the comment records the line box, which the reader takes back, so
  // that blank rows above the tallest glyph are not lost.
  char tail[96];
  std::snprintf(tail, sizeof tail, "0x%04X, 0x%04X, %d %s%d%s%d below */ };\n",
                static_cast<unsigned>(first), static_cast<unsigned>(last), font.height(),
                kGfxLineBoxStart.data(), font.ascent, kGfxLineBoxMiddle.data(), font.descent);
  // The bitmap and the table once in a program however many units include the header, by names
  // of the font's own hash (never shared by a font of other bytes, whatever its name); the font's
  // names reach them. The GFXfont, a few bytes, is each unit's own: drawChar takes its address.
  const std::string once = COnceName("gfx", bitmapText + tableText + tail);
  const std::string bitmaps = once + "_bitmaps", glyphs = once + "_glyphs";
  header += "extern const uint8_t " + bitmaps + "[];\n";
  header += "GLYPHCAST_ONCE const uint8_t " + bitmaps + "[] GLYPHCAST_STORAGE = {\n" + bitmapText +
            "};\n\n";
  header += "extern const GFXglyph " + glyphs + "[];\n";
  header += "GLYPHCAST_ONCE const GFXglyph " + glyphs + "[] GLYPHCAST_STORAGE = {\n" + tableText +
            "};\n\n";
  header += "static const uint8_t *const " + id + "Bitmaps GLYPHCAST_UNUSED = " + bitmaps + ";\n";
  header += "static const GFXglyph *const " + id + "Glyphs GLYPHCAST_UNUSED = " + glyphs + ";\n";
  header += "static const GFXfont " + id +
            " GLYPHCAST_UNUSED GLYPHCAST_STORAGE = {\n  (uint8_t *)" + bitmaps + ", (GFXglyph *)" +
            glyphs + ", " + tail;
  header += "\n#endif\n";
  return header;
}

}  // namespace glyphcast
