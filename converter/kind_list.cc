#include "kind_list.h"

#include "c_names.h"
#include "font_kinds.h"
#include "input_kinds.h"
#include "naming.h"

namespace glyphcast {

std::vector<KindLine> KindList() {
  std::vector<KindLine> lines;
  for (const OutputKindInfo& kind : OutputKinds()) {
    lines.push_back({"output", kind.name, OutputPattern(kind), kind.help});
  }
  for (const FontKindInfo& kind : FontKinds()) {
    lines.push_back({"font", kind.name, FontOutputPattern(kind), kind.help});
  }
  for (const InputKindInfo& kind : InputKinds()) {
    lines.push_back({"input", kind.name, std::string(kind.pattern), kind.help});
  }
  // A font file is taken apart into a folder of drawings (--font --to drawings).
  const std::string fontDrawings = FontOutputPattern(*FontKindNamed("drawings"));
  for (const FontFileKindInfo& kind : FontFileKinds()) {
    lines.push_back({"input", kind.name, fontDrawings, kind.help});
  }
  return lines;
}

Expected<std::vector<std::string>> DrawingCNames(std::string_view name, const OutputKindInfo& kind,
                                                 std::string_view prefix, const PathRules& rules) {
  std::string directory, file;
  if (auto split = TrennePfadDatei(name, directory, file, rules); !split) {
    return std::move(split).error();
  }
  const std::string identifier = CIdentifierFor(OwnFileName(file, rules), prefix);
  std::vector<std::string> names;
  names.reserve(kind.cNames.size());
  for (const CNameForm& form : kind.cNames) names.push_back(CNameOf(form, identifier));
  return names;
}

}  // namespace glyphcast
