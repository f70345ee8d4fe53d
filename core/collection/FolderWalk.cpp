/*
 * Lists the files below a folder and converts paths between the program's UTF-8 and the host's
 * form. The walk keeps its own stack of folders still to read, so depth costs no recursion. Errors
 * arrive as codes, so an unreadable folder is reported and the walk goes on with the rest.
 */
#include "collection/FolderWalk.h"

#include <algorithm>
#include <system_error>

namespace nelkor {

std::filesystem::path HostPath(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Utf8Path(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

bool IsFolder(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_directory(HostPath(path), error);
}

std::vector<std::string> FilesBelow(const std::string& folder, const UnreadFolder& unread) {
    std::vector<std::filesystem::path> files;
    std::vector<std::filesystem::path> folders{HostPath(folder)};
    while (!folders.empty()) {
        const std::filesystem::path here = std::move(folders.back());
        folders.pop_back();
        std::error_code error;
        std::filesystem::directory_iterator entries(here, error);
        for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
            const std::filesystem::directory_entry& entry = *entries;
            std::error_code kind;
            // Links are tested first because the directory test follows them; otherwise a link to
            // a folder would be entered.
            if (entry.is_symlink(kind)) {
                // Taken unless it leads to a folder: one that leads nowhere
                // is a file that cannot be read, and is said so.
                if (!entry.is_directory(kind)) files.push_back(entry.path());
            } else if (entry.is_directory(kind)) {
                folders.push_back(entry.path());
            } else if (entry.is_regular_file(kind)) {
                files.push_back(entry.path());
            }
        }
        // Reached both when the folder cannot be opened and when stepping through it fails; files
        // found before that are kept.
        if (error && unread) unread(Utf8Path(here), error.message());
    }
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (const std::filesystem::path& file : files) paths.push_back(Utf8Path(file));
    // The host lists entries in no fixed order; sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace nelkor
