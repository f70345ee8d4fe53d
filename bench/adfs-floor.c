/* The floors that bench/compare sets nelkor-disk's list and tree beside: a
 * small static C program that reads only the directories a command needs,
 * with positioned reads, and prints the same fields.
 *   adfs-floor list IMAGE   the root: its title, then a line an entry
 *   adfs-floor tree IMAGE   every directory reached from the root, depth
 *                           first, each entered once, a line an entry
 * Names are printed as they stand; the images it is given hold plain ones. */
#include <fcntl.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

enum { DirectoryBytes = 0x500, Slots = 47, SlotSize = 26, RootSector = 2, MaxDepth = 256 };

static int image;
static uint64_t sectors;
static unsigned char* entered; /* a bit a sector */

static uint32_t little(const unsigned char* at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | at[i];
    return value;
}

static void text(const unsigned char* at, int width, char* out) {
    int i = 0;
    for (; i < width && (at[i] & 0x7F) != 0x0D && (at[i] & 0x7F) != 0; ++i) out[i] = (char)(at[i] & 0x7F);
    out[i] = 0;
}

static void readDirectory(uint32_t sector, unsigned char* directory) {
    memset(directory, 0, DirectoryBytes);
    if (pread(image, directory, DirectoryBytes, (off_t)sector * 256) < 0) memset(directory, 0, DirectoryBytes);
}

static int usedSlots(const unsigned char* directory) {
    int used = 0;
    for (int i = 0; i < Slots; ++i) {
        if (directory[5 + SlotSize * i] != 0) used = i + 1;
    }
    return used;
}

/* One entry's line: name (or path), attributes, load, exec, length, sector. */
static void line(const char* name, const unsigned char* slot, int already) {
    static const struct { int byte; char letter; } flags[] = {{4, 'E'}, {3, 'D'}, {2, 'L'}, {1, 'W'}, {0, 'R'}};
    char attributes[6];
    int count = 0;
    for (int i = 0; i < 5; ++i) {
        if (slot[flags[i].byte] & 0x80) attributes[count++] = flags[i].letter;
    }
    attributes[count] = 0;
    printf("%-10s %3s  %08X %08X %06X %04X%s\n", name, attributes, little(slot + 10, 4), little(slot + 14, 4),
           little(slot + 18, 4), little(slot + 22, 3), already ? "  (already listed)" : "");
}

static int enter(uint32_t sector) {
    if (sector >= sectors) return 1;
    const int first = !(entered[sector >> 3] & (1 << (sector & 7)));
    entered[sector >> 3] |= (unsigned char)(1 << (sector & 7));
    return first;
}

static void walk(uint32_t sector, char* path, size_t length, int depth) {
    unsigned char directory[DirectoryBytes];
    readDirectory(sector, directory);
    const int used = usedSlots(directory);
    for (int i = 0; i < used; ++i) {
        const unsigned char* slot = directory + 5 + SlotSize * i;
        char name[11];
        text(slot, 10, name);
        path[length] = '.';
        strcpy(path + length + 1, name);
        const size_t deeper = length + 1 + strlen(name);
        const int isDirectory = (slot[3] & 0x80) != 0;
        const int first = isDirectory && enter(little(slot + 22, 3));
        line(path, slot, isDirectory && !first);
        if (first && depth < MaxDepth) walk(little(slot + 22, 3), path, deeper, depth + 1);
    }
    path[length] = 0;
}

int main(int argc, char** argv) {
    if (argc != 3 || (strcmp(argv[1], "list") != 0 && strcmp(argv[1], "tree") != 0)) {
        fprintf(stderr, "usage: adfs-floor list|tree IMAGE\n");
        return 2;
    }
    image = open(argv[2], O_RDONLY);
    if (image < 0) {
        perror(argv[2]);
        return 1;
    }
    static char out[1 << 16];
    setvbuf(stdout, out, _IOFBF, sizeof out);
    if (strcmp(argv[1], "list") == 0) {
        unsigned char directory[DirectoryBytes];
        readDirectory(RootSector, directory);
        char title[20];
        text(directory + 0x4D9, 19, title);
        printf("[ADFS] %s\n", title);
        const int used = usedSlots(directory);
        for (int i = 0; i < used; ++i) {
            char name[11];
            text(directory + 5 + SlotSize * i, 10, name);
            line(name, directory + 5 + SlotSize * i, 0);
        }
        return 0;
    }
    sectors = (uint64_t)lseek(image, 0, SEEK_END) / 256 + 1;
    entered = calloc(sectors / 8 + 1, 1);
    enter(RootSector);
    char path[MaxDepth * 12 + 16] = "$";
    walk(RootSector, path, 1, 0);
    return 0;
}
