#include "ImageArguments.h"

#include <algorithm>

#include "ExitStatus.h"
#include "Messages.h"
#include "collection/DisksInFile.h"
#include "collection/FolderWalk.h"

namespace nelkor::cli {

void ImageHeading::Write(std::ostream& out) const {
    if (!Several()) return;
    if ((*headed_)++ > 0) out << '\n';
    out << name_ << ":\n";
}

nlohmann::ordered_json ImageHeading::Opening() const {
    if (!Several()) return nlohmann::ordered_json::object();
    ++*headed_;
    return {{"image", name_}};
}

int ForEachImage(const std::vector<std::string>& arguments, std::ostream& err,
                 const std::function<int(const std::string& image, const ImageHeading& heading)>& run) {
    const bool several = arguments.size() > 1 || std::any_of(arguments.begin(), arguments.end(), IsFolder);
    if (!several) return run(arguments.front(), {});
    const auto headed = std::make_shared<int>(0);
    int status = ExitSuccess;
    for (const std::string& argument : arguments) {
        if (!IsFolder(argument)) {
            status = std::max(status, run(argument, {argument, headed}));
            continue;
        }
        const auto unread = [&](const std::string& folder, const std::string& reason) {
            Report(err, folder, reason);
            status = std::max(status, ExitFailure);
        };
        for (const std::string& file : FilesBelow(argument, unread)) {
            const Result<FileHolding> holding = ForEachDiskIn(file, std::nullopt, TakeFiles::Recognised, [](const DiskInFile&) {});
            if (!holding) {
                Report(err, file, holding.Reason());
                status = std::max(status, ExitFailure);
            } else if (holding->Recognised) {
                status = std::max(status, run(file, {file, headed}));
            }
        }
    }
    return status;
}

}  // namespace nelkor::cli
