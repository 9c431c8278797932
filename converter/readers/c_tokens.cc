#include "c_tokens.h"

#include <utility>

#include "reader_messages.h"

namespace glyphcast {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || IsDigit(c); }

// The value of digits in `base`, or -1 for a character that is none.
int DigitValue(char c, unsigned base) {
  int value = -1;
  if (IsDigit(c)) value = c - '0';
  if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
  if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
  return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
}

// The length of the splice (a backslash and a line end, LF or CR LF) at `at` of `text`, or 0:
// the one rule for every place that joins lines.
std::size_t SpliceAt(std::string_view text, std::size_t at) {
  if (text.substr(at, 2) == "\\\n") return 2;
  if (text.substr(at, 3) == "\\\r\n") return 3;
  return 0;
}

}  // namespace

CTokenReader::CTokenReader(std::string_view text, Fault fault)
    : text_(text), fault_(std::move(fault)) {}

Expected<CToken> CTokenReader::Scan() {
  // Blanks, line ends, splices and comments.
  for (;;) {
    if (at_ >= text_.size()) break;
    const char c = text_[at_];
    if (c == '\n') {
      lineStart_ = true;
      ++at_;
    } else if (IsBlank(c)) {
      ++at_;
    } else if (const std::size_t splice = SpliceAt(text_, at_)) {
      // A splice joins two lines into one.
      at_ += splice;
    } else if (text_.substr(at_, 2) == "/*") {
      const auto end = text_.find("*/", at_ + 2);
      if (end == std::string_view::npos) return fault_(at_, UnendedCommentText());
      at_ = end + 2;
    } else if (text_.substr(at_, 2) == "//") {
      const auto end = text_.find('\n', at_);
      at_ = end == std::string_view::npos ? text_.size() : end;
    } else {
      break;
    }
  }
  CToken token;
  token.offset = at_;
  token.startsLine = lineStart_;
  lineStart_ = false;
  if (at_ >= text_.size()) return token;
  const char c = text_[at_];
  std::size_t end = at_ + 1;
  if (IsIdentifierStart(c)) {
    while (end < text_.size() && IsIdentifierPart(text_[end])) ++end;
    token.kind = CToken::Kind::kIdentifier;
  } else if (IsDigit(c)) {
    while (end < text_.size() && IsIdentifierPart(text_[end])) ++end;
    token.kind = CToken::Kind::kNumber;
    std::string_view digits = text_.substr(at_, end - at_);
    while (!digits.empty() && (digits.back() == 'u' || digits.back() == 'U' ||
                               digits.back() == 'l' || digits.back() == 'L')) {
      digits.remove_suffix(1);
    }
    unsigned base = 10;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
      base = 16;
      digits.remove_prefix(2);
    } else if (digits.size() > 1 && digits[0] == '0') {
      base = 8;
      digits.remove_prefix(1);
    }
    if (digits.empty()) return fault_(at_, NotANumberText(text_.substr(at_, end - at_)));
    for (const char digit : digits) {
      const int value = DigitValue(digit, base);
      if (value < 0) return fault_(at_, NotANumberText(text_.substr(at_, end - at_)));
      token.value = token.value * base + static_cast<unsigned>(value);
      if (token.value > 0xffffffffu) return fault_(at_, NumberPastLimitText());
    }
  } else if (c == '"') {
    // To the closing quote on the line; an escaped quote or backslash does not close it.
    while (end < text_.size() && text_[end] != '"' && text_[end] != '\n') {
      end += text_[end] == '\\' && end + 1 < text_.size() && text_[end + 1] != '\n' ? 2 : 1;
    }
    if (end >= text_.size() || text_[end] != '"') return fault_(at_, UnendedStringText());
    ++end;
    token.kind = CToken::Kind::kString;
  } else if (static_cast<unsigned char>(c) > 0x20 && static_cast<unsigned char>(c) < 0x7f) {
    token.kind = CToken::Kind::kPunctuator;
  } else {
    return fault_(at_, ExpectedCTextText(static_cast<unsigned char>(c)));
  }
  token.text = text_.substr(at_, end - at_);
  at_ = end;
  return token;
}

Expected<CToken> CTokenReader::Peek() {
  if (!peeked_) {
    auto token = Scan();
    if (!token) return token;
    next_ = *token;
    peeked_ = true;
  }
  return next_;
}

Expected<CToken> CTokenReader::Take() {
  auto token = Peek();
  if (token) peeked_ = false;
  return token;
}

Expected<bool> CTokenReader::TakeIf(std::string_view word) {
  auto token = Peek();
  if (!token) return std::move(token).error();
  if (!token->Is(word)) return false;
  peeked_ = false;
  return true;
}

Expected<CToken> CTokenReader::Expect(std::string_view word) {
  auto token = Take();
  if (token && !token->Is(word)) return fault_(token->offset, ExpectedWordText(word));
  return token;
}

Expected<CToken> CTokenReader::ExpectIdentifier() {
  auto token = Take();
  if (token && token->kind != CToken::Kind::kIdentifier) {
    return fault_(token->offset, ExpectedText(Expectation::kName));
  }
  return token;
}

Expected<CToken> CTokenReader::ExpectNumber() {
  auto token = Take();
  if (token && token->kind != CToken::Kind::kNumber) {
    return fault_(token->offset, ExpectedText(Expectation::kNumber));
  }
  return token;
}

Expected<CToken> CTokenReader::ExpectWord() {
  // Only right after a token taken: a peeked one has moved past the word already.
  peeked_ = false;
  while (at_ < text_.size() && IsBlank(text_[at_]) && text_[at_] != '\r') ++at_;
  CToken word;
  word.offset = at_;
  word.kind = CToken::Kind::kIdentifier;
  const std::size_t start = at_;
  while (at_ < text_.size() && !IsBlank(text_[at_]) && text_[at_] != '\n') ++at_;
  if (at_ == start) return fault_(start, ExpectedText(Expectation::kName));
  word.text = text_.substr(start, at_ - start);
  return word;
}

void CTokenReader::SkipLine() {
  peeked_ = false;
  // A splice continues the line.
  while (at_ < text_.size() && text_[at_] != '\n') {
    const std::size_t splice = SpliceAt(text_, at_);
    at_ += splice != 0 ? splice : 1;
  }
}

bool AppendStringBytes(std::string_view literal, std::string& bytes) {
  if (literal.size() < 2) return false;
  const std::string_view inside = literal.substr(1, literal.size() - 2);
  for (std::size_t at = 0; at < inside.size();) {
    const char c = inside[at++];
    if (c != '\\') {
      bytes.push_back(c);
      continue;
    }
    if (at >= inside.size()) return false;
    const char kind = inside[at++];
    unsigned value = 0;
    if (kind >= '0' && kind <= '7') {
      value = static_cast<unsigned>(kind - '0');
      for (int more = 0; more < 2 && at < inside.size() && DigitValue(inside[at], 8) >= 0; ++more)
        value = value * 8 + static_cast<unsigned>(DigitValue(inside[at++], 8));
    } else if (kind == 'x') {
      std::size_t digits = 0;
      for (; at < inside.size() && DigitValue(inside[at], 16) >= 0; ++at, ++digits) {
        value = value * 16 + static_cast<unsigned>(DigitValue(inside[at], 16));
        if (value > 0xFF) return false;
      }
      if (digits == 0) return false;
    } else {
      constexpr std::string_view kNamed = "abfnrtv\\'\"?";
      constexpr char kValues[] = {'\a', '\b', '\f', '\n', '\r', '\t', '\v', '\\', '\'', '"', '?'};
      const std::size_t named = kNamed.find(kind);
      if (named == std::string_view::npos) return false;
      value = static_cast<unsigned char>(kValues[named]);
    }
    if (value > 0xFF) return false;
    bytes.push_back(static_cast<char>(value));
  }
  return true;
}

std::pair<std::size_t, std::size_t> LineAndColumn(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t at = 0; at < offset; ++at) {
    if (text[at] == '\n') {
      ++line;
      lineStart = at + 1;
    }
  }
  return {line, offset - lineStart + 1};
}

}  // namespace glyphcast
