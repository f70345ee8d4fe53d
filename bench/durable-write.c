/* The reference of extract in bench/compare: LENGTH bytes of IMAGE from
 * OFFSET on written durably to TARGET, as a careful program writes a file: to
 * a temporary file beside it, flushed, renamed over TARGET, and the folder
 * flushed so that the rename lasts.
 *   durable-write IMAGE OFFSET LENGTH TARGET */
#include <fcntl.h>
#include <libgen.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: durable-write IMAGE OFFSET LENGTH TARGET\n");
        return 2;
    }
    const off_t offset = strtoll(argv[2], NULL, 10);
    const size_t length = strtoull(argv[3], NULL, 10);
    char* bytes = malloc(length);
    const int image = open(argv[1], O_RDONLY);
    if (!bytes || image < 0 || pread(image, bytes, length, offset) != (ssize_t)length) {
        perror(argv[1]);
        return 1;
    }
    char temporary[4096];
    snprintf(temporary, sizeof temporary, "%s.XXXXXX", argv[4]);
    const int file = mkstemp(temporary);
    if (file < 0 || write(file, bytes, length) != (ssize_t)length || fsync(file) != 0 || close(file) != 0 ||
        rename(temporary, argv[4]) != 0) {
        perror(temporary);
        return 1;
    }
    char target[4096];
    snprintf(target, sizeof target, "%s", argv[4]);
    const int folder = open(dirname(target), O_RDONLY | O_DIRECTORY);
    if (folder < 0 || fsync(folder) != 0) {
        perror(target);
        return 1;
    }
    return 0;
}
