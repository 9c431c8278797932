/* The floor under a safe conversion: for each named file, read it whole, write twice its size
   (a code and a comma per cell, with no encoding at all) into a new temporary file beside it and
   rename that over an output name, the file's name with ".floor" appended. glyphcast-convert
   does this much I/O and more work; the ratio of the two shows what the work costs.
     io_floor FILE... */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static void fail(const char* what, const char* name) {
  perror(what);
  fprintf(stderr, "io_floor: %s\n", name);
  exit(1);
}

int main(int argc, char** argv) {
  static char input[1 << 20], output[2 << 20];
  char temporary[4096], target[4096];
  for (int i = 1; i < argc; ++i) {
    const int in = open(argv[i], O_RDONLY | O_CLOEXEC);
    if (in < 0) fail("open", argv[i]);
    size_t size = 0;
    ssize_t got;
    while ((got = read(in, input + size, sizeof input - size)) > 0) size += (size_t)got;
    if (got < 0) fail("read", argv[i]);
    close(in);

    memset(output, '1', 2 * size);
    snprintf(temporary, sizeof temporary, "%s.%d.tmp", argv[i], (int)getpid());
    snprintf(target, sizeof target, "%s.floor", argv[i]);
    const int out = open(temporary, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) fail("create", temporary);
    if (write(out, output, 2 * size) != (ssize_t)(2 * size)) fail("write", temporary);
    if (close(out) != 0) fail("close", temporary);
    if (rename(temporary, target) != 0) fail("rename", target);
  }
  return 0;
}
