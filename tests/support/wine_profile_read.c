/* What a Windows program reads from profile files: for each FILE SECTION KEY
 * triple of its arguments, one line with the value GetPrivateProfileStringA
 * returns, or a line holding only the byte 0x01 when the key is missing.
 * Built with MinGW-w64 and run under Wine by the Linux tests. */
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <windows.h>

int main(int argc, char** argv) {
  static char value[65536];
  int i;
  if (argc < 4 || (argc - 1) % 3 != 0) {
    fputs("usage: wine_profile_read FILE SECTION KEY [FILE SECTION KEY ...]\n", stderr);
    return 2;
  }
  _setmode(_fileno(stdout), _O_BINARY); /* LF line ends, as the reader expects */
  for (i = 1; i + 2 < argc; i += 3) {
    GetPrivateProfileStringA(argv[i + 1], argv[i + 2], "\x01", value, sizeof value, argv[i]);
    fputs(value, stdout);
    fputc('\n', stdout);
  }
  return fflush(stdout) == 0 ? 0 : 1;
}
