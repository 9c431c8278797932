#include "encoding.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "messages.h"
#include "text.h"

namespace glyphcast {

namespace {

// The cell code of one character, or '\0' for a character outside the code table.
char CellCode(char c) {
  switch (c) {
    case ' ':
      return '0';
    case '*':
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
std::size_t EncodeBlocks(const char* in, std::size_t n, char* out) {
  std::size_t done = 0;
#ifdef __SSE2__
  const __m128i blank = _mm_set1_epi8(' '), set = _mm_set1_epi8('*');
  const __m128i row = _mm_set1_epi8(kRowMark), end = _mm_set1_epi8(kEndMark);
  const __m128i one = _mm_set1_epi8(1), two = _mm_set1_epi8(2), three = _mm_set1_epi8(3);
  const __m128i zeroDigit = _mm_set1_epi8('0');
  for (; n - done >= 16; done += 16) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
    const __m128i isSet = _mm_cmpeq_epi8(c, set), isRow = _mm_cmpeq_epi8(c, row);
    const __m128i isEnd = _mm_cmpeq_epi8(c, end), isBlank = _mm_cmpeq_epi8(c, blank);
    const __m128i known = _mm_or_si128(_mm_or_si128(isSet, isRow), _mm_or_si128(isEnd, isBlank));
    if (_mm_movemask_epi8(known) != 0xFFFF) break;
    const __m128i codes =
        _mm_or_si128(_mm_or_si128(_mm_and_si128(isSet, one), _mm_and_si128(isRow, two)),
                     _mm_and_si128(isEnd, three));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + done), _mm_add_epi8(codes, zeroDigit));
  }
#else
  (void)in, (void)n, (void)out;
#endif
  return done;
}

// Puts a comma after each of sixteen digits at a time, as long as a whole block of 32 bytes fits
// in front of the last digit, which has no comma. Returns how many digits it placed.
std::size_t SeparateBlocks(const char* in, std::size_t n, char* out) {
  std::size_t done = 0;
#ifdef __SSE2__
  const __m128i comma = _mm_set1_epi8(',');
  for (; n - done > 16; done += 16) {
    const __m128i digits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + done));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * done), _mm_unpacklo_epi8(digits, comma));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * done + 16),
                     _mm_unpackhi_epi8(digits, comma));
  }
#else
  (void)in, (void)n, (void)out;
#endif
  return done;
}

}  // namespace

Expected<Encoding> TauscheZeichen(std::string_view sQ) {
  if (sQ.size() > kMaxLength) return Failure(OverflowNumber(), StreamTooLongDescription());
  std::string digits(sQ.size(), '\0');
  char* const out = digits.data();
  for (std::size_t i = EncodeBlocks(sQ.data(), sQ.size(), out); i < sQ.size(); ++i) {
    const char code = CellCode(sQ[i]);
    if (code == '\0') return Encoding(IllegalCharacter{static_cast<unsigned char>(sQ[i]), i});
    out[i] = code;
  }
  return Encoding(std::move(digits));
}

Expected<std::string> MitKommas(std::string_view sQ) {
  if (sQ.empty()) return Failure(InvalidArgumentNumber(), NoCodesDescription());
  if (sQ.size() > kMaxLength) return Failure(OverflowNumber(), CodeListTooLongDescription());
  std::string list(2 * sQ.size() - 1, ',');
  char* const out = list.data();
  for (std::size_t i = SeparateBlocks(sQ.data(), sQ.size(), out); i < sQ.size(); ++i) {
    out[2 * i] = sQ[i];
  }
  return list;
}

}  // namespace glyphcast
