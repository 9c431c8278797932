/*
 * Builds the sentences for names a batch refuses or passes over; the functions keep no state, and
 * the tests compare several of the texts word for word, so a changed wording must change there
 * too.
 */
#include "batch_messages.h"

#include "messages.h"

namespace glyphcast {

std::string SameOutputDescription(std::string_view name, std::string_view output,
                                  std::string_view other, std::string_view noun) {
  // `noun` is copied into a std::string because `+` does not join a string and a string_view here.
  return "Not converting " + Quoted(name) + ": its " + std::string(noun) + " " + Quoted(output) +
         " is written for " + Quoted(other) + " in this batch";
}

std::string ReplacesDrawingDescription(std::string_view name, std::string_view output,
                                       std::string_view drawing, std::string_view noun) {
  // `name` and `drawing` are equal when a drawing's output leads back to itself.
  return "Not converting " + Quoted(name) + ": its " + std::string(noun) + " " + Quoted(output) +
         " would replace the drawing " + Quoted(drawing) + " of this batch";
}

std::string IdentifierClashDescription(std::string_view name, std::string_view identifier,
                                       std::string_view other) {
  // The plan words this once for each side: k.txt and k_width.txt are both refused over `k_width`.
  return "Not converting " + Quoted(name) + ": its C header would define " + Quoted(identifier) +
         ", which the header of " + Quoted(other) + " defines too";
}

std::string PassedOverNote(std::string_view name, std::string_view drawing, std::string_view noun) {
  // Also serves kinds that share the written kind's extension, since they share its file.
  return "Passing over " + Quoted(name) + ": it is the " + std::string(noun) + " of " +
         Quoted(drawing) + ", written anew in this batch";
}

std::string PassedOverEarlierNote(std::string_view name, std::string_view drawing,
                                  std::string_view noun) {
  return "Passing over " + Quoted(name) + ": it is an earlier " + std::string(noun) + " of " +
         Quoted(drawing);
}

std::string SameFontOutputText(std::string_view source, std::string_view earlier) {
  return "Not making the font of " + Quoted(source) + ": its output is the one just made of " +
         Quoted(earlier) + ", which it would replace";
}

}  // namespace glyphcast
