// Writes a collection for the figures of the index into FOLDER and prints
// what it wrote: its images, bytes and entries, on one line.
//   write-bench-collection mixed FOLDER IMAGES     a mix of floppies
//   write-bench-collection entries FOLDER ENTRIES  ADFS disks of many small files
#include <exception>
#include <iostream>
#include <string>

#include "BenchCollection.h"

int main(int argc, char** argv) {
    const std::string kind = argc == 4 ? argv[1] : "";
    if (kind != "mixed" && kind != "entries") {
        std::cerr << "usage: write-bench-collection mixed|entries FOLDER COUNT\n";
        return 2;
    }
    try {
        const std::uint64_t count = std::stoull(argv[3]);
        const bench::WrittenCollection written = kind == "mixed"
                                                     ? bench::WriteMixedCollection(argv[2], static_cast<int>(count))
                                                     : bench::WriteManyEntries(argv[2], count);
        std::cout << written.Images << ' ' << written.Bytes << ' ' << written.Entries << '\n';
    } catch (const std::exception& error) {
        std::cerr << "write-bench-collection: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
