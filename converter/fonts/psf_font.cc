/*
 * Turns a Font into the bytes of a version 2 PSF file and reads files of both versions back.
 * Writing checks that all glyphs fit one common cell before a byte is put down, then lays out
 * header, bitmaps and Unicode table, the last two in the same glyph order because only position
 * links them. Reading reduces either header to the same few sizes, checks them against the
 * content, gathers code points by glyph index and only then unpacks bitmaps. The steps after the
 * size check index the bitmaps without further bounds tests, so that check has to stay ahead of
 * them.
 */
#include "psf_font.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "font_messages.h"
#include "text.h"

namespace glyphcast {

namespace {

constexpr unsigned char kPsf1Magic[] = {0x36, 0x04};
constexpr unsigned char kPsf2Magic[] = {0x72, 0xB5, 0x4A, 0x86};
constexpr std::uint32_t kPsf2HasUnicodeTable = 1;
// Bits of the version 1 mode byte. Either of the last two announces a table, so ReadPsf tests them
// together.
constexpr unsigned kPsf1Has512 = 1, kPsf1HasTable = 2, kPsf1HasSequences = 4;

void PutWord(std::string& bytes, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((value >> shift) & 0xFF);
}

// Reads low byte first, the inverse of PutWord: 72 B5 4A 86 gives 0x864AB572. The caller must have
// made sure that four bytes follow `at`.
std::uint32_t WordAt(std::string_view bytes, std::size_t at) {
  std::uint32_t value = 0;
  for (int index = 3; index >= 0; --index) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(index)]);
  }
  return value;
}

// One UTF-8 character of `bytes` from `at`, which moves past it; nothing for a malformed one.
std::optional<char32_t> NextUtf8(std::string_view bytes, std::size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(bytes[at]);
  const std::size_t length = lead < 0x80    ? 1
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
  // A malformed character moves `at` by one byte, not by its claimed length, so an 0xFF or 0xFE
  // right after a broken lead byte is still seen by ReadPsf as a mark.
  if (length == 0 || at + length > bytes.size()) {
    ++at;
    return std::nullopt;
  }
  // Keeps the lead byte's payload bits: 5, 4 or 3 for lengths 2, 3 and 4. For E2 82 AC, 0xE2 &
  // 0x0F is 2, and two steps of six bits give 0x82, then 0x20AC.
  char32_t value = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t index = 1; index < length; ++index) {
    const unsigned char next = static_cast<unsigned char>(bytes[at + index]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return std::nullopt;
    }
    value = value << 6 | (next & 0x3F);
  }
  at += length;
  if (value > kLastCodePoint) return std::nullopt;
  return value;
}

}  // namespace

// Looks at the magic alone, so content accepted here can still fail in ReadPsf, for instance when
// its header is cut short.
bool LooksLikePsf(std::string_view content) {
  const auto startsWith = [&](const unsigned char* magic, std::size_t size) {
    return content.size() >= size &&
           std::equal(magic, magic + size, content.begin(),
                      [](unsigned char a, char b) { return a == static_cast<unsigned char>(b); });
  };
  return startsWith(kPsf2Magic, sizeof kPsf2Magic) || startsWith(kPsf1Magic, sizeof kPsf1Magic);
}

Expected<std::string> PsfOf(const Font& font, std::string_view name) {
  // A null `glyph` is for faults of the font as a whole; the message then gets an empty code point
  // name.
  const auto refuse = [&](const FontGlyph* glyph, const std::string& what) {
    return Failure(
        InvalidArgumentNumber(),
        FontLimitDescription(name, "a PSF font",
                             glyph ? CodePointName(glyph->codePoint) : std::string(), what));
  };
  const FontGlyph& first = font.glyphs.front();
  const int width = first.advance;
  const int height = font.height();
  for (const FontGlyph& glyph : font.glyphs) {
    if (glyph.advance != width) {
      return refuse(nullptr, NotOneSizeText(CodePointName(first.codePoint), width,
                                            CodePointName(glyph.codePoint), glyph.advance));
    }
    // Only set cells have to lie in the cell; blank columns of the grid may reach past it. This
    // also keeps the padding bits at the end of each row clear.
    const InkBox ink = InkOf(glyph.grid);
    if (!ink.empty() && (glyph.xOffset + static_cast<int>(ink.left) < 0 ||
                         glyph.xOffset + static_cast<int>(ink.left + ink.width) > width)) {
      return refuse(&glyph, InkOutsideCellText(width));
    }
  }
  if (width < 1) return refuse(&first, LimitText("its advance", width, 1, 4096));
  if (height < 1) return refuse(nullptr, LimitText("the line box's height", height, 1, 4096));
  // Rows start on a byte boundary: a width of 12 takes 2 bytes a row, and with 16 rows 32 bytes a
  // glyph.
  const std::size_t rowBytes = (static_cast<std::size_t>(width) + 7) / 8;
  const std::size_t glyphBytes = rowBytes * static_cast<std::size_t>(height);
  std::string psf;
  // The 5 is a table entry at its longest: four bytes of UTF-8 and the 0xFF.
  psf.reserve(32 + font.glyphs.size() * (glyphBytes + 5));
  psf.append(reinterpret_cast<const char*>(kPsf2Magic), sizeof kPsf2Magic);
  PutWord(psf, 0);   // version
  PutWord(psf, 32);  // the header's size
  PutWord(psf, kPsf2HasUnicodeTable);
  PutWord(psf, static_cast<std::uint32_t>(font.glyphs.size()));
  PutWord(psf, static_cast<std::uint32_t>(glyphBytes));
  PutWord(psf, static_cast<std::uint32_t>(height));
  PutWord(psf, static_cast<std::uint32_t>(width));
  for (const FontGlyph& glyph : font.glyphs) {
    for (std::size_t row = 0; row < static_cast<std::size_t>(height); ++row) {
      for (std::size_t byte = 0; byte < rowBytes; ++byte) {
        unsigned value = 0;
        for (std::size_t bit = 0; bit < 8; ++bit) {
          // From cell column to grid column, signed because it can fall left of the grid. With an
          // xOffset of 2, bits 0 and 1 give -2 and -1 and stay blank, and bit 2 reads grid column
          // 0.
          const long column = static_cast<long>(byte * 8 + bit) - glyph.xOffset;
          if (column >= 0 && row < glyph.grid.height &&
              static_cast<std::size_t>(column) < glyph.grid.width &&
              glyph.grid.At(row, static_cast<std::size_t>(column))) {
            value |= 0x80u >> bit;
          }
        }
        psf += static_cast<char>(value);
      }
    }
  }
  // The Unicode table: each glyph's code point in UTF-8, ended by 0xFF.
  for (const FontGlyph& glyph : font.glyphs) {
    psf += EncodeUtf8(glyph.codePoint);
    psf += '\xFF';
  }
  return psf;
}

Expected<FontRead> ReadPsf(std::string_view content, std::string_view name) {
  const auto fault = [&](const std::string& what) {
    return Failure(InvalidArgumentNumber(), FontFaultDescription(name, 0, what));
  };
  // Version 1 stores no width, so the 8 set here stands for such files; version 2 overwrites it.
  std::size_t count = 0, glyphBytes = 0, headerSize = 0, width = 8, height = 0;
  bool hasTable = false, psf1 = false;
  if (content.size() >= 32 && WordAt(content, 0) == 0x864AB572u) {
    // Bitmaps are found through the stored header size, not a fixed 32, so a longer header is
    // stepped over.
    headerSize = WordAt(content, 8);
    hasTable = (WordAt(content, 12) & kPsf2HasUnicodeTable) != 0;
    count = WordAt(content, 16);
    glyphBytes = WordAt(content, 20);
    height = WordAt(content, 24);
    width = WordAt(content, 28);
  } else if (content.size() >= 4 && static_cast<unsigned char>(content[0]) == kPsf1Magic[0] &&
             static_cast<unsigned char>(content[1]) == kPsf1Magic[1]) {
    psf1 = true;
    const unsigned mode = static_cast<unsigned char>(content[2]);
    headerSize = 4;
    count = (mode & kPsf1Has512) != 0 ? 512 : 256;
    hasTable = (mode & (kPsf1HasTable | kPsf1HasSequences)) != 0;
    height = static_cast<unsigned char>(content[3]);
    glyphBytes = height;
  } else {
    return fault(PsfTruncatedText());
  }
  // Nonzero sizes keep `glyphBytes` from being 0, which the division below relies on, and the
  // upper limits bound what is allocated for each glyph and for the list of code points.
  if (width == 0 || height == 0 || width > 4096 || height > 4096 || count > 0x110000 ||
      glyphBytes != (width + 7) / 8 * height) {
    return fault(GlyphTooLargeText(static_cast<long long>(width), static_cast<long long>(height)));
  }
  // The header is compared first because the unsigned subtraction would wrap otherwise. Dividing
  // avoids a product of file values: 4100 bytes less a header of 4, at 16 a glyph, hold exactly
  // 256.
  if (headerSize > content.size() || (content.size() - headerSize) / glyphBytes < count) {
    return fault(PsfTruncatedText());
  }
  // Each glyph's code points, from the table or by its place.
  std::vector<std::vector<char32_t>> codePoints(count);
  const std::size_t tableStart = headerSize + count * glyphBytes;
  if (hasTable) {
    std::size_t at = tableStart;
    // Where the table ends early, the remaining glyphs keep empty lists and are left out with a
    // note below.
    for (std::size_t index = 0; index < count && at < content.size(); ++index) {
      bool sequence = false;
      if (psf1) {
        // Values are 16 bits, low byte first: 41 00 FF FF is U+0041 and the end of the entry.
        while (at + 1 < content.size()) {
          const unsigned value = static_cast<unsigned char>(content[at]) |
                                 static_cast<unsigned char>(content[at + 1]) << 8;
          at += 2;
          if (value == 0xFFFF) break;
          if (value == 0xFFFE) sequence = true;
          // A sequence of several characters for one glyph has no drawing of its own.
          if (!sequence && value != 0xFFFE) codePoints[index].push_back(value);
        }
      } else {
        while (at < content.size()) {
          const unsigned char byte = static_cast<unsigned char>(content[at]);
          // Neither 0xFF nor 0xFE occurs in UTF-8, so both are tested before decoding. NextUtf8
          // moves at least one byte, so the loop ends on malformed input too.
          if (byte == 0xFF) {
            ++at;
            break;
          }
          if (byte == 0xFE) {
            sequence = true;
            ++at;
            continue;
          }
          const auto value = NextUtf8(content, at);
          if (value && !sequence) codePoints[index].push_back(*value);
        }
      }
    }
  } else {
    for (std::size_t index = 0; index < count; ++index) {
      codePoints[index].push_back(static_cast<char32_t>(index));
    }
  }

  FontRead read;
  Font& font = read.font;
  // The console has no baseline; an eighth of the cell below it is where most fonts put theirs.
  font.descent = static_cast<int>(height / 8);
  // Taken as the remainder so that both add up to the cell height: 16 rows give 14 and 2, and
  // fewer than 8 leave no descent.
  font.ascent = static_cast<int>(height) - font.descent;
  // Sorts the glyphs by code point whatever their order in the file; as emplace keeps an existing
  // entry, the first glyph to claim a code point wins.
  std::map<char32_t, FontGlyph> glyphs;
  const std::size_t rowBytes = (width + 7) / 8;
  for (std::size_t index = 0; index < count; ++index) {
    if (codePoints[index].empty()) {
      read.notes.push_back(PsfGlyphWithoutCodePointNote(name, index));
      continue;
    }
    Grid grid;
    grid.width = width;
    grid.height = height;
    grid.cells.assign(width * height, 0);
    const std::size_t start = headerSize + index * glyphBytes;
    for (std::size_t row = 0; row < height; ++row) {
      for (std::size_t column = 0; column < width; ++column) {
        const unsigned char byte =
            static_cast<unsigned char>(content[start + row * rowBytes + column / 8]);
        // The leftmost column is the high bit: column 10 is in the row's second byte, shifted down
        // by 5.
        grid.cells[row * width + column] = (byte >> (7 - column % 8)) & 1;
      }
    }
    // Trims blank columns on the right and blank rows below, but keeps those at the left and top,
    // so the offset can stay 0. Ink in columns 1 to 5 and rows 3 to 13 leaves a grid 6 wide and 14
    // high. A blank glyph gets an empty grid and still advances by the full width.
    const InkBox ink = InkOf(grid);
    Grid drawn;
    if (!ink.empty()) {
      drawn.width = ink.left + ink.width;
      drawn.height = ink.top + ink.height;
      drawn.cells.resize(drawn.width * drawn.height);
      for (std::size_t row = 0; row < drawn.height; ++row) {
        for (std::size_t column = 0; column < drawn.width; ++column) {
          drawn.cells[row * drawn.width + column] = grid.cells[row * width + column];
        }
      }
    }
    for (const char32_t codePoint : codePoints[index]) {
      if (IsSurrogate(codePoint)) {
        read.notes.push_back(SurrogateNote(name, CodePointName(codePoint)));
        continue;
      }
      glyphs.emplace(codePoint, FontGlyph{codePoint, drawn, static_cast<int>(width), 0});
    }
  }
  for (auto& [codePoint, glyph] : glyphs) font.glyphs.push_back(std::move(glyph));
  return read;
}

}  // namespace glyphcast
