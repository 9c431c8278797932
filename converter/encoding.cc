#include "encoding.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "failure.h"
#include "text.h"

namespace glyphcast {

namespace {

// The cell code of one character, or '\0' for a character outside the code table.
char CellCode(char32_t c) {
  switch (c) {
    case U' ':
      return '0';
    case U'*':
      return '1';
    case kRowMark:
      return '2';
    case kEndMark:
      return '3';
    default:
      return '\0';
  }
}

// Encodes sixteen characters at a time where SSE2 is there (every x86-64 processor), leaving
// the rest to the caller. Returns how many characters it encoded: it stops before a block that
// holds an unknown character. Compilers do not vectorise the plain loop by themselves, and this
// makes the encoding several times faster.
std::size_t EncodeBlocks(const char32_t* in, std::size_t n, char* out) {
  std::size_t done = 0;
#ifdef __SSE2__
  const __m128i blank = _mm_set1_epi32(' '), set = _mm_set1_epi32('*');
  const __m128i row = _mm_set1_epi32(static_cast<int>(kRowMark));
  const __m128i end = _mm_set1_epi32(static_cast<int>(kEndMark));
  const __m128i one = _mm_set1_epi32(1), two = _mm_set1_epi32(2), three = _mm_set1_epi32(3);
  const __m128i zeroDigit = _mm_set1_epi8('0');
  for (; n - done >= 16; done += 16) {
    __m128i codes[4];
    __m128i known = _mm_set1_epi32(-1);
    for (int k = 0; k < 4; ++k) {
      const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done + 4 * k));
      const __m128i isSet = _mm_cmpeq_epi32(c, set), isRow = _mm_cmpeq_epi32(c, row);
      const __m128i isEnd = _mm_cmpeq_epi32(c, end), isBlank = _mm_cmpeq_epi32(c, blank);
      codes[k] = _mm_or_si128(_mm_or_si128(_mm_and_si128(isSet, one), _mm_and_si128(isRow, two)),
                              _mm_and_si128(isEnd, three));
      known = _mm_and_si128(known,
                            _mm_or_si128(_mm_or_si128(isSet, isRow), _mm_or_si128(isEnd, isBlank)));
    }
    if (_mm_movemask_epi8(known) != 0xFFFF) break;
    const __m128i bytes =
        _mm_packus_epi16(_mm_packs_epi32(codes[0], codes[1]), _mm_packs_epi32(codes[2], codes[3]));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_add_epi8(bytes, zeroDigit));
  }
#else
  (void)in, (void)n, (void)out;
#endif
  return done;
}

}  // namespace

Encoding TauscheZeichen(std::u32string_view sQ) {
  if (sQ.size() > kMaxLength) {
    throw Failure(OverflowNumber(), "Drawing has more than 32767 characters");
  }
  std::string digits(sQ.size(), '\0');
  char* const out = digits.data();
  for (std::size_t i = EncodeBlocks(sQ.data(), sQ.size(), out); i < sQ.size(); ++i) {
    const char code = CellCode(sQ[i]);
    if (code == '\0') return IllegalCharacter{sQ[i], i};
    out[i] = code;
  }
  return digits;
}

std::string MitKommas(std::string_view sQ) {
  if (sQ.empty()) throw Failure(InvalidArgumentNumber(), "No codes to separate");
  if (sQ.size() > kMaxLength) {
    throw Failure(OverflowNumber(), "Code list has more than 32767 codes");
  }
  std::string list(2 * sQ.size() - 1, ',');
  char* const out = list.data();
  for (std::size_t i = 0; i < sQ.size(); ++i) out[2 * i] = sQ[i];
  return list;
}

}  // namespace glyphcast
