#pragma once
// The generated hosts file the large-table benchmarks share: hostLines host
// lines with aliases and a comment on every one, a comment line every 50
// entries; some lines use spaces, some commas, as people type.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace orv_bench {

inline void WriteHostsFile(const std::filesystem::path& path, std::size_t hostLines) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) std::exit(2);
  std::fputs("# Host table\r\n#\r\n127.0.0.1\tlocalhost\tloopback\t# this machine\r\n", out);
  for (std::size_t i = 1; i < hostLines; ++i) {
    if (i % 50 == 0) std::fprintf(out, "# block %zu of the list\r\n", i / 50);
    const char* separator = i % 3 == 0 ? "  " : "\t";
    const char* aliasSeparator = i % 10 == 0 ? "," : " ";
    std::fprintf(out, "10.%zu.%zu.%zu%sads%zu.example.net\tt%zu%sw%zu\t# list %zu\r\n", (i >> 16) & 255,
                 (i >> 8) & 255, i & 255, separator, i, i, aliasSeparator, i, i % 997);
  }
  std::fclose(out);
}

}  // namespace orv_bench
