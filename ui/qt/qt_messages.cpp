#include "ui/qt/qt_messages.h"

#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <iostream>

#include "ui/host_factory.h"

namespace ui::qthost {
namespace {

QtMessageHandler qtHandler = nullptr;
std::string programName;
bool starting = false;

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt says this on every run of a session without the variable set; it
  // then uses a folder of its own and works.
  if (message.contains(QLatin1String("XDG_RUNTIME_DIR not set"))) return;
  if (starting) {
    if (type == QtFatalMsg) {
      std::cerr << NoDisplayText(programName) << std::flush;
      std::_Exit(kCannotRun);
    }
    // The platform plugin's lines about the display it could not open.
    if (context.category && QLatin1String(context.category).startsWith(QLatin1String("qt.qpa."))) return;
  }
  if (qtHandler) qtHandler(type, context, message);
}

}  // namespace

void BeginQtStart(std::string program) {
  programName = std::move(program);
  starting = true;
  QtMessageHandler previous = qInstallMessageHandler(&Handle);
  if (previous != &Handle) qtHandler = previous;
}

void EndQtStart() { starting = false; }

}  // namespace ui::qthost
