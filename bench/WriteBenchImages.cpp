// Writes the images that bench/compare hands to the programs into FOLDER:
//   small.adf, floppy.adf, harddisk.adf   one catalogue at 64 KiB, 640 KiB, 64 MiB
//   tree-N.adf                            N directories, for tree
//   wide.adf                              106,079 entries, for tree --json
//   files-N.adf                           N files of 1 KiB, for extract-all
//   large.dat                             512 MiB, sparse, with a 256 MiB entry $.Big
//   dense.adf                             512 MiB of directories (DenseTreeDirectories), for list and tree
//   big-entry.adf                         one file of 64 MiB, for show and the viewer
// where N is 1000, 10000 and 100000 for the trees and 10, 100, 1000 and
// 10000 for the files.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "BenchImages.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write-bench-images FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    try {
        fixtures::WriteFile(folder / "small.adf", bench::SmallFloppy());
        fixtures::WriteFile(folder / "floppy.adf", bench::FullFloppy());
        fixtures::WriteFile(folder / "harddisk.adf", bench::HardDisk());
        for (const int directories : {1000, 10000, 100000}) {
            fixtures::WriteFile(folder / ("tree-" + std::to_string(directories) + ".adf"),
                                bench::DirectoryTree(directories));
        }
        fixtures::WriteFile(folder / "wide.adf", bench::WideTree());
        bench::WriteLargeHardDisc(folder / "large.dat");
        fixtures::WriteFile(folder / "dense.adf", bench::DirectoryTree(bench::DenseTreeDirectories));
        fixtures::WriteFile(folder / "big-entry.adf", bench::BigEntry());
        for (const int files : {10, 100, 1000, 10000}) {
            fixtures::WriteFile(folder / ("files-" + std::to_string(files) + ".adf"), bench::FileSet(files));
        }
    } catch (const std::exception& error) {
        std::cerr << "write-bench-images: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
