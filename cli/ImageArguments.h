// The images that list, tree and info take: any number of files and
// folders, a folder walked for every file below it that holds a disk by its
// content. With more than one image, or any folder, each image's output is
// headed by its name: a line "NAME:" (a blank line before all but the
// first), or in JSON an "image" field that opens each object, one object a
// line. A command writes its output as it does for one image; the heading
// is put on it on the way out, and only on output there is, so an image
// that fails is named by its message alone.
#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace nelkor::cli {

enum class ImageOutput { Text, Json };

// Runs run for each image that the arguments name, in their order (a
// folder's files in the order of their paths), with the stream its output
// goes to; a folder below which something cannot be read, or a file found
// there that cannot be read, is reported on err. The exit status is the
// highest of the runs', 1 for what could not be read.
int ForEachImage(const std::vector<std::string>& arguments, ImageOutput output, std::ostream& out, std::ostream& err,
                 const std::function<int(const std::string& image, std::ostream& imageOut)>& run);

}  // namespace nelkor::cli
