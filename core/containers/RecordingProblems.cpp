/*
 * Builds the wording for faults in a recording: ProblemAt puts the known parts of a place before
 * the message, and Numbered folds a list of numbers into runs.
 */
#include "containers/RecordingProblems.h"

#include <algorithm>

namespace nelkor {

RecordingProblem ProblemAt(std::optional<int> side, std::optional<int> track, std::optional<int> sector,
                           std::string_view what) {
    std::string place;
    const auto name = [&](std::string_view noun, std::optional<int> number) {
        if (!number) return;
        if (!place.empty()) place += ", ";
        place += std::string(noun) + " " + std::to_string(*number);
    };
    name("side", side);
    name("track", track);
    name("sector", sector);
    return {side, track, sector, place.empty() ? std::string(what) : place + ": " + std::string(what)};
}

std::string Numbered(std::string_view noun, std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    // Removes duplicates, which needs the sort above; it also keeps the plural below right, as 5
    // and 5 become "track 5".
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
        // Only three or more in a row become a range: 7, 8, 9 give "7 to 9", but 7, 8 stay two
        // entries, "7 and 8".
        if (j >= i + 2) {
            runs.push_back(std::to_string(numbers[i]) + " to " + std::to_string(numbers[j]));
            i = j + 1;
        } else {
            runs.push_back(std::to_string(numbers[i++]));
        }
    }
    std::string words(noun);
    if (numbers.size() > 1) words += "s";
    for (std::size_t i = 0; i < runs.size(); ++i) {
        words += i == 0 ? " " : i + 1 == runs.size() ? " and " : ", ";
        words += runs[i];
    }
    return words;
}

}  // namespace nelkor
