// The images that list, tree and info take: any number of files and
// folders, a folder walked for every file below it that holds a disk by its
// content. With more than one image, or any folder, each image's output is
// headed by its name: a line "NAME:" (a blank line before all but the
// first), or in JSON an "image" field that opens its object, one object a
// line.
#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace nelkor::cli {

class ImageHeading {
public:
    // The heading of a run of one image, which has none.
    ImageHeading() = default;
    ImageHeading(std::string name, std::shared_ptr<int> headed) : name_(std::move(name)), headed_(std::move(headed)) {}

    bool Several() const { return headed_ != nullptr; }
    // Writes the text heading, when there is one.
    void Write(std::ostream& out) const;
    // The object an image's JSON begins with: empty, or {"image": NAME}.
    nlohmann::ordered_json Opening() const;
    // The indent of its JSON: 2, or none, one object a line.
    int JsonIndent() const { return Several() ? -1 : 2; }

private:
    std::string name_;
    std::shared_ptr<int> headed_;  // how many images of the run have written theirs
};

// Runs run for each image that the arguments name, in their order (a
// folder's files in the order of their paths), a folder below which
// nothing can be read reported on err; the exit status is the highest of
// the runs', 1 for a folder that could not be read.
int ForEachImage(const std::vector<std::string>& arguments, std::ostream& err,
                 const std::function<int(const std::string& image, const ImageHeading& heading)>& run);

}  // namespace nelkor::cli
