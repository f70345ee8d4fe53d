// The files below a folder, for the commands that take folders of images.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace nelkor {

// A path of the program's (UTF-8) as the host's, and back.
std::filesystem::path HostPath(const std::string& utf8);
std::string Utf8Path(const std::filesystem::path& path);

// Told of a folder below the one walked that could not be read, and why.
using UnreadFolder = std::function<void(const std::string& folder, const std::string& reason)>;

// Every regular file below folder, at any depth, in the order of their
// paths, each path the folder's as given joined with the names below it. A
// link is taken as a file (one that leads nowhere, too, so that it is
// reported), but a link to a folder is not entered, so a link back up
// cannot make the walk endless.
std::vector<std::string> FilesBelow(const std::string& folder, const UnreadFolder& unread);

// Whether path names a folder (following a link).
bool IsFolder(const std::string& path);

}  // namespace nelkor
