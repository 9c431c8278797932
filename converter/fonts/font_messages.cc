#include "font_messages.h"

#include "font.h"
#include "messages.h"
#include "text.h"

namespace glyphcast {

std::string FontFaultDescription(std::string_view name, std::size_t line, std::size_t column,
                                 std::string_view what) {
  std::string text = "Cannot read " + Quoted(name);
  if (line != 0) text += " at line " + std::to_string(line);
  if (line != 0 && column != 0) text += ", column " + std::to_string(column);
  text += ": ";
  text += what;
  return text;
}

std::string FontFaultPlace(std::string_view name, std::size_t line, std::size_t column,
                           std::string_view what) {
  std::string text(name);
  if (line != 0) text += ':' + std::to_string(line);
  if (line != 0 && column != 0) text += ':' + std::to_string(column);
  text += ": error: ";
  text += what;
  return text;
}

std::string UnknownFontLineText(std::string_view line) {
  return "cannot read " + Quoted(line) +
         ": a line is a property (NAME value), or U+XXXX DWIDTH n or U+XXXX XOFFSET n";
}

std::string BadFontNumberText(std::string_view keyword, std::string_view value) {
  return std::string(keyword) + " takes a number, not " + Quoted(value);
}

std::string BadPropertyValueText(std::string_view name) {
  return "the value of " + std::string(name) +
         " is a number or a string in double quotes (a quote inside doubled)";
}

std::string PropertyTwiceText(std::string_view name) {
  return std::string(name) + " is given twice";
}

std::string NoGlyphDescription(std::string_view folder) {
  return "The font folder " + Quoted(folder) +
         " holds no glyph: name each glyph's drawing by its code point, as U+0041.txt";
}

std::string FolderOptionsForFontFileDescription(std::string_view file) {
  return "The font " + Quoted(file) +
         " is a font file: --spacing and --cell are for a folder of drawings, whose glyphs have "
         "no advance of their own";
}

std::string NoGlyphInRangeDescription(std::string_view file) {
  return "The font " + Quoted(file) + " holds no glyph in the range asked for";
}

std::string FontFileWithoutGlyphDescription(std::string_view file) {
  return "The font " + Quoted(file) + " holds no glyph with a code point";
}

std::string CodePointTwiceDescription(std::string_view codePoint, std::string_view first,
                                      std::string_view second) {
  return std::string(codePoint) + " is drawn twice, in " + Quoted(first) + " and " + Quoted(second);
}

std::string BelowLineBoxText(std::size_t row, int ascent, int descent) {
  return "row " + std::to_string(row) + " is below the font's line box of " +
         std::to_string(ascent + descent) + " rows (FONT_ASCENT " + std::to_string(ascent) +
         " and FONT_DESCENT " + std::to_string(descent) + ")";
}

std::string NoAdvanceText(std::string_view codePoint, int suggested) {
  return "a blank glyph has no width of its own: give its advance in font.properties, as the "
         "line '" +
         std::string(codePoint) + " DWIDTH " + std::to_string(suggested) + "', or use --cell";
}

std::string WiderThanCellText(std::string_view codePoint, int width, int cell) {
  return std::string(codePoint) + " reaches " + std::to_string(width) +
         " columns from the pen, past the font's cell of " + std::to_string(cell) + " (DWIDTH " +
         std::to_string(cell) +
         " in font.properties): draw it narrower, or give it its own advance, as the line '" +
         std::string(codePoint) + " DWIDTH " + std::to_string(width) + "'";
}

std::string NoGlyphForDescriptionText(std::string_view codePoint) {
  return "there is no drawing of " + std::string(codePoint);
}

std::string LeftAloneNote(std::string_view name) {
  return "Leaving " + Quoted(name) +
         " alone: a font folder holds glyphs named by their code point (U+0041.txt) and "
         "font.properties";
}

std::string PropertyReplacedNote(std::string_view file, std::size_t line, std::string_view name) {
  return std::string(file) + ':' + std::to_string(line) + ": note: " + std::string(name) +
         " is written from the font's own metrics; this line is not used";
}

std::string MissingInRangeNote(std::string_view codePoints, std::size_t count, MissingGlyphs fate,
                               char32_t defaultChar) {
  std::string text = std::to_string(count) + (count == 1 ? " character" : " characters") +
                     " of the range " + (count == 1 ? "has" : "have") +
                     " no drawing: " + std::string(codePoints);
  switch (fate) {
    case MissingGlyphs::kDefaultStands:
      text += "; the default character stands for them where the format has one (BDF, gfx)";
      break;
    case MissingGlyphs::kLeftOut:
      text += "; they are left out (DEFAULT_CHAR names none to stand for them)";
      break;
    case MissingGlyphs::kDefaultOutsideRange:
      text += "; they are left out (DEFAULT_CHAR " + CodePointName(defaultChar) +
              " is outside the range; add it to the range to have it stand for them)";
      break;
  }
  return text;
}

std::string DefaultCharMissingNote(std::string_view codePoint) {
  return "DEFAULT_CHAR " + std::string(codePoint) + " has no glyph; the font names none";
}

std::string UnencodedGlyphNote(std::string_view name, std::string_view glyph) {
  return std::string(name) + ": note: the glyph " + Quoted(glyph) +
         " has no code point (ENCODING -1) and is left out";
}

std::string SurrogateNote(std::string_view name, std::string_view codePoint) {
  return std::string(name) + ": note: " + std::string(codePoint) +
         " is half of a UTF-16 pair, no character: its glyph is left out";
}

namespace {

// The most ranges a note lists: a hostile file can leave out a million glyphs, and the note is
// read by a person.
constexpr std::size_t kMostListed = 12;

// "3, 5-9, 12" of the ascending `numbers`, each as `name` writes it, the first kMostListed
// ranges and then how many more there are.
template <typename Number, typename Name>
std::string ListedRanges(const std::vector<Number>& numbers, Name name) {
  std::string text;
  std::size_t ranges = 0, left = 0;
  for (std::size_t at = 0; at < numbers.size();) {
    std::size_t end = at;
    while (end + 1 < numbers.size() && numbers[end + 1] == numbers[end] + 1) ++end;
    if (ranges++ < kMostListed) {
      if (!text.empty()) text += ", ";
      text += name(numbers[at]);
      if (end > at) text += '-' + name(numbers[end]);
    } else {
      left += end - at + 1;
    }
    at = end + 1;
  }
  if (left != 0) text += " and " + std::to_string(left) + " more";
  return text;
}

std::string GlyphNumbers(const std::vector<std::size_t>& glyphs) {
  return (glyphs.size() == 1 ? "glyph " : "glyphs ") +
         ListedRanges(glyphs, [](std::size_t number) { return std::to_string(number); });
}

}  // namespace

std::string FreeTypeCannotOpenText(std::string_view error) {
  return "FreeType reads no font in it (" + std::string(error) + ")";
}

std::string OutlineSizeNeededText() {
  return "an outline font has no size of its own: give one with --pixels N (pixels per em) or "
         "--points N (points at 141 dpi, as fontconvert takes them)";
}

std::string NoSizeOfItsOwnText() { return "the font has neither outlines nor bitmaps of a size"; }

std::string NoStrikeOfSizeText(std::string_view strikes) {
  return "a bitmap font has no glyphs of that size: its sizes are " + std::string(strikes) +
         " pixels (give one with --pixels, or none for the first)";
}

std::string FreeTypeSizeText(std::string_view error) {
  return "FreeType draws no glyph at that size (" + std::string(error) + ")";
}

std::string NoGlyphsInFaceText() { return "the font holds no glyph"; }

std::string NoUnicodeMapText() {
  return "the font maps no Unicode character to a glyph (it has no Unicode character map)";
}

std::string GlyphAtSizeTooLargeText(std::string_view codePoint, long long width, long long height) {
  return std::string(codePoint) + " would be " + std::to_string(width) + " x " +
         std::to_string(height) +
         " pixels on its line box at this size, larger than Glyphcast takes (4,096 a side); "
         "give a smaller --pixels or --points";
}

std::string GlyphsAtSizeTooManyText(std::string_view codePoint, std::size_t cells) {
  return "at this size the glyphs up to " + std::string(codePoint) + " take more than the " +
         GroupedNumber(cells) +
         " cells a font may hold in all; give a smaller --pixels or --points, or a --range";
}

std::string LineBoxTooTallText(long long ascent, long long descent, long long most) {
  return "the line box would reach " + std::to_string(ascent) + " pixels above the baseline and " +
         std::to_string(descent) + " below at this size, more than the " + std::to_string(most) +
         " Glyphcast takes";
}

std::string CollectionNote(std::string_view name, long long faces, std::string_view family,
                           std::string_view style) {
  return std::string(name) + ": note: a collection of " + std::to_string(faces) +
         " fonts; the first, " +
         Quoted(std::string(family) + (style.empty() ? "" : " ") + std::string(style)) +
         ", is read";
}

std::string UndrawnGlyphsNote(std::string_view name, const std::vector<char32_t>& codePoints,
                              std::string_view error) {
  const bool one = codePoints.size() == 1;
  return std::string(name) + ": note: FreeType cannot draw " +
         ListedRanges(codePoints, CodePointName) + " (" + std::string(error) +
         "): " + (one ? "it is" : "they are") + " left out";
}

std::string BitmapFontOptionsNote(std::string_view name, std::string_view options) {
  return std::string(name) +
         ": note: a font of bitmaps, drawn as they are: " + std::string(options) +
         " changes nothing of it";
}

std::string NotUtf8Text(unsigned byte) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  return std::string("the byte 0x") + kDigits[(byte >> 4) & 0xF] + kDigits[byte & 0xF] +
         " is no UTF-8: --range-from takes UTF-8 text";
}

std::string CharactersNotInFontNote(std::string_view name,
                                    const std::vector<char32_t>& codePoints) {
  const bool one = codePoints.size() == 1;
  // Each with the character itself, as the texts show it.
  const auto shown = [](char32_t codePoint) {
    return CodePointName(codePoint) + ' ' + EncodeUtf8(codePoint);
  };
  std::string listed;
  std::size_t at = 0;
  for (; at < codePoints.size() && at < kMostListed; ++at) {
    if (!listed.empty()) listed += ", ";
    listed += shown(codePoints[at]);
  }
  if (at < codePoints.size()) listed += " and " + std::to_string(codePoints.size() - at) + " more";
  return std::string(name) + ": note: " + std::to_string(codePoints.size()) +
         (one ? " character" : " characters") + " of the texts of --range-from " +
         (one ? "is" : "are") + " not in the font: " + listed;
}

std::string SurrogatesNote(std::string_view name, const std::vector<char32_t>& codePoints) {
  const bool one = codePoints.size() == 1;
  return std::string(name) + ": note: " + ListedRanges(codePoints, CodePointName) +
         (one ? " is half of a UTF-16 pair, no character: its glyph is"
              : " are halves of UTF-16 pairs, no characters: their glyphs are") +
         " left out";
}

std::string PsfGlyphsWithoutCodePointNote(std::string_view name,
                                          const std::vector<std::size_t>& glyphs) {
  return std::string(name) + ": note: " + GlyphNumbers(glyphs) +
         (glyphs.size() == 1 ? " has" : " have") +
         " no code point in the font's Unicode table and " + (glyphs.size() == 1 ? "is" : "are") +
         " left out";
}

std::string PsfCodePointsTakenNote(std::string_view name, const std::vector<std::size_t>& repeating,
                                   const std::vector<std::size_t>& leftOut) {
  std::string text = std::string(name) + ": note: " + GlyphNumbers(repeating) +
                     " of the Unicode table " + (repeating.size() == 1 ? "gives" : "give") +
                     " code points that an earlier glyph has, which keeps them";
  if (!leftOut.empty()) {
    text += "; " + GlyphNumbers(leftOut) + (leftOut.size() == 1 ? ", which has" : ", which have") +
            " no other, " + (leftOut.size() == 1 ? "is" : "are") + " left out";
  }
  return text;
}

std::string LineBoxGrownNote(std::string_view name, int ascent, int descent) {
  return std::string(name) +
         ": note: glyphs reach past FONT_ASCENT or FONT_DESCENT; the line box "
         "is made FONT_ASCENT " +
         std::to_string(ascent) + " and FONT_DESCENT " + std::to_string(descent) +
         " so that every glyph is drawn whole";
}

std::string PastUnicodeNote(std::string_view name, std::string_view glyph, long long code) {
  return std::string(name) + ": note: the glyph " + Quoted(glyph) + " has ENCODING " +
         std::to_string(code) + ", past Unicode's last code point (1114111), and is left out";
}

std::string ControlCharactersNote(std::string_view name, std::size_t line, std::string_view what) {
  return std::string(name) + ':' + std::to_string(line) + ": note: " + std::string(what) +
         " holds control characters, read as '?'";
}

std::string PropertyAgainNote(std::string_view name, std::size_t line, std::string_view property) {
  return std::string(name) + ':' + std::to_string(line) + ": note: " + std::string(property) +
         " is given again; this value replaces the earlier one";
}

std::string U8g2LeftOutNote(std::string_view name, const std::vector<char32_t>& codePoints) {
  const bool one = codePoints.size() == 1;
  return std::string(name) + ": note: the " + (one ? "glyph" : "glyphs") + " of " +
         ListedRanges(codePoints, CodePointName) + (one ? " is" : " are") +
         " left out: u8g2 takes U+0000 for the end of its glyph lists and of every string it "
         "draws, and its drawUTF8 takes U+FFFE and U+FFFF for a character not yet whole and for "
         "the end of the string";
}

std::string LvglZeroLeftOutNote(std::string_view name) {
  return std::string(name) +
         ": note: the glyph of U+0000 is left out: LVGL takes U+0000 for the end of a text and "
         "never looks it up";
}

std::string LvglLargeFormatNote(std::string_view name, std::string_view past) {
  return std::string(name) + ": note: " + LvglLargeFormatText(past);
}

std::string LvglLargeFormatText(std::string_view past) {
  return std::string(past) +
         ", past LVGL's normal font format: it takes the large format, which "
         "LV_FONT_FMT_TXT_LARGE 1 in lv_conf.h turns on";
}

std::string HexBaselineText(std::string_view name, int ascent, int hexAscent) {
  const int rows = ascent - hexAscent;
  return std::string(name) + ": note: the font's baseline is under row " + std::to_string(ascent) +
         ", but hex fonts have theirs under row " + std::to_string(hexAscent) +
         " (as GNU Unifont): read as hex, its glyphs stand " +
         std::to_string(rows < 0 ? -rows : rows) + (rows < 0 ? " rows higher" : " rows lower") +
         "; FONT_ASCENT " + std::to_string(hexAscent) + " and FONT_DESCENT " +
         std::to_string(16 - hexAscent) + " in font.properties keep them";
}

std::string UnknownFontKindDescription(std::string_view name) {
  return "Cannot read " + Quoted(name) +
         " as a font: it is neither BDF, PSF, a hex font (GNU Unifont's format) nor a font header "
         "(glyphcast-convert's, fontconvert's or bdfconv's)";
}

std::string UnknownCharsetText(std::string_view registry, std::string_view encoding) {
  return "the font's characters are in " + std::string(registry) + "-" + std::string(encoding) +
         "; only ISO10646 (Unicode) and ISO8859-1 fonts are read";
}

std::string ExpectedBdfText(std::string_view what) { return "expected " + std::string(what); }

std::string BadBitmapRowText() {
  return "a BITMAP row holds two hex digits for every 8 columns of the glyph's BBX";
}

std::string ExtraBitmapRowText(int height) {
  return "the BITMAP has more rows than the " + std::to_string(height) + " of its glyph's BBX";
}

std::string NoEndcharText(std::string_view glyph, std::size_t line, std::string_view keyword) {
  return "expected ENDCHAR: the glyph " + Quoted(glyph) + " of line " + std::to_string(line) +
         " is not ended before this " + std::string(keyword);
}

std::string BoxPastLimitsText(std::string_view keyword, const std::vector<long long>& values,
                              long long largest) {
  std::string text(keyword);
  for (const long long value : values) text += ' ' + std::to_string(value);
  return text + ": Glyphcast reads sides of 0 to " + std::to_string(largest) +
         " pixels and offsets of -4096 to 4096";
}

std::string GlyphTooLargeText(long long width, long long height) {
  return "a glyph of " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels is larger than Glyphcast reads (4,096 a side)";
}

std::string FontTooLargeText(std::size_t glyphs) {
  return "the font has more than " + std::to_string(glyphs) + " glyphs";
}

std::string FontCellsText(std::size_t cells) {
  return "the font's glyphs, each on its line box from its pen, take more than " +
         std::to_string(cells) + " cells";
}

std::string FontTotalCellsText(std::size_t cells) {
  return "with this glyph the font holds more than the " + GroupedNumber(cells) +
         " cells a font may hold in all";
}

std::string FontStoppedDescription(std::string_view folder) {
  return "Stopped: the folder " + Quoted(folder) + " was removed again, half made";
}

std::string BadHexLineText() {
  return "a line is a code point, ':' and 32, 64, 96 or 128 hex digits (16 rows)";
}

std::string PsfTruncatedText() { return "the file ends before the glyphs its header counts"; }

std::string PsfHeaderSizeText(std::size_t size) {
  return "the header gives its own size as " + std::to_string(size) +
         " bytes, but a PSF2 header takes 32";
}

std::string PsfGlyphBytesText(std::size_t given, std::size_t width, std::size_t height) {
  return "the header gives " + std::to_string(given) + " bytes a glyph, but a glyph of " +
         std::to_string(width) + " x " + std::to_string(height) + " pixels takes " +
         std::to_string((width + 7) / 8 * height);
}

std::string NoPixelsText(std::size_t width, std::size_t height) {
  return "the header gives glyphs of " + std::to_string(width) + " x " + std::to_string(height) +
         " pixels, where a glyph is at least 1 x 1";
}

std::string HeaderFieldText(std::string_view codePoint, std::string_view field, long long value,
                            long long lowest, long long highest) {
  return std::string(codePoint) + "'s " + std::string(field) + " is " + std::to_string(value) +
         ", where the format takes " + std::to_string(lowest) + " to " + std::to_string(highest);
}

std::string GlyphTwiceText(std::string_view codePoint, std::size_t first, std::size_t second) {
  return std::string(codePoint) + " is given twice, by the glyphs at bytes " +
         std::to_string(first) + " and " + std::to_string(second) + " of the font";
}

std::string SeveralFontsText(const std::vector<std::string>& names) {
  std::string text = std::to_string(names.size()) + " fonts (";
  for (std::size_t at = 0; at < names.size(); ++at) text += (at == 0 ? "" : ", ") + names[at];
  return text + "); put the one to read in a file of its own";
}

std::string BadStringBytesText(std::string_view font) {
  return "the bytes of " + std::string(font) + " as a C string, each escape a byte";
}

std::string FontLimitDescription(std::string_view font, std::string_view format,
                                 std::string_view codePoint, std::string_view what) {
  std::string text = "Cannot write " + Quoted(font) + " as " + std::string(format);
  if (!codePoint.empty()) text += ": " + std::string(codePoint);
  text += ": ";
  text += what;
  return text;
}

std::string LimitText(std::string_view what, long long value, long long lowest, long long highest) {
  return std::string(what) + " is " + std::to_string(value) + ", where the format takes " +
         std::to_string(lowest) + " to " + std::to_string(highest);
}

std::string RangeThatFitsText(std::string_view ranges) {
  return "; --range " + std::string(ranges) + " would fit";
}

std::string NotOneSizeText(std::string_view first, int firstWidth, std::string_view other,
                           int otherWidth) {
  return "its glyphs must be one size, but " + std::string(first) + " advances " +
         std::to_string(firstWidth) + " and " + std::string(other) + " " +
         std::to_string(otherWidth) + " (--cell WxH makes every glyph one size)";
}

std::string TilesPastText(std::size_t across, std::size_t down, std::size_t most) {
  return "its glyphs take " + std::to_string(across) + "x" + std::to_string(down) +
         " tiles of 8x8, " + std::to_string(across * down) + " where the format takes " +
         std::to_string(most) + " at most";
}

std::string InkOutsideTilesText(std::size_t across, std::size_t down) {
  return "its set cells leave its " + std::to_string(across) + "x" + std::to_string(down) +
         " tiles of 8x8 (left of the pen, or past the advance's or the line box's tiles)";
}

std::string OffsetsPastText(std::size_t last, std::size_t largest) {
  return "its last byte would be at " + std::to_string(last) + ", past the " +
         std::to_string(largest) + " that the format's offsets reach";
}

std::string HeightNotBytesText(int height, int advance, int descent) {
  const int next = (height + 7) / 8 * 8;
  return "the line box's height is " + std::to_string(height) +
         ", where the format takes a multiple of 8 (--cell " + std::to_string(advance) + "x" +
         std::to_string(next) + ", or FONT_DESCENT " + std::to_string(descent + next - height) +
         " in font.properties where it gives the line box, makes it " + std::to_string(next) + ")";
}

std::string CfbNoSpaceText(std::string_view name) {
  return Quoted(name) +
         ": note: the font has no U+0020, which Zephyr's frame buffer draws for every character "
         "outside the font's codes, and without which it reads past the font's bytes";
}

std::string CfbEntryHeightText(std::string_view height) {
  return "the height " + std::string(height) + " is no multiple of 8 from 8 to 248";
}

std::string CfbEntryWidthText(std::string_view width) {
  return "the width " + std::string(width) + " is not 1 to 255";
}

std::string CodesOutOfOrderText(std::string_view first, std::string_view last) {
  return "the codes " + std::string(first) + " to " + std::string(last) +
         " are no range from 0 to 255";
}

std::string HexWidthText(int width) {
  return "a hex glyph is 8, 16, 24 or 32 columns wide, and its advance is " + std::to_string(width);
}

std::string HexHeightText(int height) {
  return "a hex glyph is 16 rows high, and the font's line box is " + std::to_string(height) +
         " (FONT_ASCENT and FONT_DESCENT)";
}

std::string InkOutsideCellText(int width) {
  return "its set cells reach outside its cell of " + std::to_string(width) +
         " columns (its XOFFSET and DWIDTH)";
}

std::string CodePointPastText(std::string_view last) {
  return "the format has no code point past " + std::string(last);
}

std::string NoGlyphToDrawText() {
  return "it has no glyph, and a folder without a drawing is no font";
}

std::string U8g2NothingToDrawText() {
  return "it has no glyph but U+0000, U+FFFE and U+FFFF, which u8g2 cannot draw";
}

std::string LvglNothingToDrawText() {
  return "it has no glyph but U+0000, which LVGL never looks up";
}

std::string BitmapPastText(std::size_t size, std::size_t most) {
  return "its bitmap of " + std::to_string(size) + " bytes reaches past the " +
         std::to_string(most + 1) + " bytes that a glyph's bitmap_index counts";
}

std::string DrawingTooLongText(std::size_t width, std::size_t height, std::size_t most) {
  return "its drawing of " + std::to_string(width) + " x " + std::to_string(height) +
         " cells would hold more than the " + std::to_string(most) +
         " characters that a drawing holds";
}

std::string MetricsPastText(int advance, int xOffset, long largest) {
  return "its advance " + std::to_string(advance) + " or its x offset " + std::to_string(xOffset) +
         " is past what font.properties holds (DWIDTH 0 to " + std::to_string(largest) +
         ", XOFFSET -" + std::to_string(largest) + " to " + std::to_string(largest) + ")";
}

std::string UndescribablePropertyText(std::string_view name, std::string_view value) {
  return "its property " + std::string(name) + " " + std::string(value) +
         " would not read back from font.properties as it is";
}

std::string FolderExistsDescription(std::string_view folder) {
  return "The folder " + Quoted(folder) +
         " exists already; nothing is written, so that no drawing in it is replaced";
}

std::string FileInPlaceOfFolderDescription(std::string_view name) {
  return "The file " + Quoted(name) +
         " stands where the folder of drawings would be made; nothing is written, so that it is "
         "not replaced";
}

}  // namespace glyphcast
