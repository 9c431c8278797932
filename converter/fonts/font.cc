/*
 * Answers the questions that readers and writers of fonts share: where a grid's ink lies, which
 * glyph or property a font holds, and how code points are read from text and written back. Text
 * goes through one strict digit parser, and the callers add their own limits on the range of the
 * value. Lists of ranges are parsed first, then may be merged, which the binary search over them
 * needs. Nothing here keeps state, and malformed text gives an empty optional or false.
 */
#include "font.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>

#include "font_messages.h"

namespace glyphcast {

InkBox InkOf(const Grid& grid) {
  // The minima start past the grid and the maxima at 0, so the first set cell replaces them. Set
  // cells in columns 2 and 5 give left 2 and width 5 - 2 + 1 = 4.
  std::size_t left = grid.width, right = 0, top = grid.height, bottom = 0;
  bool any = false;
  for (std::size_t row = 0; row < grid.height; ++row) {
    for (std::size_t column = 0; column < grid.width; ++column) {
      if (!grid.At(row, column)) continue;
      any = true;
      left = std::min(left, column);
      right = std::max(right, column);
      top = std::min(top, row);
      bottom = std::max(bottom, row);
    }
  }
  // Without a set cell, left is still the grid's width and the unsigned subtraction below would
  // give a meaningless size.
  if (!any) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

Failure FontFault(std::string_view name, std::size_t line, std::string_view what,
                  std::size_t column) {
  return Failure(InvalidArgumentNumber(), FontFaultDescription(name, line, column, what))
      .At(FontFaultPlace(name, line, column, what));
}

const FontGlyph* Font::Find(char32_t codePoint) const {
  // The binary search relies on the glyphs' ascending order; it stops at the first code point not
  // below the wanted one, which may be a later glyph, hence the test for equality.
  const auto at = std::lower_bound(
      glyphs.begin(), glyphs.end(), codePoint,
      [](const FontGlyph& glyph, char32_t wanted) { return glyph.codePoint < wanted; });
  return at != glyphs.end() && at->codePoint == codePoint ? &*at : nullptr;
}

const std::string* Font::Property(std::string_view wanted) const {
  // The first property of that name wins. The pointer leads into the font's own list, so it lasts
  // only while that list is unchanged.
  for (const auto& [key, value] : properties) {
    if (key == wanted) return &value;
  }
  return nullptr;
}

bool IsMonospace(const Font& font) {
  if (const std::string* spacing = font.Property("SPACING")) {
    // Values keep their double quotes, so the quotes are part of the comparison. Any other spacing
    // decides nothing, and the advances are compared instead.
    if (*spacing == "\"C\"" || *spacing == "\"M\"" || *spacing == "\"c\"" || *spacing == "\"m\"")
      return true;
  }
  return !font.glyphs.empty() &&
         std::all_of(font.glyphs.begin(), font.glyphs.end(), [&](const FontGlyph& glyph) {
           return glyph.advance == font.glyphs.front().advance;
         });
}

bool IsPropertyNumber(std::string_view value) {
  long long number = 0;
  const char* end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, number);
  // The whole value must be used up: "12px" stops at 'p' and is refused.
  return !value.empty() && error == std::errc() && stop == end && number >= INT32_MIN &&
         number <= INT32_MAX;
}

bool IsPropertyString(std::string_view value) {
  // A lone quote is both front and back, so the size is tested as well.
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return false;
  const std::string_view inside = value.substr(1, value.size() - 2);
  for (std::size_t at = 0; at < inside.size(); ++at) {
    if (inside[at] != '"') continue;
    if (at + 1 == inside.size() || inside[at + 1] != '"') return false;
    // Steps over the second quote of a pair, so that it is not taken for the start of another.
    ++at;
  }
  return true;
}

std::string CodePointName(char32_t codePoint) {
  char name[16];
  std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
  return name;
}

namespace {

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::optional<unsigned long> ParseDigits(std::string_view digits, int base) {
  // Eight digits at most keep the value within 32 bits, even in hex (0xFFFFFFFF), so the sum below
  // cannot overflow.
  if (digits.empty() || digits.size() > 8) return std::nullopt;
  unsigned long value = 0;
  for (const char c : digits) {
    unsigned digit;
    if (c >= '0' && c <= '9') {
      digit = static_cast<unsigned>(c - '0');
    } else if (base == 16 && IsHex(c)) {
      // Setting bit 0x20 turns an upper-case letter into lower case: 'B' becomes 'b', which gives
      // 11.
      digit = static_cast<unsigned>((c | 0x20) - 'a' + 10);
    } else {
      return std::nullopt;
    }
    value = value * static_cast<unsigned long>(base) + digit;
  }
  return value;
}

bool ValidCodePoint(unsigned long value) {
  return value <= kLastCodePoint && !(value >= 0xD800 && value <= 0xDFFF);
}

}  // namespace

std::optional<char32_t> CodePointOfFileName(std::string_view file) {
  if (file.size() < 2 || (file[0] != 'U' && file[0] != 'u') || file[1] != '+') return std::nullopt;
  file.remove_prefix(2);
  // Without a dot, find gives npos, and the minimum makes the whole rest the digits.
  const std::size_t digits = std::min(file.find('.'), file.size());
  if (digits < 4 || digits > 6) return std::nullopt;
  // A drawing, ".txt" or no extension at all; an editor's backup ("U+0041.txt~") or a copy
  // ("U+0041.txt.orig") is no glyph.
  const std::string_view extension = file.substr(digits);
  if (!extension.empty() && extension != ".txt" && extension != ".TXT") return std::nullopt;
  const auto value = ParseDigits(file.substr(0, digits), 16);
  if (!value || !ValidCodePoint(*value)) return std::nullopt;
  return static_cast<char32_t>(*value);
}

std::optional<unsigned long> ParseCodePoint(std::string_view text) {
  // A bare prefix such as "0x" is too short for this branch and fails as decimal at its 'x'. The
  // value is not held to Unicode here; callers check that.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    return ParseDigits(text.substr(2), 16);
  if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+')
    return ParseDigits(text.substr(2), 16);
  if (text.size() > 1 && text[0] == '$') return ParseDigits(text.substr(1), 16);
  return ParseDigits(text, 10);
}

std::optional<CodePointRanges> ParseRanges(std::string_view text) {
  CodePointRanges ranges;
  while (true) {
    const std::size_t comma = std::min(text.find(','), text.size());
    const std::string_view item = text.substr(0, comma);
    const std::size_t dash = item.find('-');
    // An empty item has no digits and fails, so an empty list, a doubled comma and a trailing
    // comma are all refused.
    const auto first = ParseCodePoint(item.substr(0, dash));
    const auto last =
        dash == std::string_view::npos ? first : ParseCodePoint(item.substr(dash + 1));
    // The first is no greater than the last, so testing the last against Unicode's end bounds
    // both.
    if (!first || !last || *first > *last || *last > kLastCodePoint) return std::nullopt;
    ranges.emplace_back(static_cast<char32_t>(*first), static_cast<char32_t>(*last));
    if (comma == text.size()) break;
    text.remove_prefix(comma + 1);
  }
  return ranges;
}

bool InRanges(const CodePointRanges& ranges, char32_t codePoint) {
  return std::any_of(ranges.begin(), ranges.end(), [codePoint](const auto& range) {
    return codePoint >= range.first && codePoint <= range.second;
  });
}

CodePointRanges MergedRanges(CodePointRanges ranges) {
  std::sort(ranges.begin(), ranges.end());
  std::size_t kept = 0;
  for (const auto& range : ranges) {
    // After sorting, a range can only join the last one kept. U+0030-U+0039 touches U+0020-U+002F,
    // as 0x30 is 0x2F + 1, and the two become U+0020-U+0039.
    if (kept > 0 && range.first <= ranges[kept - 1].second + 1) {
      // The maximum matters where a range lies wholly inside the one kept, whose end must not move
      // back.
      ranges[kept - 1].second = std::max(ranges[kept - 1].second, range.second);
    } else {
      // The kept count never passes the range being read, so writing in place loses none still to
      // come.
      ranges[kept++] = range;
    }
  }
  ranges.resize(kept);
  return ranges;
}

bool InMergedRanges(const CodePointRanges& merged, char32_t codePoint) {
  // The first range that ends at the code point or later holds it, if any does.
  const auto at = std::lower_bound(merged.begin(), merged.end(), codePoint,
                                   [](const std::pair<char32_t, char32_t>& range, char32_t wanted) {
                                     // The ends ascend like the starts only because merged ranges
                                     // lie apart; the search needs that.
                                     return range.second < wanted;
                                   });
  // A code point in a gap finds the range after it, whose start is then too high.
  return at != merged.end() && at->first <= codePoint;
}

std::string RangesText(const std::vector<char32_t>& codePoints) {
  std::string text;
  for (std::size_t at = 0; at < codePoints.size();) {
    std::size_t end = at;
    while (end + 1 < codePoints.size() && codePoints[end + 1] == codePoints[end] + 1) ++end;
    if (!text.empty()) text += ", ";
    text += CodePointName(codePoints[at]);
    if (end > at) {
      text += '-';
      text += CodePointName(codePoints[end]);
    }
    // Goes on after the run, so each code point is written once, alone or within its run.
    at = end + 1;
  }
  return text;
}

}  // namespace glyphcast
