// rccheck FILE...: reads resource scripts as the programs will, so that a
// malformed script stops the build with its file and line.
#include <fstream>
#include <iostream>
#include <sstream>

#include "ui/resource_script.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: rccheck FILE...\n";
    return 2;
  }
  int status = 0;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << argv[i] << ": cannot be read\n";
      status = 1;
      continue;
    }
    std::ostringstream text;
    text << in.rdbuf();
    ui::ParseError error;
    if (!ui::ParseResourceScript(text.str(), argv[i], &error)) {
      std::cerr << error.ToString() << "\n";
      status = 1;
    }
  }
  return status;
}
