#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "failure.h"
#include "reader_messages.h"

namespace glyphcast {

/// A token of C source text, as the readers of X bitmaps and C headers see it.
struct CToken {
  enum class Kind { kEnd, kIdentifier, kNumber, kPunctuator, kString };
  Kind kind = Kind::kEnd;
  std::string_view text;
  /// Where it starts in the text, from 0.
  std::size_t offset = 0;
  /// The first token of its line: a '#' there starts a directive.
  bool startsLine = false;
  /// A number's value (decimal, 0x hexadecimal or 0 octal, with any u/l suffix).
  std::uint64_t value = 0;

  bool Is(std::string_view word) const { return kind != Kind::kEnd && text == word; }
};

/// Reads the tokens of C source text one by one, passing over blanks, line splices and comments.
/// Only as much of C as data files need: identifiers, integer numbers, string literals (a token
/// with its quotes, on one line) and single-character punctuators; anything else is a fault.
class CTokenReader {
 public:
  /// How a fault at `offset` becomes the reader's Failure (naming the file and the position).
  using Fault = std::function<Failure(std::size_t offset, const std::string& what)>;

  CTokenReader(std::string_view text, Fault fault);

  /// The next token, without taking it.
  Expected<CToken> Peek();
  /// The next token, taken.
  Expected<CToken> Take();
  /// Takes the token that Peek gave.
  void Drop() { peeked_ = false; }
  /// Takes the next token if it is `word`; fails if the text cannot be read that far.
  Expected<bool> TakeIf(std::string_view word);
  /// Takes the next token, which must be `word`.
  Expected<CToken> Expect(std::string_view word);
  /// Takes the next token, which must be an identifier.
  Expected<CToken> ExpectIdentifier();
  /// Takes the next token, which must be a number.
  Expected<CToken> ExpectNumber();
  /// Takes the next run of characters up to a blank or a line end, whatever they are: a macro's
  /// name as other programs write it (ImageMagick names one written to standard output "-_width").
  Expected<CToken> ExpectWord();
  /// Takes the rest of the line of the last token taken (a directive's).
  void SkipLine();
  /// Takes the numbers of an initializer list, its '{' taken before, up to and with its '}':
  /// each number followed by ',' or the '}', and a ',' may end the list. `each(token)` takes each
  /// number and may fail, which ends the list. Gives the offset of the '}'.
  template <typename Each>
  Expected<std::size_t> TakeNumberList(Each&& each);

  /// A fault at `offset`.
  Failure FaultAt(std::size_t offset, const std::string& what) const {
    return fault_(offset, what);
  }

 private:
  Expected<CToken> Scan();

  std::string_view text_;
  Fault fault_;
  std::size_t at_ = 0;
  bool lineStart_ = true;
  bool peeked_ = false;
  CToken next_;
};

template <typename Each>
Expected<std::size_t> CTokenReader::TakeNumberList(Each&& each) {
  for (bool separated = true;;) {
    auto token = Take();
    if (!token) return std::move(token).error();
    if (token->Is("}")) return token->offset;
    if (!separated) return FaultAt(token->offset, ExpectedText(Expectation::kCommaOrBrace));
    if (token->kind != CToken::Kind::kNumber) {
      return FaultAt(token->offset, ExpectedText(Expectation::kNumberOrBrace));
    }
    if (Expected<void> taken = each(*token); !taken) return std::move(taken).error();
    auto comma = TakeIf(",");
    if (!comma) return std::move(comma).error();
    separated = *comma;
  }
}

/// The bytes of a string literal token (with its quotes), appended to `bytes`: its escapes
/// decoded (octal of up to three digits, hexadecimal, and the named ones). False for an escape C
/// has not, or a value past a byte.
bool AppendStringBytes(std::string_view literal, std::string& bytes);

/// The line and column (both from 1, the column in bytes) of `offset` in `text`.
std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset);

}  // namespace glyphcast
