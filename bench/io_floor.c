/* The floor under a safe conversion: for each named file, read it whole, write twice its size
   (a code and a comma per cell, with no encoding at all) into a new temporary file beside it and
   rename that over an output name, the file's name with ".floor" appended. glyphcast-convert
   does this much I/O and more work; the ratio of the two shows what the work costs.

   With --durable, the least that a durable safe conversion must do besides: start the writeback
   of each temporary file as it is written, then flush each one, rename each over its output and
   flush the directory once (the files must all lie in the current directory). That is done in
   groups of at most 1,000 files, as no process may hold open tens of thousands of files.

   With --bytes N, each output is N bytes instead of twice its file's size (for outputs that
   are not a code and a comma per cell, such as bitmaps).
     io_floor [--durable] [--bytes N] FILE... */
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

enum { kGroup = 1000 };

/* Flushes the temporary files from..to-1, renames each over its output and flushes the folder. */
static void flush_group(const int* files, char (*temporaries)[4096], char** argv, int from, int to) {
  char target[4096];
  for (int i = from; i < to; ++i) {
    if (fsync(files[i]) != 0 || close(files[i]) != 0) fail("fsync", temporaries[i]);
  }
  for (int i = from; i < to; ++i) {
    snprintf(target, sizeof target, "%s.floor", argv[i]);
    if (rename(temporaries[i], target) != 0) fail("rename", target);
  }
  const int directory = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0 || fsync(directory) != 0) fail("fsync", ".");
  close(directory);
}

int main(int argc, char** argv) {
  static char input[1 << 20], output[2 << 20];
  char target[4096];
  int first = 1, durable = 0;
  long bytes = -1;
  if (first < argc && strcmp(argv[first], "--durable") == 0) durable = 1, ++first;
  if (first + 1 < argc && strcmp(argv[first], "--bytes") == 0) {
    bytes = atol(argv[first + 1]);
    if (bytes < 0 || bytes > (long)sizeof output) fail("--bytes", argv[first + 1]);
    first += 2;
  }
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

    const size_t length = bytes >= 0 ? (size_t)bytes : 2 * size;
    memset(output, '1', length);
    snprintf(temporaries[i], sizeof *temporaries, "%s.%d.tmp", argv[i], (int)getpid());
    const int out = open(temporaries[i], O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) fail("create", temporaries[i]);
    if (write(out, output, length) != (ssize_t)length) fail("write", temporaries[i]);
    if (durable) {
      if (sync_file_range(out, 0, 0, SYNC_FILE_RANGE_WRITE) != 0) fail("sync_file_range", "");
      files[i] = out;
      if ((i - first + 1) % kGroup == 0 || i + 1 == argc) {
        flush_group(files, temporaries, argv, i - (i - first) % kGroup, i + 1);
      }
      continue;
    }
    if (close(out) != 0) fail("close", temporaries[i]);
    snprintf(target, sizeof target, "%s.floor", argv[i]);
    if (rename(temporaries[i], target) != 0) fail("rename", target);
  }
  free(files);
  free(temporaries);
  return 0;
}
