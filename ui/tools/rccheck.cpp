// rccheck FILE...: reads resource scripts as the programs will, so that a
// malformed script stops the build with its file and line. A script's
// #include "name" reads the file of that name beside the script.
#include <deque>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "ui/resource_script.h"

namespace {

std::optional<std::string> ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: rccheck FILE...\n";
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path script(argv[i]);
    const std::optional<std::string> text = ReadWhole(script);
    if (!text) {
      std::cerr << argv[i] << ": cannot be read\n";
      status = 1;
      continue;
    }
    std::deque<std::string> included;  // kept until the parse ends
    const ui::IncludeLookup beside = [&](std::string_view name) -> std::optional<std::string_view> {
      std::optional<std::string> found = ReadWhole(script.parent_path() / name);
      if (!found) return std::nullopt;
      return included.emplace_back(std::move(*found));
    };
    ui::ParseError error;
    if (!ui::ParseResourceScript(*text, argv[i], &error, beside)) {
      std::cerr << error.ToString() << "\n";
      status = 1;
    }
  }
  return status;
}
