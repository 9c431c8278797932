#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace glyphcast {

// The texts of fonts: reading a folder of drawings or a font file, and each format's limits.

// What the texts call the files of fonts, in the middle of a sentence (a font file is a
// reader's noun, kFontFileNoun, for the decoder knows one by its name).
inline constexpr std::string_view kFontFolderNoun = "font folder";
/// A folder's font.properties.
inline constexpr std::string_view kFontDescriptionNoun = "font description";
/// A text whose characters a font is to hold (--range-from).
inline constexpr std::string_view kTextFileNoun = "text file";

/// A fault in a file, in words: "Cannot read '<name>' at line <line>, column <column>: <what>",
/// without the line where `line` is 0 and the column where `column` is 0.
std::string FontFaultDescription(std::string_view name, std::size_t line, std::size_t column,
                                 std::string_view what);

/// The same fault placed as compilers place theirs, for a line of its own that an IDE's problem
/// matcher catches: "<name>:<line>:<column>: error: <what>", without the column where `column`
/// is 0, and "<name>: error: <what>" where `line` is 0.
std::string FontFaultPlace(std::string_view name, std::size_t line, std::size_t column,
                           std::string_view what);

// What a description file's line can be wrong in.
std::string UnknownFontLineText(std::string_view line);
std::string BadFontNumberText(std::string_view keyword, std::string_view value);
std::string BadPropertyValueText(std::string_view name);
std::string PropertyTwiceText(std::string_view name);

// A folder's glyphs.
std::string NoGlyphDescription(std::string_view folder);
std::string FontFileWithoutGlyphDescription(std::string_view file);
/// --spacing or --cell given for a font file, whose glyphs have advances and a line box of their
/// own.
std::string FolderOptionsForFontFileDescription(std::string_view file);
/// --range leaves none of the font file's glyphs.
std::string NoGlyphInRangeDescription(std::string_view file);
std::string CodePointTwiceDescription(std::string_view codePoint, std::string_view first,
                                      std::string_view second);
std::string BelowLineBoxText(std::size_t row, int ascent, int descent);
std::string NoAdvanceText(std::string_view codePoint, int suggested);
std::string WiderThanCellText(std::string_view codePoint, int width, int cell);
std::string NoGlyphForDescriptionText(std::string_view codePoint);

// Notes: nothing fails, but the user should know.
std::string LeftAloneNote(std::string_view name);
std::string PropertyReplacedNote(std::string_view file, std::size_t line, std::string_view name);
/// What becomes of the characters of a range that have no drawing.
enum class MissingGlyphs {
  kDefaultStands,        // the default character stands for them
  kLeftOut,              // DEFAULT_CHAR names none
  kDefaultOutsideRange,  // DEFAULT_CHAR names one outside the range
};
std::string MissingInRangeNote(std::string_view codePoints, std::size_t count, MissingGlyphs fate,
                               char32_t defaultChar);
std::string DefaultCharMissingNote(std::string_view codePoint);
std::string UnencodedGlyphNote(std::string_view name, std::string_view glyph);
std::string SurrogateNote(std::string_view name, std::string_view codePoint);
std::string SurrogatesNote(std::string_view name, const std::vector<char32_t>& codePoints);
std::string PsfGlyphsWithoutCodePointNote(std::string_view name,
                                          const std::vector<std::size_t>& glyphs);
std::string PsfCodePointsTakenNote(std::string_view name, const std::vector<std::size_t>& repeating,
                                   const std::vector<std::size_t>& leftOut);
std::string HexBaselineText(std::string_view name, int ascent, int hexAscent);
std::string U8g2LeftOutNote(std::string_view name, const std::vector<char32_t>& codePoints);
/// LVGL's lookup finds no glyph for U+0000.
std::string LvglZeroLeftOutNote(std::string_view name);
/// The font `name` is past LVGL's normal font format: `past` says where.
std::string LvglLargeFormatNote(std::string_view name, std::string_view past);
/// The same without the name, to follow another note of the font on its line.
std::string LvglLargeFormatText(std::string_view past);
std::string LineBoxGrownNote(std::string_view name, int ascent, int descent);
std::string PastUnicodeNote(std::string_view name, std::string_view glyph, long long code);
std::string ControlCharactersNote(std::string_view name, std::size_t line, std::string_view what);
std::string PropertyAgainNote(std::string_view name, std::size_t line, std::string_view property);

// Reading font files.
std::string UnknownFontKindDescription(std::string_view name);
std::string UnknownCharsetText(std::string_view registry, std::string_view encoding);
std::string ExpectedBdfText(std::string_view what);
std::string BadBitmapRowText();
std::string ExtraBitmapRowText(int height);
std::string NoEndcharText(std::string_view glyph, std::size_t line, std::string_view keyword);
std::string BoxPastLimitsText(std::string_view keyword, const std::vector<long long>& values,
                              long long largest);
std::string GlyphTooLargeText(long long width, long long height);
std::string FontTooLargeText(std::size_t glyphs);
std::string FontCellsText(std::size_t cells);
std::string FontTotalCellsText(std::size_t cells);
std::string FontStoppedDescription(std::string_view folder);
std::string BadHexLineText();
std::string PsfTruncatedText();
std::string PsfHeaderSizeText(std::size_t size);
std::string PsfGlyphBytesText(std::size_t given, std::size_t width, std::size_t height);
std::string NoPixelsText(std::size_t width, std::size_t height);
std::string HeaderFieldText(std::string_view codePoint, std::string_view field, long long value,
                            long long lowest, long long highest);
std::string GlyphTwiceText(std::string_view codePoint, std::size_t first, std::size_t second);
std::string SeveralFontsText(const std::vector<std::string>& names);
std::string BadStringBytesText(std::string_view font);

// Fonts that FreeType reads.
std::string FreeTypeCannotOpenText(std::string_view error);
std::string OutlineSizeNeededText();
std::string NoSizeOfItsOwnText();
std::string NoStrikeOfSizeText(std::string_view strikes);
std::string FreeTypeSizeText(std::string_view error);
std::string NoGlyphsInFaceText();
std::string NoUnicodeMapText();
std::string GlyphAtSizeTooLargeText(std::string_view codePoint, long long width, long long height);
std::string GlyphsAtSizeTooManyText(std::string_view codePoint, std::size_t cells);
std::string LineBoxTooTallText(long long ascent, long long descent, long long most);
std::string CollectionNote(std::string_view name, long long faces, std::string_view family,
                           std::string_view style);
std::string UndrawnGlyphsNote(std::string_view name, const std::vector<char32_t>& codePoints,
                              std::string_view error);
/// `options` (--pixels, --hinting) given for the font `name`, whose glyphs are bitmaps.
std::string BitmapFontOptionsNote(std::string_view name, std::string_view options);
/// A byte of a text of --range-from that starts no UTF-8 character.
std::string NotUtf8Text(unsigned byte);
/// Characters of the texts of --range-from that the font `name` has no glyph of.
std::string CharactersNotInFontNote(std::string_view name, const std::vector<char32_t>& codePoints);

// Writing fonts: a format's limits, refused by name before anything is written.
std::string FontLimitDescription(std::string_view font, std::string_view format,
                                 std::string_view codePoint, std::string_view what);
std::string LimitText(std::string_view what, long long value, long long lowest, long long highest);
std::string RangeThatFitsText(std::string_view ranges);
std::string NotOneSizeText(std::string_view first, int firstWidth, std::string_view other,
                           int otherWidth);
std::string HexWidthText(int width);
std::string HexHeightText(int height);
std::string InkOutsideCellText(int width);
/// u8x8's tiles: a glyph of `across` x `down` tiles past `most`; set cells outside a glyph's
/// tiles; a font whose last byte `last` is past the 16-bit offsets' `largest`.
std::string TilesPastText(std::size_t across, std::size_t down, std::size_t most);
std::string InkOutsideTilesText(std::size_t across, std::size_t down);
std::string OffsetsPastText(std::size_t last, std::size_t largest);
/// Zephyr's frame buffer: a line box of `height` rows, not whole bytes (with the --cell, or the
/// FONT_DESCENT past `descent`, of the next height that is); a font `name` without a space.
std::string HeightNotBytesText(int height, int advance, int descent);
std::string CfbNoSpaceText(std::string_view name);
/// A CFB font's entry whose height `height` is no multiple of 8 from 8 to 248, whose last code
/// `last` comes before its first `first` or past 255.
std::string CfbEntryHeightText(std::string_view height);
/// A CFB font's entry whose width `width` is not 1 to 255.
std::string CfbEntryWidthText(std::string_view width);
std::string CodesOutOfOrderText(std::string_view first, std::string_view last);
std::string CodePointPastText(std::string_view last);
std::string FolderExistsDescription(std::string_view folder);
std::string FileInPlaceOfFolderDescription(std::string_view name);
std::string NoGlyphToDrawText();
std::string U8g2NothingToDrawText();
std::string LvglNothingToDrawText();
/// A bitmap of `size` bytes, whose last glyph starts past the `most` that its index holds.
std::string BitmapPastText(std::size_t size, std::size_t most);
std::string DrawingTooLongText(std::size_t width, std::size_t height, std::size_t most);
std::string MetricsPastText(int advance, int xOffset, long largest);
std::string UndescribablePropertyText(std::string_view name, std::string_view value);

}  // namespace glyphcast
