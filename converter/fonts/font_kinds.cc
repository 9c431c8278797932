#include "font_kinds.h"

#include <algorithm>
#include <cctype>

#include "bdf_font.h"
#include "c_names.h"
#include "cfb_font.h"
#include "font_header_reader.h"
#include "font_messages.h"
#include "freetype_font.h"
#include "gfx_font.h"
#include "hex_font.h"
#include "lvgl_font.h"
#include "lvgl_font_reader.h"
#include "psf_font.h"
#include "reader_messages.h"
#include "u8g2_font.h"
#include "u8x8_font.h"

namespace glyphcast {

namespace {

// Whether `name` ends in `extension`, in any case.
bool EndsWith(std::string_view name, std::string_view extension) {
  if (name.size() < extension.size()) return false;
  const std::string_view end = name.substr(name.size() - extension.size());
  return std::equal(end.begin(), end.end(), extension.begin(), [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == b;
  });
}

Expected<std::string> Bdf(const Font& font, const FontOutput& output) {
  return BdfOf(font, output.family);
}
Expected<std::string> Gfx(const Font& font, const FontOutput& output) {
  return GfxFontOf(font, output.identifier, output.source, output.name);
}
Expected<std::string> U8g2(const Font& font, const FontOutput& output) {
  return U8g2HeaderOf(font, output.identifier, output.source, output.name);
}
Expected<std::string> U8x8(const Font& font, const FontOutput& output) {
  return U8x8HeaderOf(font, output.identifier, output.source, output.name);
}
Expected<std::string> Cfb(const Font& font, const FontOutput& output) {
  return CfbSourceOf(font, output.identifier, output.source, output.name);
}
Expected<std::string> Psf(const Font& font, const FontOutput& output) {
  return PsfOf(font, output.name);
}
Expected<std::string> Hex(const Font& font, const FontOutput& output) {
  return HexOf(font, output.name);
}
Expected<std::string> Lvgl(const Font& font, const FontOutput& output) {
  return LvglFontOf(font, output.identifier, output.source, output.name);
}
Expected<std::string> LvglBinary(const Font& font, const FontOutput& output) {
  return LvglBinaryOf(font, output.name);
}

// The names a font header defines: GFX's bitmap, glyph table and font, u8g2's font, and the
// include guard of either (the library's own types and the hooks stand under guards of their
// own, the same in every header).
constexpr FontCNameForm kGfxNames[] = {
    {"", ""}, {"", "Bitmaps"}, {"", "Glyphs"}, {kCGuardBefore, kCGuardAfter}};
constexpr FontCNameForm kU8g2Names[] = {{"", kU8g2NameAfter}, {kCGuardBefore, kU8g2GuardAfter}};
constexpr FontCNameForm kCfbNames[] = {{"", kCfbNameAfter}, {"", kCfbBytesAfter}};
constexpr FontCNameForm kU8x8Names[] = {{"", kU8x8NameAfter}, {kCGuardBefore, kU8x8GuardAfter}};
// An LVGL font is a C source of its own: the font, and its tables (static, but named after it so
// that a unit may include two).
constexpr FontCNameForm kLvglNames[] = {
    {"", "_lvgl"},       {"", "_lvgl_bitmap"}, {"", "_lvgl_glyphs"}, {"", "_lvgl_lists"},
    {"", "_lvgl_cmaps"}, {"", "_lvgl_dsc"},    {"", "_lvgl_cache"}};

constexpr FontKindInfo kFontKinds[] = {
    {"bdf", "bdf", false, false, Bdf, "BDF 2.1 (X11, FreeType, FontForge, bdftopcf)"},
    {"gfx", "h", false, true, Gfx, "C header of an Adafruit GFX font (GFXfont)", nullptr,
     kGfxNames},
    {"u8g2", "u8g2.h", false, true, U8g2, "C header of a u8g2 font (setFont, drawUTF8)",
     U8g2LeftOutGlyphsNote, kU8g2Names},
    {"u8x8", "u8x8.h", false, true, U8x8,
     "C header of a u8x8 font of 8x8 tiles, codes to 255 (u8x8_SetFont, drawString)", nullptr,
     kU8x8Names},
    {"cfb", "cfb.c", false, true, Cfb,
     "C source of a Zephyr CFB font, monospace, codes to 255 (cfb_framebuffer_set_font)",
     CfbNoSpaceNote, kCfbNames},
    {"psf", "psf", true, false, Psf, "PC Screen Font 2 with its Unicode table (Linux console)"},
    {"hex", "hex", false, false, Hex, "GNU Unifont's hex format (16 rows; 8 to 32 columns)",
     HexBaselineNote},
    {"lvgl", "lvgl.c", false, true, Lvgl,
     "C source of an LVGL 8 or 9 font (LV_FONT_DECLARE, lv_obj_set_style_text_font)", LvglNote,
     kLvglNames},
    {"lvgl-bin", "lvgl.bin", true, false, LvglBinary,
     "LVGL's binary font (lv_binfont_create in LVGL 9, lv_font_load in 8)", LvglNote},
    {"drawings",
     "",
     false,
     false,
     nullptr,
     "a font file (BDF, PSF, hex, a gfx, u8g2 or u8x8 header, a cfb source or an LVGL "
     "font) into a folder of "
     "drawings",
     nullptr,
     {},
     "drawing file"},
};

// A reader of a font of bitmaps, which have their own size: the options of an outline font's
// size change nothing, and a note says so.
template <Expected<FontRead> (*reader)(std::string_view, std::string_view)>
Expected<FontRead> Bitmaps(std::string_view content, std::string_view name,
                           const FontReadOptions& options) {
  auto read = reader(content, name);
  if (read && options.outline.given()) {
    read->notes.push_back(BitmapFontOptionsNote(name, "--pixels, --points or --hinting"));
  }
  return read;
}

constexpr FontFileKindInfo kFontFileKinds[] = {
    {"bdf", "bdf", LooksLikeBdf, Bitmaps<ReadBdf>, "BDF font (2.1 and earlier)"},
    {"psf", "psf", LooksLikePsf, Bitmaps<ReadPsf>, "PC Screen Font 1 or 2 (Linux console)"},
    {"hex", "hex", LooksLikeHex, Bitmaps<ReadHex>, "GNU Unifont's hex format"},
    {"u8x8-header", "", LooksLikeU8x8Header, Bitmaps<ReadU8x8Header>,
     "a u8x8 font header that glyphcast-convert wrote"},
    {"cfb-source", "", LooksLikeCfbSource, Bitmaps<ReadCfbSource>,
     "a Zephyr CFB font source that glyphcast-convert wrote"},
    {"font-header", "", LooksLikeFontHeader, Bitmaps<ReadFontHeader>,
     "a gfx or u8g2 font header (glyphcast-convert's, fontconvert's or bdfconv's)"},
    {"lvgl", "", LooksLikeLvglFont, Bitmaps<ReadLvglFont>, "an LVGL C font (glyphcast-convert's)"},
    {"lvgl-bin", "", LooksLikeLvglBinary, Bitmaps<ReadLvglBinary>,
     "an LVGL binary font at 1 bit a pixel (glyphcast-convert's or lv_font_conv's)"},
    {"truetype", "ttf", LooksLikeTrueType, ReadFreeTypeFont,
     "TrueType font or collection (.ttf, .ttc), drawn by FreeType at --pixels or --points"},
    {"opentype", "otf", LooksLikeOpenType, ReadFreeTypeFont,
     "OpenType font of PostScript outlines, drawn by FreeType at --pixels or --points"},
    {"woff", "woff", LooksLikeWoff, ReadFreeTypeFont,
     "WOFF or WOFF2 web font, drawn by FreeType at --pixels or --points"},
    {"pcf", "pcf", LooksLikePcf, ReadFreeTypeFont, "X11 PCF bitmap font, as FreeType reads it"},
    {"type1", "pfb", LooksLikeType1, ReadFreeTypeFont,
     "PostScript Type 1 font (.pfb, .pfa), drawn by FreeType at --pixels or --points"},
};

}  // namespace

std::span<const FontKindInfo> FontKinds() { return kFontKinds; }

const FontKindInfo* FontKindNamed(std::string_view name) {
  for (const FontKindInfo& kind : kFontKinds) {
    if (kind.name == name) return &kind;
  }
  return nullptr;
}

std::string FontOutputPattern(const FontKindInfo& kind) {
  if (kind.extension.empty()) return "FONTConv";
  return "FOLDERConv." + std::string(kind.extension);
}

std::span<const FontFileKindInfo> FontFileKinds() { return kFontFileKinds; }

const FontFileKindInfo* FontFileKindByName(std::string_view name) {
  for (const FontFileKindInfo& kind : kFontFileKinds) {
    if (!kind.extension.empty() && name.size() > kind.extension.size() &&
        name[name.size() - kind.extension.size() - 1] == '.' && EndsWith(name, kind.extension)) {
      return &kind;
    }
  }
  return nullptr;
}

namespace {

Expected<FontRead> ReadByKind(std::string_view content, std::string_view name,
                              const FontReadOptions& options) {
  for (const FontFileKindInfo& kind : kFontFileKinds) {
    if (kind.looksLike(content)) return kind.read(content, name, options);
  }
  // None by its content: the reader that its name asks for says where it breaks that kind.
  if (const FontFileKindInfo* kind = FontFileKindByName(name))
    return kind->read(content, name, options);
  return Failure(InvalidArgumentNumber(), UnknownFontKindDescription(name));
}

}  // namespace

Expected<FontRead> ReadFontFile(std::string_view content, std::string_view name,
                                const FontReadOptions& options) {
  auto read = ReadByKind(content, name, options);
  // A font without a glyph has nothing to show, and its folder of drawings (the description
  // alone) is one that --font refuses; refused here, for every kind at once.
  if (read && read->font.glyphs.empty()) {
    return Failure(InvalidArgumentNumber(), FontFileWithoutGlyphDescription(name));
  }
  return read;
}

}  // namespace glyphcast
