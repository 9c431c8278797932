#include "code_list_reader.h"

#include <vector>

#include "input_file.h"
#include "platform_messages.h"
#include "reader_messages.h"
#include "text.h"

namespace glyphcast {
namespace {

// The longest well-formed file: "[", 32,767 codes with their commas, "]" and CR LF. Reading one
// byte more is enough to find the first fault of any longer file.
constexpr std::size_t kLongestFile = 1 + (2 * kMaxLength - 1) + 1 + 2;

}  // namespace

std::string DrawingOfCodes(std::span<const std::uint8_t> codes) {
  std::string drawing;
  drawing.reserve(codes.size());
  for (std::size_t at = 0; at < codes.size(); ++at) {
    switch (codes[at]) {
      case 0:
        drawing += ' ';
        break;
      case 1:
        drawing += '*';
        break;
      case 2:
        // A row end drops the row's trailing blanks, so a 2 after a blank was a '<' cell.
        drawing += !drawing.empty() && drawing.back() == ' ' ? '<' : '\n';
        break;
      default:
        // Only the last 3 ends the drawing; one before it is a cell 'X'.
        drawing += at + 1 == codes.size() ? '\n' : 'X';
        break;
    }
  }
  return drawing;
}

Expected<std::string> DecodeCodeList(std::string_view content, const std::string& name) {
  auto codes = ReadCodeList(content, name);
  if (!codes) return std::move(codes).error();
  return DrawingOfCodes(*codes);
}

Expected<Codes> ReadCodeList(std::string_view content, const std::string& name) {
  std::size_t at = 0;
  const auto fault = [&](CodeListFault what, int number = InvalidArgumentNumber()) {
    return Failure(number, MalformedCodeListDescription(name, at + 1, what));
  };
  const auto next = [&] { return at < content.size() ? content[at] : '\0'; };

  if (next() != '[') return fault(CodeListFault::kOpeningBracket);
  ++at;
  Codes codes;
  for (;;) {
    const char code = next();
    if (code < '0' || code > '3') return fault(CodeListFault::kCode);
    if (codes.size() == kMaxLength) return fault(CodeListFault::kTooManyCodes, OverflowNumber());
    codes.push_back(static_cast<std::uint8_t>(code - '0'));
    ++at;
    if (next() == ']') {
      if (code != '3') return fault(CodeListFault::kLastCodeNotThree);
      ++at;
      break;
    }
    if (next() != ',') return fault(CodeListFault::kSeparator);
    ++at;
  }
  const std::string_view rest = content.substr(at);
  // An editor may have dropped the final line end.
  if (!rest.empty() && rest != "\n" && rest != "\r\n") {
    if (rest.front() != '\n' && rest.substr(0, 2) != "\r\n") return fault(CodeListFault::kLineEnd);
    at += rest.front() == '\n' ? 1 : 2;
    return fault(CodeListFault::kTextAfterLineEnd);
  }
  return codes;
}

Expected<std::string> DecodeCodeListFile(FileSystem& fileSystem, const std::string& name,
                                         Source source) {
  auto file = InputFile::Open(fileSystem, name, kCodeListFileNoun, source);
  if (!file) return std::move(file).error();
  std::string content(kLongestFile + 1, '\0');
  std::size_t size = 0;
  while (size < content.size()) {
    auto got = file->Read(content.data() + size, content.size() - size);
    if (!got) return std::move(got).error();
    if (*got == 0) break;
    size += *got;
  }
  content.resize(size);
  return DecodeCodeList(content, name);
}

}  // namespace glyphcast
