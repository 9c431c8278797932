#include "text_characters.h"

#include <algorithm>

#include "font_messages.h"
#include "input_file.h"
#include "text.h"

namespace glyphcast {

namespace {

// The most a text of characters may hold: a firmware's strings, or a book of them, fit with room.
constexpr std::size_t kLargestText = std::size_t{64} << 20;

bool IsControl(char32_t character) {
  return character < 0x20 || (character >= 0x7F && character <= 0x9F);
}

}  // namespace

Expected<std::vector<char32_t>> CharactersOfText(FileSystem& fileSystem, const std::string& name) {
  auto content = ReadWholeFile(fileSystem, name, kTextFileNoun, kLargestText, Source::kNamedFile);
  if (!content) return std::move(content).error();
  std::string_view text = *content;
  // Which characters occur, by code point: a bit each.
  std::vector<bool> seen(kLastCodePoint + 1, false);
  std::size_t line = 1, column = 1;
  while (!text.empty()) {
    char32_t character = 0;
    std::size_t length = 0;
    Utf8Decoder::Next(text, /*complete=*/true, character, length);
    // The decoder takes a byte that starts no valid sequence as a character of one byte.
    if (length == 1 && static_cast<unsigned char>(text[0]) >= 0x80) {
      return FontFault(name, line, NotUtf8Text(static_cast<unsigned char>(text[0])), column);
    }
    text.remove_prefix(length);
    if (character == '\n') {
      ++line;
      column = 1;
      continue;
    }
    ++column;
    if (!IsControl(character) && character != 0xFEFF) seen[character] = true;
  }
  std::vector<char32_t> characters;
  for (char32_t character = 0; character <= kLastCodePoint; ++character) {
    if (seen[character]) characters.push_back(character);
  }
  return characters;
}

void AddCharacters(CodePointRanges& ranges, const std::vector<char32_t>& characters) {
  for (std::size_t at = 0; at < characters.size();) {
    std::size_t end = at;
    while (end + 1 < characters.size() && characters[end + 1] == characters[end] + 1) ++end;
    ranges.emplace_back(characters[at], characters[end]);
    at = end + 1;
  }
}

}  // namespace glyphcast
