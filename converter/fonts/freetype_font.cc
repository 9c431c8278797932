#include "freetype_font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BITMAP_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "font_messages.h"

namespace glyphcast {

namespace {

// The most pixels a side of a glyph's grid may have, as every reader of a font takes them.
constexpr long long kMostSide = 4096;

// The most rows a line box may have above or below its baseline: far more than any glyph's, and
// few enough that a blank glyph's picture and every sum of them stay in an int.
constexpr long long kMostLineBox = 1 << 20;

bool StartsWith(std::string_view content, std::string_view mark) {
  return content.substr(0, mark.size()) == mark;
}

// FreeType's own words for `error`, from its table of errors.
std::string FreeTypeErrorText(FT_Error error) {
  // FreeType's documented way to its texts: its list of errors, included again with each entry
  // made a case of a switch.
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) \
  case v:                    \
    return s;
#define FT_ERROR_START_LIST switch (error) {
#define FT_ERROR_END_LIST }
#include FT_ERRORS_H
  return "error " + std::to_string(error);
}

// FreeType's library and the face read, done with when the reading ends.
class FreeTypeFace {
 public:
  FreeTypeFace() = default;
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;
  ~FreeTypeFace() {
    if (face != nullptr) FT_Done_Face(face);
    if (library != nullptr) FT_Done_FreeType(library);
  }

  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

// The load flags of `hinting`, for a glyph then rendered in one bit a pixel.
FT_Int32 LoadFlags(Hinting hinting) {
  switch (hinting) {
    case Hinting::kNormal:
      return FT_LOAD_TARGET_MONO;
    case Hinting::kLight:
      return FT_LOAD_TARGET_LIGHT;
    case Hinting::kAuto:
      return FT_LOAD_TARGET_MONO | FT_LOAD_FORCE_AUTOHINT;
    case Hinting::kNone:
      return FT_LOAD_TARGET_MONO | FT_LOAD_NO_HINTING;
  }
  return FT_LOAD_TARGET_MONO;
}

// A length of 26.6 fixed point in whole pixels: rounded up, down, or to the nearest.
long long CeilPixels(long long value) { return value >= 0 ? (value + 63) / 64 : -(-value / 64); }
long long FloorPixels(long long value) { return -CeilPixels(-value); }

int ClampedInt(long long value) {
  return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// The sizes of a bitmap font's strikes, in pixels: "13, 16".
std::string StrikesText(FT_Face face) {
  std::string text;
  for (FT_Int strike = 0; strike < face->num_fixed_sizes; ++strike) {
    if (!text.empty()) text += ", ";
    text += std::to_string(face->available_sizes[strike].height);
  }
  return text;
}

// Sets the face's size as `outline` asks; returns the text of the fault, or nothing.
std::optional<std::string> SetSize(FT_Face face, const OutlineSize& outline) {
  FT_Error error = 0;
  if (outline.pixels) {
    error = FT_Set_Pixel_Sizes(face, 0, *outline.pixels);
  } else if (outline.points) {
    error = FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(*outline.points) * 64, 0, 141, 0);
  } else if (FT_IS_SCALABLE(face)) {
    return OutlineSizeNeededText();
  } else if (face->num_fixed_sizes > 0) {
    error = FT_Select_Size(face, 0);
  } else {
    return NoSizeOfItsOwnText();
  }
  if (error == 0) return std::nullopt;
  if (!FT_IS_SCALABLE(face)) return NoStrikeOfSizeText(StrikesText(face));
  return FreeTypeSizeText(FreeTypeErrorText(error));
}

// One glyph as FreeType drew it, its cells cut to its ink.
struct Drawn {
  char32_t codePoint = 0;
  int advance = 0;
  // The ink's first column from the pen, and its top row's height above the baseline.
  int left = 0;
  long long top = 0;
  std::size_t width = 0;
  std::size_t height = 0;
  std::vector<std::uint8_t> cells;
};

// Whether pixel `column` of a row of `bitmap` starting at `row` is set: one bit a pixel, high bit
// first, or else one byte a pixel of `bitmap.num_grays` levels, set from half of them on.
bool IsSet(const FT_Bitmap& bitmap, const unsigned char* row, unsigned column) {
  if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
    return (row[column / 8] & (0x80 >> (column % 8))) != 0;
  return 2u * row[column] >= static_cast<unsigned>(bitmap.num_grays);
}

// The ink of `bitmap`, which FreeType put `left` pixels right of the pen and whose top row is
// `top` pixels above the baseline, into `drawn`.
void TakeInk(const FT_Bitmap& bitmap, int left, int top, Drawn& drawn) {
  const int pitch = bitmap.pitch;
  const unsigned char* first =
      pitch >= 0 ? bitmap.buffer
                 : bitmap.buffer + static_cast<std::ptrdiff_t>(bitmap.rows - 1) * -pitch;
  const auto rowAt = [&](unsigned row) { return first + static_cast<std::ptrdiff_t>(row) * pitch; };
  unsigned inkLeft = bitmap.width, inkRight = 0, inkTop = bitmap.rows, inkBottom = 0;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const unsigned char* line = rowAt(row);
    for (unsigned column = 0; column < bitmap.width; ++column) {
      if (!IsSet(bitmap, line, column)) continue;
      inkLeft = std::min(inkLeft, column);
      inkRight = std::max(inkRight, column + 1);
      inkTop = std::min(inkTop, row);
      inkBottom = std::max(inkBottom, row + 1);
    }
  }
  if (inkTop == bitmap.rows) return;  // no ink: a space
  drawn.left = left + static_cast<int>(inkLeft);
  drawn.top = static_cast<long long>(top) - inkTop;
  drawn.width = inkRight - inkLeft;
  drawn.height = inkBottom - inkTop;
  drawn.cells.assign(drawn.width * drawn.height, 0);
  for (unsigned row = inkTop; row < inkBottom; ++row) {
    const unsigned char* line = rowAt(row);
    std::uint8_t* cells = &drawn.cells[(row - inkTop) * drawn.width];
    for (unsigned column = inkLeft; column < inkRight; ++column) {
      cells[column - inkLeft] = IsSet(bitmap, line, column) ? 1 : 0;
    }
  }
}

// The family's name as a property's string, where it is plain text; empty else.
std::string FamilyProperty(const char* family) {
  if (family == nullptr || *family == 0) return {};
  std::string value = "\"";
  for (const char* at = family; *at != 0; ++at) {
    const auto c = static_cast<unsigned char>(*at);
    if (c < 0x20 || c > 0x7E) return {};
    value += *at;
    if (*at == '"') value += '"';
  }
  return value + '"';
}

}  // namespace

bool LooksLikeTrueType(std::string_view content) {
  return StartsWith(content, std::string_view("\0\1\0\0", 4)) || StartsWith(content, "true") ||
         StartsWith(content, "typ1") || StartsWith(content, "ttcf");
}

bool LooksLikeOpenType(std::string_view content) { return StartsWith(content, "OTTO"); }

bool LooksLikeWoff(std::string_view content) {
  return StartsWith(content, "wOFF") || StartsWith(content, "wOF2");
}

bool LooksLikePcf(std::string_view content) {
  // X ships its PCF fonts compressed, which FreeType reads as they are.
  return StartsWith(content, "\1fcp") || StartsWith(content, "\x1f\x8b");
}

bool LooksLikeType1(std::string_view content) {
  return StartsWith(content, "\x80\x01") || StartsWith(content, "%!PS-AdobeFont") ||
         StartsWith(content, "%!FontType1");
}

Expected<FontRead> ReadFreeTypeFont(std::string_view content, std::string_view name,
                                    const FontReadOptions& options) {
  const auto fault = [&](const std::string& what) { return FontFault(name, 0, what); };
  FreeTypeFace held;
  if (const FT_Error error = FT_Init_FreeType(&held.library)) {
    return fault(FreeTypeCannotOpenText(FreeTypeErrorText(error)));
  }
  // The TrueType interpreter of version 35: the hinting of a one-bit target, as fontconvert
  // draws; later versions leave the x direction unhinted, which suits grey pixels only.
  FT_UInt interpreter = TT_INTERPRETER_VERSION_35;
  (void)FT_Property_Set(held.library, "truetype", "interpreter-version", &interpreter);
  if (const FT_Error error =
          FT_New_Memory_Face(held.library, reinterpret_cast<const FT_Byte*>(content.data()),
                             static_cast<FT_Long>(content.size()), 0, &held.face)) {
    return fault(FreeTypeCannotOpenText(FreeTypeErrorText(error)));
  }
  FT_Face face = held.face;
  FontRead read;
  if (face->num_faces > 1) {
    read.notes.push_back(CollectionNote(name, static_cast<long long>(face->num_faces),
                                        face->family_name != nullptr ? face->family_name : "",
                                        face->style_name != nullptr ? face->style_name : ""));
  }
  if (face->num_glyphs <= 0) return fault(NoGlyphsInFaceText());
  if (face->charmap == nullptr || face->charmap->encoding != FT_ENCODING_UNICODE) {
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) return fault(NoUnicodeMapText());
  }
  if (auto size = SetSize(face, options.outline)) return fault(*size);
  if (!FT_IS_SCALABLE(face) && options.outline.hinting) {
    read.notes.push_back(BitmapFontOptionsNote(name, "--hinting"));
  }
  const FT_Int32 flags = LoadFlags(options.outline.hinting.value_or(Hinting::kNormal));

  std::vector<Drawn> glyphs;
  std::vector<char32_t> undrawn;
  std::string firstError;
  std::size_t inkCells = 0;
  const CodePointRanges ranges =
      options.ranges ? MergedRanges(*options.ranges) : CodePointRanges{{0, kLastCodePoint}};
  for (const auto& [first, last] : ranges) {
    FT_UInt index = FT_Get_Char_Index(face, first);
    FT_ULong code = first;
    if (index == 0) code = FT_Get_Next_Char(face, first, &index);
    for (; index != 0 && code <= last; code = FT_Get_Next_Char(face, code, &index)) {
      const auto codePoint = static_cast<char32_t>(code);
      if (IsSurrogate(codePoint)) continue;
      FT_Error error = FT_Load_Glyph(face, index, flags);
      FT_GlyphSlot slot = face->glyph;
      if (error == 0 && slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // Measured before it is drawn: at a large size one glyph's bitmap takes gigabytes.
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        const long long width = CeilPixels(box.xMax) - FloorPixels(box.xMin);
        const long long height = CeilPixels(box.yMax) - FloorPixels(box.yMin);
        if (width > kMostSide || height > kMostSide) {
          return fault(GlyphAtSizeTooLargeText(CodePointName(codePoint), width, height));
        }
        error = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
      }
      if (error == 0 && slot->format != FT_GLYPH_FORMAT_BITMAP) {
        error = FT_Err_Invalid_Glyph_Format;
      }
      FT_Bitmap converted;
      FT_Bitmap_Init(&converted);
      const FT_Bitmap* bitmap = &slot->bitmap;
      if (error == 0 && bitmap->pixel_mode != FT_PIXEL_MODE_MONO &&
          bitmap->pixel_mode != FT_PIXEL_MODE_GRAY) {
        // A strike of two or four bits a pixel, made one byte a pixel.
        error = FT_Bitmap_Convert(held.library, bitmap, &converted, 1);
        converted.num_grays =
            static_cast<unsigned short>(bitmap->pixel_mode == FT_PIXEL_MODE_GRAY2   ? 4
                                        : bitmap->pixel_mode == FT_PIXEL_MODE_GRAY4 ? 16
                                                                                    : 256);
        bitmap = &converted;
      }
      if (error != 0) {
        (void)FT_Bitmap_Done(held.library, &converted);
        if (firstError.empty()) firstError = FreeTypeErrorText(error);
        undrawn.push_back(codePoint);
        continue;
      }
      if (bitmap->width > kMostSide || bitmap->rows > kMostSide) {
        const long long width = bitmap->width, height = bitmap->rows;
        (void)FT_Bitmap_Done(held.library, &converted);
        return fault(GlyphAtSizeTooLargeText(CodePointName(codePoint), width, height));
      }
      Drawn drawn;
      drawn.codePoint = codePoint;
      drawn.advance = ClampedInt((static_cast<long long>(slot->advance.x) + 32) >> 6);
      TakeInk(*bitmap, slot->bitmap_left, slot->bitmap_top, drawn);
      (void)FT_Bitmap_Done(held.library, &converted);
      inkCells += drawn.cells.size();
      if (inkCells > kMostFontCells) {
        return fault(GlyphsAtSizeTooManyText(CodePointName(codePoint), kMostFontCells));
      }
      glyphs.push_back(std::move(drawn));
    }
  }
  if (!undrawn.empty()) read.notes.push_back(UndrawnGlyphsNote(name, undrawn, firstError));

  // The line box: the face's at this size, rounded outwards, grown to hold every glyph.
  const FT_Size_Metrics& metrics = face->size->metrics;
  long long ascent = std::max(0LL, CeilPixels(metrics.ascender));
  long long descent = std::max(0LL, CeilPixels(-static_cast<long long>(metrics.descender)));
  for (const Drawn& drawn : glyphs) {
    if (drawn.cells.empty()) continue;
    ascent = std::max(ascent, drawn.top);
    descent = std::max(descent, static_cast<long long>(drawn.height) - drawn.top);
  }
  // Measured before a grid is made: a glyph far above the baseline and another far below give
  // every glyph a tall grid.
  std::size_t cells = 0;
  for (const Drawn& drawn : glyphs) {
    if (drawn.cells.empty()) continue;
    const long long height = ascent - drawn.top + static_cast<long long>(drawn.height);
    if (height > kMostSide) {
      return fault(GlyphAtSizeTooLargeText(CodePointName(drawn.codePoint),
                                           static_cast<long long>(drawn.width), height));
    }
    cells += drawn.width * static_cast<std::size_t>(height);
    if (cells > kMostFontCells) {
      return fault(GlyphsAtSizeTooManyText(CodePointName(drawn.codePoint), kMostFontCells));
    }
  }
  if (ascent > kMostLineBox || descent > kMostLineBox) {
    return fault(LineBoxTooTallText(ascent, descent, kMostLineBox));
  }

  Font& font = read.font;
  font.ascent = static_cast<int>(ascent);
  font.descent = static_cast<int>(descent);
  if (std::string family = FamilyProperty(face->family_name); !family.empty()) {
    font.properties.emplace_back("FAMILY_NAME", std::move(family));
  }
  font.glyphs.reserve(glyphs.size());
  for (Drawn& drawn : glyphs) {
    FontGlyph glyph;
    glyph.codePoint = drawn.codePoint;
    glyph.advance = drawn.advance;
    if (!drawn.cells.empty()) {
      const auto above = static_cast<std::size_t>(ascent - drawn.top);
      glyph.xOffset = drawn.left;
      glyph.grid.width = drawn.width;
      glyph.grid.height = above + drawn.height;
      glyph.grid.cells.assign(above * drawn.width, 0);
      glyph.grid.cells.insert(glyph.grid.cells.end(), drawn.cells.begin(), drawn.cells.end());
      drawn.cells = {};
    }
    font.glyphs.push_back(std::move(glyph));
  }
  return read;
}

}  // namespace glyphcast
