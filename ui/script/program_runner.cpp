/*
 * Takes a dialog program from its command line to an exit status. The parsed resources are moved
 * into a single host, scripted or on screen, and programMain then runs against that host. Both
 * ways need the resources, so a broken resource script stops the program before the environment is
 * looked at.
 */
#include "ui/script/program_runner.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/program_options.h"
#include "ui/embedded_files.h"

namespace ui {

int RunProgramWithHosts(int argc, char** argv, std::string_view resourceScriptFile, std::string_view helpText,
                        const std::function<int(Host&)>& programMain,
                        const ScreenHostMaker& makeScreenHost, ScriptHostOptions scriptOptions) {
  const std::string program = ProgramName(argc, argv);
  // An engaged status means the command line was fully answered, so nothing after this runs.
  if (const auto status = platform::AnswerCommandLine(argc, argv, program, helpText, std::cout, std::cerr)) {
    return *status;
  }

  const std::optional<std::string_view> scriptText = EmbeddedFile(resourceScriptFile);
  if (!scriptText) {
    std::cerr << program << ": the resource script " << resourceScriptFile << " is not built in\n";
    return kCannotRun;
  }
  ParseError error;
  // EmbeddedFile is also handed to the parser, as its way to fetch further files by name.
  std::optional<ResourceScript> resources = ParseResourceScript(*scriptText, resourceScriptFile, &error, EmbeddedFile);
  if (!resources) {
    std::cerr << error.ToString() << "\n";
    return kCannotRun;
  }

  if (const char* scriptPath = std::getenv("ORVALIS_UI_SCRIPT")) {
    // Only a regular file (or a link to one) is opened: a FIFO would block
    // the open, and a device such as /dev/zero would never end.
    std::error_code ec;
    const auto status = std::filesystem::status(scriptPath, ec);
    std::ifstream in;
    if (!ec && std::filesystem::is_regular_file(status)) in.open(scriptPath, std::ios::binary);
    // A path that failed the checks above leaves the stream unopened and ends up here too; errno
    // is consulted only for a regular file that would not open.
    if (!in.is_open() || !in) {
      const std::string why = ec                                          ? ec.message()
                              : std::filesystem::is_directory(status)     ? "it is a folder"
                              : !std::filesystem::is_regular_file(status) ? "it is not a regular file"
                                                                          : std::strerror(errno);
      std::cerr << program << ": cannot read the UI script " << scriptPath << ": " << why << "\n";
      return kCannotRun;
    }
    std::ostringstream text;
    // An empty file sets failbit on text, but str() still yields an empty script.
    text << in.rdbuf();
    const char* transcriptPath = std::getenv("ORVALIS_UI_TRANSCRIPT");
    if (transcriptPath && *transcriptPath) {
      std::ofstream out(transcriptPath, std::ios::binary | std::ios::trunc);
      if (!out) {
        std::cerr << program << ": cannot write the transcript " << transcriptPath << ": "
                  << std::strerror(errno) << "\n";
        return kCannotRun;
      }
      return RunScripted(std::move(*resources), text.str(), out, programMain, std::move(scriptOptions));
    }
    return RunScripted(std::move(*resources), text.str(), std::cout, programMain, std::move(scriptOptions));
  }

  const std::unique_ptr<Host> host = makeScreenHost(argc, argv, std::move(*resources));
  if (!host) return kCannotRun;
  try {
    // ProgramExit may be thrown from deep inside programMain; catching it here unwinds those
    // frames before the host is destroyed.
    return programMain(*host);
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
}

}  // namespace ui
