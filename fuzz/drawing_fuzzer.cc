// Drawing bytes through the whole Convert command, in memory, checked against a plain model of
// the drawing rules.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "code_list_reader.h"
#include "convert.h"
#include "memory_file_system.h"
#include "text.h"

namespace {

using glyphcast::Converted;
using glyphcast::Failure;
using glyphcast::IllegalCharacter;

void Check(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
  }
}

// What the conversion must give, worked out the slow, obvious way: the whole file decoded,
// split into lines, each trimmed, then joined.
struct Expected {
  enum Kind { kCodes, kEmpty, kOverflow, kIllegal } kind;
  std::string codes;  // the code list line, for kCodes
  bool plain = true;  // no "<" or "X" cells: decoding must give back `rows`
  std::string rows;   // the trimmed rows, each ending in LF
  char32_t character = 0;
  std::size_t row = 0, column = 0;

  explicit Expected(Kind k) : kind(k) {}
  Expected(char32_t c, std::size_t r, std::size_t col)
      : kind(kIllegal), character(c), row(r), column(col) {}
};

Expected Model(std::string_view bytes) {
  if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
  std::u32string text;
  while (!bytes.empty()) {
    char32_t c;
    std::size_t length;
    glyphcast::Utf8Decoder::Next(bytes, true, c, length);
    text += c;
    bytes.remove_prefix(length);
  }
  std::vector<std::u32string> lines;
  std::u32string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == U'\r' || text[i] == U'\n') {
      if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  if (lines.empty()) return Expected(Expected::kEmpty);

  std::size_t length = 0;
  for (auto& l : lines) {
    while (!l.empty() && l.back() == U' ') l.pop_back();
    length += l.size() + 1;
  }
  if (length > 32767) return Expected(Expected::kOverflow);
  Expected expected(Expected::kCodes);
  expected.codes = "[";
  for (std::size_t row = 0; row < lines.size(); ++row) {
    for (std::size_t column = 0; column < lines[row].size(); ++column) {
      const char32_t c = lines[row][column];
      const char* code = c == U' '   ? "0"
                         : c == U'*' ? "1"
                         : c == U'<' ? "2"
                         : c == U'X' ? "3"
                                     : nullptr;
      if (code == nullptr) return Expected(c, row + 1, column + 1);
      expected.codes += code;
      expected.codes += ',';
      expected.plain = expected.plain && (c == U' ' || c == U'*');
      expected.rows += static_cast<char>(c);
    }
    expected.codes += row + 1 == lines.size() ? "3]\n" : "2,";
    expected.rows += '\n';
  }
  return expected;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  glyphcast::test_support::MemoryFileSystem fileSystem;
  const std::string drawing(reinterpret_cast<const char*>(data), size);
  fileSystem.files["pic.txt"] = drawing;
  const glyphcast::Outcome outcome =
      glyphcast::Convert("pic.txt", fileSystem, glyphcast::kPosixRules);
  const Expected expected = Model(drawing);
  Check(fileSystem.openCount() == 0, "a file was left open");

  if (const auto* converted = std::get_if<Converted>(&outcome)) {
    Check(expected.kind == Expected::kCodes, "converted what the model rejects");
    Check(converted->outputName == "/work/picConv.txt", "output name");
    Check(fileSystem.files.size() == 2, "exactly one output and no temporary file");
    const std::string& line = fileSystem.files.at(converted->outputName);
    Check(line == expected.codes, "code list differs from the model");
    // The format itself: "[", n codes 0-3 separated by commas (2n-1 characters), "]", LF.
    Check(line.size() >= 4 && line.front() == '[' && line.substr(line.size() - 2) == "]\n",
          "brackets");
    const std::string list = line.substr(1, line.size() - 3);
    Check(list.size() % 2 == 1, "2n-1 characters");
    for (std::size_t i = 0; i < list.size(); ++i) {
      Check(i % 2 == 1 ? list[i] == ',' : (list[i] >= '0' && list[i] <= '3'), "codes and commas");
    }
    Check(list.back() == '3', "the last code is 3");
    if (expected.plain) {
      const auto decoded = glyphcast::DecodeCodeList(line, "out");
      Check(decoded && *decoded == expected.rows, "round trip");
    }
    // Every list the converter writes decodes to a drawing that converts to the same list.
    const auto decoded = glyphcast::DecodeCodeList(line, "out");
    Check(decoded.has_value(), "a written list decodes");
    fileSystem.files["again.txt"] = *decoded;
    const glyphcast::Outcome again =
        glyphcast::Convert("again.txt", fileSystem, glyphcast::kPosixRules);
    Check(std::holds_alternative<Converted>(again) &&
              fileSystem.files.at("/work/againConv.txt") == line,
          "the decoded drawing converts to another list");
  } else if (const auto* failure = std::get_if<Failure>(&outcome)) {
    Check(fileSystem.files.size() == 1, "a failure wrote a file");
    if (failure->number() == EOVERFLOW) {
      Check(expected.kind == Expected::kOverflow, "overflow where the model has none");
    } else {
      Check(failure->number() == EINVAL && expected.kind == Expected::kEmpty, "unexpected failure");
    }
  } else {
    const auto& illegal = std::get<IllegalCharacter>(outcome);
    Check(fileSystem.files.size() == 1, "an illegal character wrote a file");
    Check(expected.kind == Expected::kIllegal, "illegal character where the model has none");
    Check(illegal.character == expected.character, "illegal character differs");
    Check(illegal.row == expected.row && illegal.column == expected.column, "row or column");
  }
  return 0;
}
