/* The floor under a safe conversion: for each named file, read it whole, write twice its size
   (a code and a comma per cell, with no encoding at all) into a new temporary file beside it and
   rename that over an output name, the file's name with ".floor" appended. glyphcast-convert
   does this much I/O and more work; the ratio of the two shows what the work costs.

   With --durable, the least that a durable safe conversion must do besides: start the writeback
   of each temporary file as it is written, then flush each one, rename each over its output and
   flush the directory once (the files must all lie in the current directory).
     io_floor [--durable] FILE... */
#define _GNU_SOURCE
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
  char target[4096];
  const int durable = argc > 1 && strcmp(argv[1], "--durable") == 0;
  const int first = durable ? 2 : 1;
  int* files = calloc((size_t)argc, sizeof *files);
  char(*temporaries)[4096] = calloc((size_t)argc, sizeof *temporaries);
  if (files == NULL || temporaries == NULL) fail("calloc", "");
  for (int i = first; i < argc; ++i) {
    const int in = open(argv[i], O_RDONLY | O_CLOEXEC);
    if (in < 0) fail("open", argv[i]);
    size_t size = 0;
    ssize_t got;
    while ((got = read(in, input + size, sizeof input - size)) > 0) size += (size_t)got;
    if (got < 0) fail("read", argv[i]);
    close(in);

    memset(output, '1', 2 * size);
    snprintf(temporaries[i], sizeof *temporaries, "%s.%d.tmp", argv[i], (int)getpid());
    const int out = open(temporaries[i], O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) fail("create", temporaries[i]);
    if (write(out, output, 2 * size) != (ssize_t)(2 * size)) fail("write", temporaries[i]);
    if (durable) {
      if (sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE) != 0) fail("sync_file_range", "");
      files[i] = out;
      continue;
    }
    if (close(out) != 0) fail("close", temporaries[i]);
    snprintf(target, sizeof target, "%s.floor", argv[i]);
    if (rename(temporaries[i], target) != 0) fail("rename", target);
  }
  if (durable) {
    for (int i = first; i < argc; ++i) {
      if (fsync(files[i]) != 0 || close(files[i]) != 0) fail("fsync", temporaries[i]);
    }
    for (int i = first; i < argc; ++i) {
      snprintf(target, sizeof target, "%s.floor", argv[i]);
      if (rename(temporaries[i], target) != 0) fail("rename", target);
    }
    const int directory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (directory < 0 || fsync(directory) != 0) fail("fsync", ".");
    close(directory);
  }
  free(files);
  free(temporaries);
  return 0;
}
