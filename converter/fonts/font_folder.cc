#include "font_folder.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <utility>

#include "bitmap_reader.h"
#include "drawing_reader.h"
#include "font_messages.h"
#include "input_file.h"
#include "messages.h"
#include "platform_messages.h"
#include "text.h"
#include "text_lines.h"

namespace glyphcast {

namespace {

// The most a description file may hold: a line for each glyph of all of Unicode's planes fits.
constexpr std::size_t kLargestDescription = std::size_t{64} << 20;
// The largest metric a description may give, in pixels: as large as a grid's side.
constexpr long kLargestMetric = 4096;

// The properties that a font's metrics and encoding decide; a description's own are not used.
constexpr std::string_view kDerivedProperties[] = {"PIXEL_SIZE",       "POINT_SIZE",
                                                   "RESOLUTION_X",     "RESOLUTION_Y",
                                                   "CHARSET_REGISTRY", "CHARSET_ENCODING"};

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The first word of `text`, which loses it and the blanks after it.
std::string_view NextWord(std::string_view& text) {
  const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
  const std::string_view word = text.substr(0, end);
  text = Trimmed(text.substr(end));
  return word;
}

bool WithinMetrics(int value, long lowest) { return value >= lowest && value <= kLargestMetric; }

std::optional<long> ParseInteger(std::string_view text, long lowest, long highest) {
  long value = 0;
  const char* end = text.data() + text.size();
  // The whole text must be the number: from_chars stops at the first other character, so `12px`
  // leaves `stop` short of the end. It takes a minus but no plus sign and no leading blank.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc() || stop != end || value < lowest || value > highest)
    return std::nullopt;
  return value;
}

// A property's name as BDF takes it: a word of printable characters, any of them ('-' and '='
// too). A line starting with '#' is a comment, and one starting with "U+" a glyph's.
bool IsPropertyName(std::string_view name) {
  if (name.empty() || name[0] == '#') return false;
  if (name.size() >= 2 && (name[0] == 'U' || name[0] == 'u') && name[1] == '+') return false;
  return std::all_of(name.begin(), name.end(),
                     [](char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7F; });
}

// A BDF property's value: an integer of 32 bits, or a string in double quotes with any quote
// inside doubled (as Font keeps them).
bool IsPropertyValue(std::string_view value) {
  // A control would end the value's line, or start a new one, for a reader of the font.
  if (std::any_of(value.begin(), value.end(),
                  [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; })) {
    return false;
  }
  return IsPropertyNumber(value) || IsPropertyString(value);
}

// `text` with every control character as '?', so that a name cannot end a comment's line.
std::string OneLine(std::string_view text) {
  std::string line(text);
  for (char& c : line) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return line;
}

// How many columns a glyph's drawing has once read: to its last set cell.
int DrawnWidth(const Grid& grid) {
  // Blank columns left of the ink count, blank ones right of it do not: ink in columns 2 to 6
  // gives 7. ReadFontFolder and FontDescriptionText both measure with this; if they differed, an
  // advance left out of a description would come back changed.
  const InkBox ink = InkOf(grid);
  return ink.empty() ? 0 : static_cast<int>(ink.left + ink.width);
}

}  // namespace

Expected<FontDescription> ParseFontDescription(std::string_view content, std::string_view name) {
  FontDescription description;
  std::set<std::string, std::less<>> seen;
  TextLines lines(content);
  const auto fault = [&](const std::string& what) { return FontFault(name, lines.number(), what); };
  KeywordLine read;
  while (lines.NextKeywordLine(read)) {
    const std::size_t lineNumber = lines.number();
    const std::string_view line = read.line, keyword = read.keyword;
    std::string_view rest = read.rest;
    if (const auto codePoint = CodePointOfFileName(keyword);
        codePoint && keyword.find('.') == std::string_view::npos) {
      const std::string_view metric = NextWord(rest);
      const bool advance = metric == "DWIDTH";
      if (!advance && metric != "XOFFSET") return fault(UnknownFontLineText(line));
      const auto value = ParseInteger(rest, advance ? 0 : -kLargestMetric, kLargestMetric);
      if (!value) return fault(BadFontNumberText(metric, rest));
      auto& metrics = advance ? description.advances : description.xOffsets;
      if (!metrics.emplace(*codePoint, static_cast<int>(*value)).second)
        return fault(PropertyTwiceText(std::string(keyword) + ' ' + std::string(metric)));
      continue;
    }
    if (!IsPropertyName(keyword)) return fault(UnknownFontLineText(line));
    if (!seen.emplace(keyword).second) return fault(PropertyTwiceText(keyword));
    if (keyword == "DWIDTH") {
      const auto value = ParseInteger(rest, 0, kLargestMetric);
      if (!value) return fault(BadFontNumberText(keyword, rest));
      description.advance = static_cast<int>(*value);
    } else if (keyword == "FONT_ASCENT" || keyword == "FONT_DESCENT") {
      const auto value = ParseInteger(rest, 0, kLargestMetric);
      if (!value) return fault(BadFontNumberText(keyword, rest));
      (keyword == "FONT_ASCENT" ? description.ascent : description.descent) =
          static_cast<int>(*value);
    } else if (keyword == "DEFAULT_CHAR") {
      const auto value = ParseCodePoint(rest);
      if (!value || *value > kLastCodePoint) return fault(BadFontNumberText(keyword, rest));
      description.defaultChar = static_cast<char32_t>(*value);
    } else if (keyword == "FONT") {
      if (rest.empty()) return fault(UnknownFontLineText(line));
      description.name = OneLine(rest);
    } else if (std::find(std::begin(kDerivedProperties), std::end(kDerivedProperties), keyword) !=
               std::end(kDerivedProperties)) {
      description.notes.push_back(PropertyReplacedNote(name, lineNumber, keyword));
    } else {
      if (!IsPropertyValue(rest)) return fault(BadPropertyValueText(keyword));
      description.properties.emplace_back(std::string(keyword), std::string(rest));
    }
  }
  return description;
}

std::string FontDescriptionText(const Font& font, std::string_view source, int spacing) {
  std::string text =
      "# The font " + Quoted(OneLine(source)) +
      ", read by glyphcast-convert: its settings in BDF's words, and each\n"
      "# glyph's advance (DWIDTH) and offset (XOFFSET) where it has one of its own.\n";
  if (!font.name.empty()) text += "FONT " + font.name + '\n';
  text += "FONT_ASCENT " + std::to_string(font.ascent) + '\n';
  text += "FONT_DESCENT " + std::to_string(font.descent) + '\n';
  if (font.defaultChar) text += "DEFAULT_CHAR " + CodePointName(*font.defaultChar) + '\n';
  for (const auto& [key, value] : font.properties) {
    text += key;
    text += ' ';
    text += value;
    text += '\n';
  }
  // A monospace font's one advance, which a glyph redrawn narrower keeps.
  std::optional<int> cell;
  if (IsMonospace(font)) {
    std::map<int, std::size_t> counts;
    for (const FontGlyph& glyph : font.glyphs) ++counts[glyph.advance];
    cell = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
             return a.second < b.second;
           })->first;
    text += "DWIDTH " + std::to_string(*cell) + '\n';
  }
  for (const FontGlyph& glyph : font.glyphs) {
    const int width = DrawnWidth(glyph.grid);
    // A glyph that reaches past the cell keeps its advance by a line of its own: the cell's
    // alone, the folder would refuse it as overlapping the next.
    const bool ownAdvance = cell ? glyph.advance != *cell || glyph.xOffset + width > *cell
                                 : width == 0 || glyph.advance != width + spacing;
    if (ownAdvance) {
      text += CodePointName(glyph.codePoint) + " DWIDTH " + std::to_string(glyph.advance) + '\n';
    }
    if (glyph.xOffset != 0) {
      text += CodePointName(glyph.codePoint) + " XOFFSET " + std::to_string(glyph.xOffset) + '\n';
    }
  }
  return text;
}

Expected<void> CheckFontFolderOf(const Font& font, std::string_view name) {
  const auto refuse = [&](std::string_view codePoint, const std::string& what) {
    return Failure(InvalidArgumentNumber(),
                   FontLimitDescription(name, "a folder of drawings", codePoint, what));
  };
  // A folder without a drawing is read as no font at all.
  if (font.glyphs.empty()) return refuse({}, NoGlyphToDrawText());
  for (const FontGlyph& glyph : font.glyphs) {
    if (!WithinMetrics(glyph.advance, 0) || !WithinMetrics(glyph.xOffset, -kLargestMetric)) {
      return refuse(CodePointName(glyph.codePoint),
                    MetricsPastText(glyph.advance, glyph.xOffset, kLargestMetric));
    }
    // Read as its file would be: the reader stops past the longest drawing.
    if (glyph.grid.height != 0 && !ParseDrawing(DrawingOfGrid(glyph.grid), std::string(name))) {
      return refuse(CodePointName(glyph.codePoint),
                    DrawingTooLongText(glyph.grid.width, glyph.grid.height, kMaxLength));
    }
  }
  // Each property alone, as its line reads: a line of another kind (a glyph's, a metric's), a
  // value the description cannot hold, or a property twice would make another font.
  std::set<std::string, std::less<>> seen;
  for (const auto& property : font.properties) {
    const auto read = ParseFontDescription(property.first + ' ' + property.second + '\n', name);
    const bool same = read && read->properties.size() == 1 && read->properties[0] == property &&
                      read->notes.empty() && seen.insert(property.first).second;
    if (!same) return refuse({}, UndescribablePropertyText(property.first, property.second));
  }
  if (!font.name.empty()) {
    const auto read = ParseFontDescription("FONT " + font.name + '\n', name);
    if (!read || read->name != font.name)
      return refuse({}, UndescribablePropertyText("FONT", font.name));
  }
  return {};
}

Expected<FontSource> ReadFontFolder(FileSystem& fileSystem, const std::string& folder,
                                    const FontFolderOptions& options) {
  std::vector<std::string> entries;
  if (const int error = fileSystem.ListDirectory(folder, entries)) {
    return Failure(error, InputFailureDescription(InputStep::kOpen, kFontFolderNoun, folder,
                                                  fileSystem.Describe(error)));
  }
  std::sort(entries.begin(), entries.end());
  FontSource source;
  std::map<char32_t, std::string> glyphFiles;
  FontDescription description;
  for (const std::string& entry : entries) {
    const std::string path = folder + entry;
    // Every file of the folder, read or not, is one the output must never be written into.
    source.files.push_back(path);
    if (entry == kFontDescriptionFile) {
      auto content = ReadWholeFile(fileSystem, path, kFontDescriptionNoun, kLargestDescription,
                                   Source::kRegularFile);
      if (!content) return std::move(content).error();
      auto parsed = ParseFontDescription(*content, path);
      if (!parsed) return std::move(parsed).error();
      description = std::move(*parsed);
      continue;
    }
    const auto codePoint = CodePointOfFileName(entry);
    if (!codePoint) {
      source.notes.push_back(LeftAloneNote(path));
      continue;
    }
    const auto [at, added] = glyphFiles.emplace(*codePoint, path);
    if (!added) {
      return Failure(InvalidArgumentNumber(),
                     CodePointTwiceDescription(CodePointName(*codePoint), at->second, path));
    }
  }
  // The range picks the glyphs, the default character among them: it stands for those the range
  // lacks only where the range holds it.
  const CodePointRanges merged = options.ranges ? MergedRanges(*options.ranges) : CodePointRanges{};
  const bool defaultOutside = options.ranges && description.defaultChar &&
                              !InMergedRanges(merged, *description.defaultChar);
  if (options.ranges) {
    for (auto at = glyphFiles.begin(); at != glyphFiles.end();) {
      at = InMergedRanges(merged, at->first) ? std::next(at) : glyphFiles.erase(at);
    }
  }
  source.notes.insert(source.notes.end(), description.notes.begin(), description.notes.end());
  if (glyphFiles.empty()) return Failure(InvalidArgumentNumber(), NoGlyphDescription(folder));

  Font& font = source.font;
  std::size_t tallest = 0, cells = 0;
  std::size_t done = 0;
  for (const auto& [codePoint, path] : glyphFiles) {
    if (options.stopped && options.stopped()) {
      return Failure(InterruptedNumber(), FontStoppedDescription(folder));
    }
    if (options.progress) options.progress(++done, glyphFiles.size(), path);
    auto encoded = EncodeDrawingFile(fileSystem, path, Source::kRegularFile);
    if (!encoded) return std::move(encoded).error();
    if (const auto* illegal = std::get_if<IllegalCharacter>(&*encoded)) {
      return FontFault(path, illegal->row, IllegalCharacterExplanation(illegal->character),
                       illegal->column);
    }
    const std::string& codes = std::get<std::string>(*encoded);
    // Each drawing is measured before its grid is made: a few hundred drawings of 32 KB each
    // could otherwise span gigabytes of cells.
    auto size = SizeOfCodes(codes, path);
    if (!size) return std::move(size).error();
    const std::size_t glyphCells = size->width * size->height;
    if (glyphCells > kMostFontCells - cells) {
      return FontFault(path, 0, FontTotalCellsText(kMostFontCells));
    }
    cells += glyphCells;
    auto grid = GridOfCodes(codes, path);
    if (!grid) return std::move(grid).error();
    const InkBox ink = InkOf(*grid);
    if (!ink.empty()) tallest = std::max(tallest, ink.top + ink.height);
    font.glyphs.push_back({codePoint, std::move(*grid), 0, 0});
  }

  // The line box: as the description says, else as high as the cell or the tallest glyph, with
  // the baseline at its bottom.
  const int box = options.cell ? static_cast<int>(options.cell->height) : static_cast<int>(tallest);
  font.descent =
      description.descent.value_or(description.ascent ? std::max(box - *description.ascent, 0) : 0);
  font.ascent = description.ascent.value_or(std::max(box - font.descent, 0));
  font.name = description.name;
  font.properties = description.properties;
  const std::size_t height = static_cast<std::size_t>(font.height());
  for (FontGlyph& glyph : font.glyphs) {
    const std::string& path = glyphFiles.at(glyph.codePoint);
    for (std::size_t row = height; row < glyph.grid.height; ++row) {
      for (std::size_t column = 0; column < glyph.grid.width; ++column) {
        if (!glyph.grid.At(row, column)) continue;
        return FontFault(path, row + 1, BelowLineBoxText(row + 1, font.ascent, font.descent));
      }
    }
    if (const auto given = description.xOffsets.find(glyph.codePoint);
        given != description.xOffsets.end()) {
      glyph.xOffset = given->second;
    }
    if (const auto given = description.advances.find(glyph.codePoint);
        given != description.advances.end()) {
      glyph.advance = given->second;
    } else if (description.advance) {
      // The font's one advance: a glyph that reaches past it would overlap the next.
      glyph.advance = *description.advance;
      const int right = glyph.xOffset + DrawnWidth(glyph.grid);
      if (right > glyph.advance) {
        return FontFault(path, 0,
                         WiderThanCellText(CodePointName(glyph.codePoint), right, glyph.advance));
      }
    } else if (options.cell) {
      glyph.advance = static_cast<int>(options.cell->width);
    } else if (const int width = DrawnWidth(glyph.grid); width != 0) {
      glyph.advance = width + options.spacing;
    } else {
      return FontFault(
          path, 0, NoAdvanceText(CodePointName(glyph.codePoint), std::max(1, font.height() / 2)));
    }
  }
  // A description's line for a glyph that is not drawn would be lost without a word.
  for (const auto* metrics : {&description.advances, &description.xOffsets}) {
    for (const auto& [codePoint, value] : *metrics) {
      if (glyphFiles.count(codePoint) != 0) continue;
      if (options.ranges && !InMergedRanges(merged, codePoint)) continue;
      return FontFault(folder + std::string(kFontDescriptionFile), 0,
                       NoGlyphForDescriptionText(CodePointName(codePoint)));
    }
  }
  if (description.defaultChar && !defaultOutside) {
    if (font.Find(*description.defaultChar) != nullptr) {
      font.defaultChar = description.defaultChar;
    } else {
      source.notes.push_back(DefaultCharMissingNote(CodePointName(*description.defaultChar)));
    }
  }
  if (options.ranges) {
    std::vector<char32_t> missing;
    for (const auto& [first, last] : merged) {
      for (char32_t codePoint = first; codePoint <= last && codePoint != 0x110000; ++codePoint) {
        if (codePoint >= 0xD800 && codePoint <= 0xDFFF) continue;
        if (glyphFiles.count(codePoint) == 0) missing.push_back(codePoint);
      }
    }
    std::sort(missing.begin(), missing.end());
    missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    if (!missing.empty()) {
      const MissingGlyphs fate = font.defaultChar ? MissingGlyphs::kDefaultStands
                                 : defaultOutside ? MissingGlyphs::kDefaultOutsideRange
                                                  : MissingGlyphs::kLeftOut;
      source.notes.push_back(MissingInRangeNote(RangesText(missing), missing.size(), fate,
                                                description.defaultChar.value_or(0)));
    }
  }
  return source;
}

}  // namespace glyphcast
