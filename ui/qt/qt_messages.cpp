#include "ui/qt/qt_messages.h"

#include <pwd.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>
#include <cstdlib>
#include <iostream>
#include <vector>

#include "ui/host_factory.h"

namespace ui::qthost {
namespace {

QtMessageHandler qtHandler = nullptr;
std::string programName;
bool starting = false;

// Qt's stand-in for XDG_RUNTIME_DIR: "runtime-<user>" in the temporary folder.
std::string QtOwnRuntimeFolder() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
  return (QDir::tempPath() + QStringLiteral("/runtime-") + QString::fromLocal8Bit(found->pw_name)).toStdString();
}

std::string madeRuntimeFolder;

void RemoveMadeRuntimeFolder() { ::rmdir(madeRuntimeFolder.c_str()); }

void NoteRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime != '\0') return;
  const std::string folder = QtOwnRuntimeFolder();
  if (folder.empty() || QFileInfo::exists(QString::fromStdString(folder)) || !madeRuntimeFolder.empty()) return;
  madeRuntimeFolder = folder;
  std::atexit(&RemoveMadeRuntimeFolder);
}

void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt says this on every run of a session without the variable set; it
  // then uses a folder of its own and works.
  if (message.contains(QLatin1String("XDG_RUNTIME_DIR not set"))) return;
  if (starting) {
    if (type == QtFatalMsg) {
      const char* display = std::getenv("DISPLAY");
      if (display != nullptr && *display != '\0') {
        std::cerr << programName << ": cannot open the display " << display
                  << ": set DISPLAY to one that runs, or ORVALIS_UI_SCRIPT for a scripted run\n";
      } else {
        std::cerr << NoDisplayText(programName);
      }
      std::cerr << std::flush;
      // Qt is half made: end here, without running its destructors.
      if (!madeRuntimeFolder.empty()) RemoveMadeRuntimeFolder();
      std::_Exit(kCannotRun);
    }
    // The platform plugin's lines about the display it could not open.
    if (context.category && QLatin1String(context.category).startsWith(QLatin1String("qt.qpa."))) return;
  }
  if (qtHandler) qtHandler(type, context, message);
}

}  // namespace

void BeginQtStart(std::string program) {
  NoteRuntimeFolder();
  programName = std::move(program);
  starting = true;
  QtMessageHandler previous = qInstallMessageHandler(&Handle);
  if (previous != &Handle) qtHandler = previous;
}

void EndQtStart() { starting = false; }

}  // namespace ui::qthost
