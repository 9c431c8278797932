#include "font_tool.h"

#include <ostream>

#include "cli_messages.h"
#include "exit_status.h"
#include "messages.h"
#include "stop_request.h"

namespace glyphcast {

int MakeFonts(const std::vector<std::string>& names, const FontJob& job, bool quiet,
              std::ostream& out, std::ostream& err, FileSystem& fileSystem,
              const std::function<int()>& stopRequest) {
  int status = kAllConverted;
  for (const std::string& name : names) {
    if (const int stop = stopRequest(); stop != 0) {
      err << StoppedMessage(stop) << '\n';
      return StoppedStatus(stop);
    }
    const auto made = job.kind->write == nullptr ? MakeFontDrawings(fileSystem, name, job)
                                                 : MakeFont(fileSystem, name, job);
    if (!made) {
      err << Printable(FailureMessage(made.error().number(), made.error().description())) << '\n';
      status = kSomeFailed;
      continue;
    }
    for (const std::string& note : made->notes) err << Printable(note) << '\n';
    if (!quiet) out << SuccessMessage(Printable(made->output)) << '\n';
  }
  return status;
}

}  // namespace glyphcast
