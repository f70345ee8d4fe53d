// viewer-open IMAGE PATH: opens the viewer window on the entry that PATH
// names, as the list's View does, and prints the seconds from the image's
// opening until the viewer has drawn its first page, then the program's
// peak memory in KiB. Run under QT_QPA_PLATFORM=offscreen.
#include <sys/resource.h>

#include <QApplication>
#include <chrono>
#include <cstdio>
#include <memory>

#include "TViewerForm.h"
#include "model/Disk.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: viewer-open IMAGE PATH\n");
        return 2;
    }
    const auto start = std::chrono::steady_clock::now();
    nelkor::Result<nelkor::Disk> opened = nelkor::Disk::Open(argv[1]);
    if (!opened) {
        std::fprintf(stderr, "viewer-open: %s\n", opened.Reason().c_str());
        return 1;
    }
    const auto disk = std::make_shared<const nelkor::Disk>(std::move(*opened));
    const nelkor::Result<nelkor::FoundEntry> found = disk->Find(argv[2]);
    if (!found) {
        std::fprintf(stderr, "viewer-open: %s\n", found.Reason().c_str());
        return 1;
    }
    nelkor::TViewerForm viewer(nullptr);
    viewer.ShowEntry(disk, found->Side, found->Entry);
    QApplication::processEvents();
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    std::printf("%.6f %ld\n", seconds.count(), usage.ru_maxrss);
    return 0;
}
