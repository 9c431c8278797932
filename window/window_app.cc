/*
 * Runs the Qt window program: checks for a display before Qt starts, then returns the event loop's
 * status, or 1 if there is none.
 */
#include "window_app.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "main_window.h"
#include "window_texts.h"

namespace glyphcast {
namespace {

// Without a display Qt aborts with a page of advice; one clear line serves better.
bool DisplayMissing() {
#if defined(Q_OS_LINUX) || defined(Q_OS_FREEBSD)
  const auto unset = [](const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr || *value == '\0';
  };
  // QT_QPA_PLATFORM counts too, since a value such as offscreen lets Qt start without a display.
  return unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("QT_QPA_PLATFORM");
#else
  return false;
#endif
}

}  // namespace

int RunWindowApp(int argc, char** argv) {
  if (DisplayMissing()) {
    std::fputs(kNoDisplayMessage, stderr);
    return 1;
  }
  // Must precede fMain: Qt needs the application before any widget, and reverse destruction then
  // removes the window first.
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("glyphcast"));
  MainWindow fMain;
  QObject::connect(&fMain, &MainWindow::illegalCharacterStop, &app, [&fMain] {
    fMain.hide();
    // Makes app.exec() below return 3.
    QCoreApplication::exit(kWindowIllegalCharacterExit);
  });
  fMain.show();
  return app.exec();
}

}  // namespace glyphcast
