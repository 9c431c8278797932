/*
 * Reads LVGL fonts of 1 bit a pixel, either C source or the binary format, back into a Font. Both
 * readers check their input and reduce it to the same two lists, glyph entries and character maps,
 * over a string of packed bits. FontOfTables then resolves each code point to an entry, fits the
 * line box and unpacks the cells. The C path first parses initializers into a tree of values and
 * follows the names between them; the binary path walks tables laid end to end, so each one's
 * place depends on the size of the one before. A broken rule ends the read with a Failure.
 */
#include "lvgl_font_reader.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "c_tokens.h"
#include "font_messages.h"
#include "lvgl_font.h"
#include "messages.h"
#include "reader_messages.h"

namespace glyphcast {

namespace {

// The most character maps LVGL counts (cmap_num's 9 bits): more would be read as fewer.
constexpr std::size_t kMostMaps = 511;
constexpr const char* kMostMapsText = "no more than the 511 character maps that LVGL counts";
// The widest advance read, in pixels: the large format's adv_w of 28 bits, in 1/16 pixels.
constexpr std::uint64_t kMostAdvance = 0xFFFFFFF >> 4;

Failure Fault(std::string_view name, const std::string& what) {
  return FontFault(name, 0, ExpectedBdfText(what));
}

// A glyph table's entry as read: its box, offsets and advance in pixels, and where its bits start
// in the bytes that hold them.
struct Entry {
  // As in LvglGlyph, y is the height of the box's bottom row above the baseline, so it is negative
  // for a box that reaches below it.
  long advance = 0, x = 0, y = 0, width = 0, height = 0;
  // Counted in bits, not bytes: the C font's glyphs start on a byte (bitmap_index * 8), but the
  // binary font's pixels follow the glyph's fields at whatever bit those end on.
  std::size_t bit = 0;
};

// A character map as read, of any of LVGL's four types.
struct Map {
  // 64 bits wide, so that adding an offset to a start read from 32 bits cannot wrap before the sum
  // is checked.
  std::uint64_t start = 0, length = 0, glyphStart = 0;
  int type = 0;                      // 0 format 0, 1 sparse, 2 format 0 tiny, 3 sparse tiny
  std::vector<std::uint64_t> codes;  // sparse: offsets from start
  std::vector<std::uint64_t> ids;    // format 0 and sparse: glyph offsets
};

// The font of the tables, each code point of `maps` looked up as LVGL looks it up (the first map
// that holds it), its glyph's bits read from `bits` (the most significant bit first).
Expected<FontRead> FontOfTables(std::string_view name, long ascent, long descent,
                                const std::vector<Entry>& entries, std::string_view bits,
                                const std::vector<Map>& maps) {
  // Ordered by code point, which puts the finished font's glyphs in ascending order whatever the
  // order of the maps.
  std::map<char32_t, std::size_t> glyphOf;
  // Ties one code point to one glyph number, the single gate for all four map types. Number 0 is
  // refused because LVGL reserves that entry, and the upper bound is what lets the loops below
  // index entries without a check.
  const auto add = [&](std::uint64_t code, std::uint64_t id) -> Expected<void> {
    if (code > kLastCodePoint) return Fault(name, "code points up to U+10FFFF");
    if (id == 0 || id >= entries.size()) {
      return Fault(name, "glyph numbers within the glyph table of " +
                             std::to_string(entries.size()) + " for " +
                             CodePointName(static_cast<char32_t>(code)));
    }
    // LVGL takes a code point from the first map whose range holds it, found or not: one in two
    // maps, or twice in a sparse list, is not read as LVGL would draw it.
    if (!glyphOf.emplace(static_cast<char32_t>(code), static_cast<std::size_t>(id)).second)
      return Fault(name, "each code point in one character map, not " +
                             CodePointName(static_cast<char32_t>(code)) + " twice");
    return {};
  };
  for (const Map& map : maps) {
    // Bounding the length also bounds the loops below. The start alone is tested here; a range
    // that begins within Unicode and runs past its end is caught by add at the first code point
    // beyond.
    if (map.length > 65535 || map.start > kLastCodePoint)
      return Fault(name, "character maps of up to 65535 code points within Unicode");
    if (map.type == 2) {
      // Numbers follow the code points: start 0x41, length 3 and glyphStart 5 give U+0041 to
      // U+0043 the glyphs 5, 6 and 7.
      for (std::uint64_t at = 0; at < map.length; ++at) {
        if (auto added = add(map.start + at, map.glyphStart + at); !added) return added.error();
      }
    } else if (map.type == 0) {
      if (map.ids.size() < map.length) return Fault(name, "a glyph offset for every code point");
      for (std::uint64_t at = 0; at < map.length; ++at) {
        // An offset of 0 past the first marks a missing character, as lv_font_conv writes it.
        if (at != 0 && map.ids[at] == 0) continue;
        if (auto added = add(map.start + at, map.glyphStart + map.ids[at]); !added)
          return added.error();
      }
    } else {
      if (map.type == 1 && map.ids.size() < map.codes.size())
        return Fault(name, "a glyph offset for every code point of a sparse map");
      // The full sparse type takes its glyph offset from ids, the tiny one from the place in the
      // list: codes {0, 5, 9} with glyphStart 20 are the glyphs 20, 21 and 22.
      for (std::size_t at = 0; at < map.codes.size(); ++at) {
        if (map.codes[at] >= map.length) return Fault(name, "sparse code points within the range");
        const std::uint64_t id = map.type == 1 ? map.ids[at] : at;
        if (auto added = add(map.start + map.codes[at], map.glyphStart + id); !added)
          return added.error();
      }
    }
  }
  FontRead read;
  // First pass: checks the boxes and widens the line box to hold them, so that the row arithmetic
  // further down cannot go below 0. With ascent 8 and descent 2, a box of 12 rows at y = -3
  // reaches 9 rows above the baseline and 3 below, making them 9 and 3. Only glyphs that a map
  // reaches count.
  for (const auto& [code, id] : glyphOf) {
    const Entry& entry = entries[id];
    // A blank glyph has no bits to look for, so where its bits would start is not checked.
    if (entry.width == 0 || entry.height == 0) continue;
    ascent = std::max(ascent, entry.y + entry.height);
    descent = std::max(descent, -entry.y);
    // In size_t: a box of 65535 x 65535 passes Windows' 32-bit long.
    const std::size_t area =
        static_cast<std::size_t>(entry.width) * static_cast<std::size_t>(entry.height);
    if (entry.bit + area > bits.size() * 8)
      return Fault(name, "the bits of " + CodePointName(code) + " within the bitmap");
  }
  if (ascent + descent > 0x7FFF) return Fault(name, "a line box of up to 32767 rows");
  // Each glyph's cells from the line's top and the pen, as they are built below: a box of a few
  // bits at the foot of a tall line box is a grid of thousands of cells.
  std::size_t cells = 0;
  // Must run after the ascent is final, since every grid starts at the line's top, and before any
  // grid is allocated.
  for (const auto& [code, id] : glyphOf) {
    const Entry& entry = entries[id];
    if (entry.width == 0 || entry.height == 0) continue;
    // The same width and height as the grid built below. A box of 3 x 2 at x = 4, y = 0 under an
    // ascent of 1000 has 6 bits but takes 7 * 1000 cells.
    cells += static_cast<std::size_t>(std::max(entry.x, 0L) + entry.width) *
             static_cast<std::size_t>(ascent - entry.y);
    // Tested after each glyph, so the running total stops near the limit instead of growing over
    // the whole font.
    if (cells > kMostFontCells) return FontFault(name, 0, FontCellsText(kMostFontCells));
  }
  Font& font = read.font;
  font.ascent = static_cast<int>(ascent);
  font.descent = static_cast<int>(descent);
  std::vector<char32_t> surrogates;
  for (const auto& [code, id] : glyphOf) {
    // Surrogates are left out of the font and gathered for one note, rather than failing the read.
    if (IsSurrogate(code)) {
      surrogates.push_back(code);
      continue;
    }
    const Entry& entry = entries[id];
    FontGlyph glyph;
    glyph.codePoint = code;
    glyph.advance = static_cast<int>(entry.advance);
    // A blank glyph keeps its code point and advance and leaves its grid as constructed.
    if (entry.width != 0 && entry.height != 0) {
      // Only a negative x becomes an offset; a positive one becomes blank columns in the grid. x =
      // -1 gives xOffset -1 and left 0, x = 2 gives xOffset 0 and left 2.
      glyph.xOffset = static_cast<int>(std::min(entry.x, 0L));
      const auto left = static_cast<std::size_t>(entry.x - glyph.xOffset);
      // Blank rows between the line's top and the box: with ascent 8, y = 0 and 7 rows, top is 1.
      // It is never negative, because the first pass raised the ascent to the highest box.
      const auto top = static_cast<std::size_t>(ascent - entry.y - entry.height);
      const auto width = static_cast<std::size_t>(entry.width);
      const auto height = static_cast<std::size_t>(entry.height);
      glyph.grid.width = left + width;
      glyph.grid.height = top + height;
      glyph.grid.cells.assign(glyph.grid.width * glyph.grid.height, 0);
      // The box is one run of bits with no padding at a row's end, so row and column come from
      // dividing by the box's width: in a box 5 wide, bit 7 is row 1, column 2. The grid's own
      // width includes the blank columns at the left.
      for (std::size_t bit = 0; bit < width * height; ++bit) {
        const std::size_t at = entry.bit + bit;
        const auto byte = static_cast<unsigned char>(bits[at / 8]);
        glyph.grid.cells[(top + bit / width) * glyph.grid.width + left + bit % width] =
            static_cast<std::uint8_t>((byte >> (7 - at % 8)) & 1);
      }
    }
    font.glyphs.push_back(std::move(glyph));
  }
  if (!surrogates.empty()) read.notes.push_back(SurrogatesNote(name, surrogates));
  return read;
}

// --- The C font.

// A value of an initializer: a number, a word (a name, &name, NULL), or a list of values, each
// with the field it designates (".box_w = ") or none.
struct Value {
  bool isList = false;
  long long number = 0;
  bool isNumber = false;
  std::string word;
  // Each item and the field it designates ("" for none), in two lists of one length.
  std::vector<Value> items;
  std::vector<std::string> designators;
  // Where the value begins in the content, kept so that a fault found long after parsing can still
  // name a line and column.
  std::size_t offset = 0;

  // Gives the first item with that designator, or null; a scalar has no items, so it gives null
  // too. The pointer leads into items and holds only while this Value stays unchanged.
  const Value* Field(std::string_view field) const {
    for (std::size_t at = 0; at < items.size(); ++at) {
      if (designators[at] == field) return &items[at];
    }
    return nullptr;
  }
};

// Picks out brace initializers and passes over the rest of the C, with no knowledge of types. The
// token reader's callback holds `this` and uses content_ and name_, so the parser must not be
// copied or moved, those two members must stay declared before tokens_, and the content must
// outlive the parser.
class CFontParser {
 public:
  CFontParser(std::string_view content, std::string_view name)
      : content_(content),
        name_(name),
        tokens_(content, [this](std::size_t offset, const std::string& what) {
          const auto [line, column] = LineAndColumn(content_, offset);
          return Failure(InvalidArgumentNumber(),
                         MalformedFileDescription(kFontFileNoun, name_, line, column, what));
        }) {}

  // Every initialized object of the file by its name.
  Expected<std::map<std::string, Value>> Objects() {
    std::map<std::string, Value> objects;
    // Set from a "[" until the declaration ends: while it is set, identifiers no longer replace
    // the name. It has to be cleared after each object as well as at ";", or the next declaration
    // would keep the old name.
    bool sized = false;
    for (;;) {
      auto token = tokens_.Take();
      if (!token) return std::move(token).error();
      if (token->kind == CToken::Kind::kEnd) return objects;
      // Directives are dropped, not evaluated, so the code in both branches of an #if is read.
      if (token->startsLine && token->Is("#")) {
        tokens_.SkipLine();
        continue;
      }
      // The object's name is the last before "= {", or before its "[": "tiny_lvgl_bitmap" of
      // "tiny_lvgl_bitmap[] LV_ATTRIBUTE_LARGE_CONST = {".
      if (token->kind == CToken::Kind::kIdentifier) {
        if (!sized) named_ = std::string(token->text);
        continue;
      }
      if (token->Is("[")) sized = true;
      if (token->Is(";")) sized = false;
      if (token->Is("=")) {
        auto next = tokens_.Peek();
        if (!next) return std::move(next).error();
        // An initializer that is not a list is passed over: the token was only peeked at, so the
        // loop goes on from it.
        if (!next->Is("{")) continue;
        const std::string object = named_;
        auto value = Parse(0);
        if (!value) return std::move(value).error();
        // A second object of the same name replaces the first.
        objects[object] = std::move(*value);
        sized = false;
      }
    }
  }

 private:
  // Takes one value, calling itself for the items of a list. It consumes a list's closing brace
  // but leaves the "," or "}" after a scalar, which the enclosing list needs to see.
  Expected<Value> Parse(int depth) {
    auto token = tokens_.Take();
    if (!token) return std::move(token).error();
    Value value;
    value.offset = token->offset;
    if (token->Is("{")) {
      // Bounds the recursion, so that input of endless opening braces cannot exhaust the stack.
      // Lists at depths 0 to 8 are read; one at depth 9 is refused.
      if (depth > 8) return tokens_.FaultAt(token->offset, ExpectedWordText("}"));
      value.isList = true;
      for (;;) {
        auto next = tokens_.Peek();
        if (!next) return std::move(next).error();
        if (next->kind == CToken::Kind::kEnd)
          return tokens_.FaultAt(next->offset, ExpectedWordText("}"));
        // Lets a list hold conditional fields, such as the .cache that stands between #if and
        // #endif in the font's dsc; such a field is read whatever the condition says.
        if (next->startsLine && next->Is("#")) {
          tokens_.Drop();
          tokens_.SkipLine();
          continue;
        }
        if (next->Is("}")) {
          tokens_.Drop();
          return value;
        }
        // Commas only separate, so one after the last item adds no value.
        if (next->Is(",")) {
          tokens_.Drop();
          continue;
        }
        std::string designator;
        if (next->Is(".")) {
          tokens_.Drop();
          auto field = tokens_.ExpectIdentifier();
          if (!field) return std::move(field).error();
          designator = std::string(field->text);
          if (auto equals = tokens_.Expect("="); !equals) return std::move(equals).error();
        }
        auto item = Parse(depth + 1);
        if (!item) return std::move(item).error();
        // The two pushes go together: Field reads the designator at the same index as the item.
        value.items.push_back(std::move(*item));
        value.designators.push_back(std::move(designator));
      }
    }
    // A scalar: a sign, &, casts and names up to the next ',' or '}' at this level.
    bool negative = false;
    // The first token is already taken, so the loop takes the next only on its way round. The last
    // number and the last identifier seen remain, which is how "&tiny_lvgl_lists[12]" gives the
    // word tiny_lvgl_lists and the number 12, and how a cast before a number does no harm to it.
    for (;; token = tokens_.Take()) {
      if (!token) return std::move(token).error();
      if (token->kind == CToken::Kind::kEnd)
        return tokens_.FaultAt(token->offset, ExpectedWordText("}"));
      if (token->Is("-")) negative = !negative;
      if (token->kind == CToken::Kind::kNumber) {
        // With at most 32 bits here, the signed product below always fits a long long.
        if (token->value > 0xFFFFFFFFu)
          return tokens_.FaultAt(token->offset, ValueTooLargeText(token->text, 0xFFFFFFFFu));
        value.isNumber = true;
        value.number = static_cast<long long>(token->value) * (negative ? -1 : 1);
      }
      if (token->kind == CToken::Kind::kIdentifier) value.word = std::string(token->text);
      auto next = tokens_.Peek();
      if (!next) return std::move(next).error();
      if (next->Is(",") || next->Is("}")) return value;
    }
  }

  std::string_view content_;
  std::string name_;
  CTokenReader tokens_;
  std::string named_;
};

// The numbers of the list `value` (each a number), or nothing.
std::optional<std::vector<std::uint64_t>> Numbers(const Value& value, long long most) {
  if (!value.isList) return std::nullopt;
  std::vector<std::uint64_t> numbers;
  numbers.reserve(value.items.size());
  for (const Value& item : value.items) {
    if (!item.isNumber || item.number < 0 || item.number > most) return std::nullopt;
    numbers.push_back(static_cast<std::uint64_t>(item.number));
  }
  return numbers;
}

// The number of field `field` of `value`, within lowest..highest, or nothing.
std::optional<long long> NumberField(const Value& value, std::string_view field, long long lowest,
                                     long long highest) {
  const Value* item = value.Field(field);
  if (item == nullptr || !item->isNumber || item->number < lowest || item->number > highest)
    return std::nullopt;
  return item->number;
}

// The order is the rule: a name's index here becomes Map::type, and is also the number that the
// binary font stores for that format.
constexpr std::string_view kCmapTypes[] = {
    "LV_FONT_FMT_TXT_CMAP_FORMAT0_FULL", "LV_FONT_FMT_TXT_CMAP_SPARSE_FULL",
    "LV_FONT_FMT_TXT_CMAP_FORMAT0_TINY", "LV_FONT_FMT_TXT_CMAP_SPARSE_TINY"};

}  // namespace

// Searching back from position 0 tests the prefix alone, without scanning the file. The match is
// exact, so an LVGL font that opens with a different comment is not recognized.
bool LooksLikeLvglFont(std::string_view content) { return content.rfind(kLvglStart, 0) == 0; }

// Follows the names from the lv_font_t to its dsc and on to the three tables. The pointers used on
// the way lead into `objects`, which must stay unchanged until the end.
Expected<FontRead> ReadLvglFont(std::string_view content, std::string_view name) {
  CFontParser parser(content, name);
  auto objects = parser.Objects();
  if (!objects) return std::move(objects).error();
  // The font: the object with a line height and a base line, whose dsc names the tables.
  const Value* font = nullptr;
  // The object is found by its fields, not its type or name. The map is ordered by name, so among
  // several that match, the last by name is taken.
  for (const auto& [object, value] : *objects) {
    if (value.Field("line_height") != nullptr && value.Field("base_line") != nullptr) font = &value;
  }
  if (font == nullptr) return Fault(name, "an lv_font_t with its line_height and base_line");
  const auto lineHeight = NumberField(*font, "line_height", 0, 32767);
  const auto baseLine = NumberField(*font, "base_line", -32768, 32767);
  if (!lineHeight || !baseLine)
    return Fault(name, "a line_height of 0 to 32767 and a base_line of 16 bits");
  // Follows a field that names another object. Null comes back for a missing owner, a missing
  // field or a word that names no object read, NULL included, so one test by the caller covers
  // them all.
  const auto object = [&](const Value* owner, std::string_view field) -> const Value* {
    const Value* reference = owner == nullptr ? nullptr : owner->Field(field);
    if (reference == nullptr) return nullptr;
    std::string word = reference->word;
    const auto found = objects->find(word);
    return found == objects->end() ? nullptr : &found->second;
  };
  const Value* dsc = object(font, "dsc");
  if (dsc == nullptr) return Fault(name, "the font's dsc, its tables");
  // An optional with no value differs from any number, so a missing bpp is refused. bitmap_format
  // may be absent, but where it is given it has to be 0.
  if (NumberField(*dsc, "bpp", 1, 1) != 1 ||
      (dsc->Field("bitmap_format") != nullptr && NumberField(*dsc, "bitmap_format", 0, 0) != 0))
    return Fault(name, "1 bit a pixel, not compressed (bpp = 1, bitmap_format = 0)");
  const Value* bitmapList = object(dsc, "glyph_bitmap");
  const Value* glyphList = object(dsc, "glyph_dsc");
  const Value* mapList = object(dsc, "cmaps");
  if (bitmapList == nullptr || glyphList == nullptr || mapList == nullptr || !glyphList->isList ||
      !mapList->isList)
    return Fault(name, "the tables glyph_bitmap, glyph_dsc and cmaps");
  auto bytes = Numbers(*bitmapList, 255);
  if (!bytes) return Fault(name, "glyph_bitmap's bytes, each 0 to 255");
  // Held as chars so that both formats hand FontOfTables the same kind of view; it turns each back
  // into an unsigned byte before shifting.
  std::string bits(bytes->begin(), bytes->end());
  std::vector<Entry> entries;
  entries.reserve(glyphList->items.size());
  for (const Value& item : glyphList->items) {
    const auto index = NumberField(item, "bitmap_index", 0, 0xFFFFFFFF);
    // In 1/16 pixel: 135 becomes (135 + 8) >> 4 = 8 pixels and 136 becomes 9.
    const auto advance = NumberField(item, "adv_w", 0, 0xFFFFFFF);
    const auto width = NumberField(item, "box_w", 0, 65535);
    const auto height = NumberField(item, "box_h", 0, 65535);
    const auto x = NumberField(item, "ofs_x", -32768, 32767);
    const auto y = NumberField(item, "ofs_y", -32768, 32767);
    if (!index || !advance || !width || !height || !x || !y) {
      const auto [line, column] = LineAndColumn(content, item.offset);
      return FontFault(name, line,
                       ExpectedBdfText("a glyph's bitmap_index, adv_w, box_w, box_h, ofs_x and "
                                       "ofs_y within the large format's fields"),
                       column);
    }
    // LVGL rounds the advance of 1/16 pixels to the nearest pixel.
    // Each within a long's 32 bits (Windows' long), as the ranges above are.
    entries.push_back({static_cast<long>((*advance + 8) >> 4), static_cast<long>(*x),
                       static_cast<long>(*y), static_cast<long>(*width), static_cast<long>(*height),
                       static_cast<std::size_t>(*index) * 8});
  }
  if (mapList->items.size() > kMostMaps) return Fault(name, kMostMapsText);
  std::vector<Map> maps;
  for (const Value& item : mapList->items) {
    Map map;
    const auto start = NumberField(item, "range_start", 0, 0xFFFFFFFF);
    const auto length = NumberField(item, "range_length", 0, 65535);
    const auto glyphStart = NumberField(item, "glyph_id_start", 0, 65535);
    const auto listLength = NumberField(item, "list_length", 0, 65535);
    const Value* type = item.Field("type");
    // A missing type and a type written as a number both end up as not found, and are refused
    // below together with the other fields.
    const auto known = type == nullptr
                           ? std::end(kCmapTypes)
                           : std::find(std::begin(kCmapTypes), std::end(kCmapTypes),
                                       type->isNumber ? std::string_view() : type->word);
    if (!start || !length || !glyphStart || !listLength || known == std::end(kCmapTypes)) {
      const auto [line, column] = LineAndColumn(content, item.offset);
      return FontFault(name, line,
                       ExpectedBdfText("a character map's range_start, range_length, "
                                       "glyph_id_start, list_length and type"),
                       column);
    }
    map.start = static_cast<std::uint64_t>(*start);
    map.length = static_cast<std::uint64_t>(*length);
    map.glyphStart = static_cast<std::uint64_t>(*glyphStart);
    // The position in kCmapTypes is the type's number, 0 to 3.
    map.type = static_cast<int>(known - std::begin(kCmapTypes));
    // A list by its name, or from an element of one ("&tiny_lvgl_lists[12]").
    const auto list = [&](std::string_view field, long long most, std::size_t count,
                          std::vector<std::uint64_t>& into) -> bool {
      const Value* reference = item.Field(field);
      const Value* listed = object(&item, field);
      if (listed == nullptr) return false;
      auto numbers = Numbers(*listed, most);
      // The element's index, 12 in "&tiny_lvgl_lists[12]", or 0 for a bare name. The word gave the
      // object, the number gives the place in it.
      const auto from = static_cast<std::size_t>(reference->isNumber ? reference->number : 0);
      // The start is compared with the size first, as the subtraction after it would wrap around
      // for a start past the end.
      if (!numbers || from > numbers->size() || numbers->size() - from < count) return false;
      into.assign(numbers->begin() + static_cast<std::ptrdiff_t>(from),
                  numbers->begin() + static_cast<std::ptrdiff_t>(from + count));
      return true;
    };
    // Which lists a type needs: both sparse types the code points, the full sparse type glyph
    // offsets as well, format 0 full glyph offsets of one byte, format 0 tiny none.
    bool listed = true;
    if (map.type == 1 || map.type == 3)
      listed = list("unicode_list", 65535, static_cast<std::size_t>(*listLength), map.codes);
    // Has to follow the list above: its count is the number of code points just read, one glyph
    // offset for each.
    if (listed && map.type == 1)
      listed = list("glyph_id_ofs_list", 65535, map.codes.size(), map.ids);
    // Counted by range_length, not list_length, because format 0 has an offset for each code point
    // of the range.
    if (listed && map.type == 0)
      listed = list("glyph_id_ofs_list", 255, static_cast<std::size_t>(map.length), map.ids);
    if (!listed) return Fault(name, "the lists that each character map names");
    maps.push_back(std::move(map));
  }
  // LVGL stores the whole line height and the rows below the baseline: a line_height of 16 with a
  // base_line of 4 is an ascent of 12 and a descent of 4.
  return FontOfTables(name, *lineHeight - *baseLine, *baseLine, entries, bits, maps);
}

// --- The binary font.

namespace {

// Little-endian fields of the binary font, each read within its bounds.
class BinaryReader {
 public:
  explicit BinaryReader(std::string_view content) : content_(content) {}
  // Subtracts instead of adding `at` and `count`, so that a huge count read from the file cannot
  // wrap the sum and pass.
  bool Has(std::size_t at, std::size_t count) const {
    return at <= content_.size() && count <= content_.size() - at;
  }
  // Does not check bounds itself: the caller must have established them, through Has or a table's
  // size. The highest byte is taken first, so the bytes 30 00 00 00 in hex give 48.
  std::uint64_t U(std::size_t at, int bytes) const {
    std::uint64_t value = 0;
    for (int index = bytes - 1; index >= 0; --index)
      value =
          value << 8 | static_cast<unsigned char>(content_[at + static_cast<std::size_t>(index)]);
    return value;
  }
  // Two's complement of 16 bits: 0xFFFC is 65532, which becomes -4.
  long I16(std::size_t at) const {
    const auto value = static_cast<long>(U(at, 2));
    return value > 32767 ? value - 65536 : value;
  }

 private:
  std::string_view content_;
};

// Bits from the high bit of each byte down, as LVGL's loader reads a glyph.
class BitStream {
 public:
  // Both `bit` and `end` are bit positions from the start of `bytes`, and `end` is the first one
  // not to be read; it must lie within `bytes`.
  BitStream(std::string_view bytes, std::size_t bit, std::size_t end)
      : bytes_(bytes), bit_(bit), end_(end) {}
  // Where too few bits are left it gives false and stays where it was. A count of 0 succeeds with
  // the value 0, which a font with field widths of 0 for its boxes relies on.
  bool Get(int count, std::uint64_t& value) {
    value = 0;
    if (bit_ + static_cast<std::size_t>(count) > end_) return false;
    for (int index = 0; index < count; ++index, ++bit_) {
      const auto byte = static_cast<unsigned char>(bytes_[bit_ / 8]);
      value = value << 1 | ((byte >> (7 - bit_ % 8)) & 1u);
    }
    return true;
  }
  bool GetSigned(int count, long& value) {
    std::uint64_t bits = 0;
    if (!Get(count, bits)) return false;
    value = static_cast<long>(bits);
    // A set top bit means negative: the 4 bits 1101 read as 13, less 16, are -3. The count has to
    // stay below the width of a long, which the limit of 16 on xyBits ensures.
    if (count > 0 && (bits >> (count - 1)) != 0) value -= 1L << count;
    return true;
  }
  std::size_t bit() const { return bit_; }

 private:
  std::string_view bytes_;
  std::size_t bit_, end_;
};

}  // namespace

bool LooksLikeLvglBinary(std::string_view content) {
  // The first 4 bytes are the size of the table, so the label starts at byte 4. The length is
  // tested first because substr throws for a position past the end.
  return content.size() >= 8 && content.substr(4, 4) == "head";
}

Expected<FontRead> ReadLvglBinary(std::string_view content, std::string_view name) {
  const BinaryReader in(content);
  // A table: its size (with its label) and label at `at`.
  const auto table = [&](std::size_t at, const char* label, std::size_t least) -> std::size_t {
    // A result of 0 stands for failure, which no valid table can give, as each caller asks for at
    // least 8 bytes. The bounds test comes first because substr throws past the end.
    if (!in.Has(at, 8) || content.substr(at + 4, 4) != label) return 0;
    const auto size = static_cast<std::size_t>(in.U(at, 4));
    // The size counts the 8 bytes of itself and the label. The least size asked for is what
    // permits the unchecked reads at fixed places afterwards.
    if (size < least || !in.Has(at, size)) return 0;
    return size;
  };
  const std::size_t head = table(0, "head", 48);
  if (head == 0) return Fault(name, "the table head of 48 bytes or more");
  // The descent is stored as a height above the baseline, so it is negative for rows below: -4
  // means 4 rows, and the sign is turned at the end.
  const long ascent = static_cast<long>(in.U(16, 2)), descent = in.I16(18);
  const auto defaultAdvance = in.U(30, 2);
  const auto locaFormat = in.U(34, 1), advanceFormat = in.U(36, 1), bpp = in.U(37, 1);
  const int xyBits = static_cast<int>(in.U(38, 1)), whBits = static_cast<int>(in.U(39, 1)),
            advanceBits = static_cast<int>(in.U(40, 1));
  const auto compression = in.U(41, 1);
  if (bpp != 1 || compression != 0)
    return Fault(name, "1 bit a pixel, not compressed (bits per pixel 1, compression 0)");
  // These limits carry the arithmetic below: an offset of at most 16 bits can be sign-extended in
  // a long, and two box sides of at most 16 bits have a product that fits 64 bits. Only the box
  // and advance widths may be 0.
  if (locaFormat > 1 || advanceFormat > 1 || xyBits < 1 || xyBits > 16 || whBits > 16 ||
      advanceBits > 32)
    return Fault(name, "head's formats and field widths as LVGL reads them");

  // Taken from the size that head states, not a fixed 48, so a longer head is read as well.
  const std::size_t cmapStart = head;
  const std::size_t cmap = table(cmapStart, "cmap", 12);
  if (cmap == 0) return Fault(name, "the table cmap after head");
  const auto count = static_cast<std::size_t>(in.U(cmapStart + 8, 4));
  // After 12 bytes of size, label and count, each subtable header takes 16. Dividing the room
  // avoids multiplying a count that comes from the file: a cmap of 60 bytes has room for 3.
  if (count > (cmap - 12) / 16) return Fault(name, "cmap's subtables within it");
  if (count > kMostMaps) return Fault(name, kMostMapsText);
  std::vector<Map> maps;
  for (std::size_t index = 0; index < count; ++index) {
    const std::size_t at = cmapStart + 12 + 16 * index;
    Map map;
    // Counted from the start of the cmap table, not of the file: with two subtables the first data
    // can begin at 12 + 32 = 44.
    const auto offset = static_cast<std::size_t>(in.U(at, 4));
    map.start = in.U(at + 4, 4);
    map.length = in.U(at + 8, 2);
    map.glyphStart = in.U(at + 10, 2);
    const auto entries = static_cast<std::size_t>(in.U(at + 12, 2));
    map.type = static_cast<int>(in.U(at + 14, 1));
    if (map.type > 3) return Fault(name, "cmap's subtables of the formats 0 to 3");
    // The data: format 0's offsets of a byte; the sparse formats' code points, then the sparse
    // format's glyph offsets, of 2 bytes.
    const std::size_t size = map.type == 0   ? entries
                             : map.type == 1 ? 4 * entries
                             : map.type == 3 ? 2 * entries
                                             : 0;
    // Format 0 tiny has no data, and LvglBinaryOf writes its offset as 0, so the offset is tested
    // only where there is something to read.
    if (size != 0 && (offset > cmap || size > cmap - offset))
      return Fault(name, "cmap's subtable data within it");
    const std::size_t data = cmapStart + offset;
    if (map.type == 0) {
      for (std::size_t at2 = 0; at2 < entries; ++at2) map.ids.push_back(in.U(data + at2, 1));
      // Fills a short list with zeros up to the range's length, which FontOfTables demands; past
      // the first code point, a zero is then skipped as a missing character.
      map.ids.resize(std::max<std::size_t>(map.ids.size(), map.length), 0);
    }
    if (map.type == 1 || map.type == 3) {
      for (std::size_t at2 = 0; at2 < entries; ++at2) map.codes.push_back(in.U(data + 2 * at2, 2));
    }
    if (map.type == 1) {
      // The glyph offsets start where the code points end: with 3 entries, the code points take
      // bytes 0 to 5 and the offsets begin at byte 6.
      for (std::size_t at2 = 0; at2 < entries; ++at2)
        map.ids.push_back(in.U(data + 2 * entries + 2 * at2, 2));
    }
    maps.push_back(std::move(map));
  }

  const std::size_t locaStart = cmapStart + cmap;
  const std::size_t loca = table(locaStart, "loca", 12);
  if (loca == 0) return Fault(name, "the table loca after cmap");
  const auto glyphs = static_cast<std::size_t>(in.U(locaStart + 8, 4));
  const std::size_t width = locaFormat == 0 ? 2 : 4;
  // Bounds the count by the table's size before it is used to reserve memory and to index loca.
  if (glyphs > (loca - 12) / width) return Fault(name, "loca's offsets within it");
  const std::size_t glyfStart = locaStart + loca;
  const std::size_t glyf = table(glyfStart, "glyf", 8);
  if (glyf == 0) return Fault(name, "the table glyf after loca");
  // Keeps the table's 8 bytes of size and label, because loca's offsets count from the table's
  // start and can then be used as they are.
  const std::string_view glyfBytes = content.substr(glyfStart, glyf);
  std::vector<Entry> entries;
  entries.reserve(glyphs);
  for (std::size_t index = 0; index < glyphs; ++index) {
    const int bytes = locaFormat == 0 ? 2 : 4;
    const auto offset = static_cast<std::size_t>(in.U(locaStart + 12 + width * index, bytes));
    // A glyph's data ends where the next one's begins, the last one's at the end of glyf, so loca
    // has to be in ascending order.
    const std::size_t end =
        index + 1 < glyphs
            ? static_cast<std::size_t>(in.U(locaStart + 12 + width * (index + 1), bytes))
            : glyf;
    // An offset below 8 would point into the size and label. Glyph 0 passes this test too, though
    // its data is not read.
    if (offset < 8 || offset > end || end > glyf)
      return Fault(name, "glyph " + std::to_string(index) + "'s data within glyf");
    // Glyph 0 is reserved: LVGL zeroes it, and lv_font_conv writes it without data.
    if (index == 0) {
      entries.emplace_back();
      continue;
    }
    BitStream bits(glyfBytes, offset * 8, end * 8);
    Entry entry;
    // The default stands only where advanceBits is 0 and glyphs carry no advance of their own;
    // otherwise Get overwrites it.
    std::uint64_t advance = defaultAdvance, boxWidth = 0, boxHeight = 0;
    if (advanceBits > 0 && !bits.Get(advanceBits, advance))
      return Fault(name, "glyph " + std::to_string(index) + "'s fields within its data");
    // Whole pixels, or 1/16 pixels rounded as LVGL draws them; no more than the C font's adv_w
    // holds, so that it stays a long of 32 bits.
    advance = advanceFormat == 0 ? advance : (advance + 8) >> 4;
    if (advance > kMostAdvance)
      return Fault(name, "glyph " + std::to_string(index) + "'s advance of up to " +
                             std::to_string(kMostAdvance) + " pixels");
    // The order of these reads is the format: x, y, width and height follow the advance in one
    // stream, and each read begins where the last one ended.
    if (!bits.GetSigned(xyBits, entry.x) || !bits.GetSigned(xyBits, entry.y) ||
        !bits.Get(whBits, boxWidth) || !bits.Get(whBits, boxHeight))
      return Fault(name, "glyph " + std::to_string(index) + "'s fields within its data");
    entry.advance = static_cast<long>(advance);
    entry.width = static_cast<long>(boxWidth);
    entry.height = static_cast<long>(boxHeight);
    // The pixels follow at the very next bit, without alignment: for data at byte 8 with fields of
    // 5, 3, 3, 4 and 4 bits, they start at bit 64 + 19 = 83.
    entry.bit = bits.bit();
    // Tested against this glyph's own data, which is stricter than the test in FontOfTables
    // against the whole table.
    if (entry.bit + boxWidth * boxHeight > end * 8)
      return Fault(name, "glyph " + std::to_string(index) + "'s bits within its data");
    entries.push_back(entry);
  }
  return FontOfTables(name, ascent, -descent, entries, glyfBytes, maps);
}

}  // namespace glyphcast
