/* Reads profile files with Windows' own functions, for a Linux test run
 * under Wine: wine_profile_read <query file>. Each line of the query file is
 * "<op> <file> <section> <key>", every field but op in hexadecimal (so that
 * any byte passes), op 'r' for GetPrivateProfileStringA and 's' for
 * GetPrivateProfileSectionNamesA (section and key unused). Each answer is
 * one line: the bytes read in hexadecimal, or "-" when the read gave the
 * default (a missing file, section or key). */
#include <windows.h>

#include <stdio.h>
#include <string.h>

static const char kDefault[] = "\x01missing";

static int FromHex(const char* hex, size_t length, char* out, size_t room) {
  size_t n = 0;
  if (length % 2 != 0 || length / 2 >= room) return 0;
  for (size_t i = 0; i < length; i += 2) {
    unsigned value = 0;
    if (sscanf(hex + i, "%2x", &value) != 1) return 0;
    out[n++] = (char)value;
  }
  out[n] = '\0';
  return 1;
}

static void PrintHex(const char* bytes, DWORD length) {
  for (DWORD i = 0; i < length; ++i) printf("%02x", (unsigned char)bytes[i]);
  printf("\n");
}

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  FILE* queries = fopen(argv[1], "r");
  if (queries == NULL) return 2;
  static char line[8192];
  while (fgets(line, sizeof line, queries) != NULL) {
    char fields[4][1024];
    char* at = line;
    for (int i = 0; i < 4; ++i) {
      const size_t length = strcspn(at, " \r\n");
      if (i == 0) {
        fields[0][0] = length == 1 ? at[0] : '?';
        fields[0][1] = '\0';
      } else if (!FromHex(at, length, fields[i], sizeof fields[i])) {
        return 3;
      }
      at += length;
      if (*at == ' ') ++at;
    }
    static char value[4096];
    if (fields[0][0] == 'r') {
      const DWORD length = GetPrivateProfileStringA(fields[2], fields[3], kDefault, value, sizeof value, fields[1]);
      if (strcmp(value, kDefault) == 0) {
        printf("-\n");
      } else {
        PrintHex(value, length);
      }
    } else if (fields[0][0] == 's') {
      PrintHex(value, GetPrivateProfileSectionNamesA(value, sizeof value, fields[1]));
    } else {
      return 3;
    }
  }
  fclose(queries);
  return 0;
}
