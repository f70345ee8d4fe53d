#include "ImageArguments.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <streambuf>

#include "EntryJson.h"
#include "ExitStatus.h"
#include "Messages.h"
#include "TerminalText.h"
#include "collection/DisksInFile.h"
#include "collection/FolderWalk.h"

namespace nelkor::cli {
namespace {

// Output that goes on to another stream's buffer, told each character.
class PassingBuffer : public std::streambuf {
public:
    explicit PassingBuffer(std::streambuf* next) : next_(next) {}

protected:
    virtual void Put(char ch) = 0;
    void PutOn(char ch) { next_->sputc(ch); }
    void PutOn(std::string_view text) { next_->sputn(text.data(), static_cast<std::streamsize>(text.size())); }

    int_type overflow(int_type ch) override {
        if (!traits_type::eq_int_type(ch, traits_type::eof())) Put(traits_type::to_char_type(ch));
        return traits_type::not_eof(ch);
    }
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        for (std::streamsize i = 0; i < count; ++i) Put(text[i]);
        return count;
    }
    int sync() override { return next_->pubsync(); }

private:
    std::streambuf* next_;
};

// Text: the heading before the first character, after a blank line when
// another image's heading came before it.
class TextHeading : public PassingBuffer {
public:
    TextHeading(std::streambuf* next, std::string heading, bool& headedBefore)
        : PassingBuffer(next), heading_(std::move(heading)), headedBefore_(headedBefore) {}

private:
    void Put(char ch) override {
        if (!heading_.empty()) {
            if (headedBefore_) PutOn('\n');
            PutOn(heading_);
            heading_.clear();
            headedBefore_ = true;
        }
        PutOn(ch);
    }

    std::string heading_;
    bool& headedBefore_;
};

// JSON: each document on one line, as dump() without an indent writes it
// (nothing between its tokens), its "image" field first. Only whitespace
// between tokens goes; a string keeps every character, and holds no raw
// line feed to be mistaken for the end of a document.
class JsonHeading : public PassingBuffer {
public:
    JsonHeading(std::streambuf* next, std::string field) : PassingBuffer(next), field_(std::move(field)) {}

private:
    void Put(char ch) override {
        if (inString_) {
            PutOn(ch);
            if (escaped_) {
                escaped_ = false;
            } else if (ch == '\\') {
                escaped_ = true;
            } else if (ch == '"') {
                inString_ = false;
            }
            return;
        }
        if (ch == ' ' || ch == '\n' || ch == '\r' || ch == '\t') return;
        if (fieldDue_) {
            // The document's own fields follow the image's, unless it has none.
            PutOn(field_);
            if (ch != '}') PutOn(',');
            fieldDue_ = false;
        }
        PutOn(ch);
        if (ch == '"') {
            inString_ = true;
        } else if (ch == '{' || ch == '[') {
            fieldDue_ = depth_++ == 0 && ch == '{';
        } else if ((ch == '}' || ch == ']') && --depth_ == 0) {
            PutOn('\n');
        }
    }

    std::string field_;
    int depth_ = 0;
    bool inString_ = false;
    bool escaped_ = false;
    bool fieldDue_ = false;
};

// Runs run with its output headed by image's name.
int RunHeaded(const std::string& image, ImageOutput output, bool& headedBefore, std::ostream& out,
              const std::function<int(const std::string& image, std::ostream& imageOut)>& run) {
    std::unique_ptr<std::streambuf> heading;
    if (output == ImageOutput::Json) {
        heading = std::make_unique<JsonHeading>(out.rdbuf(), "\"image\":" + JsonText(nlohmann::ordered_json(image), -1));
    } else {
        heading = std::make_unique<TextHeading>(out.rdbuf(), ShownMessage(out, image) + ":\n", headedBefore);
    }
    std::ostream headed(heading.get());
    headed.copyfmt(out);  // whether it writes to a terminal, and how
    const int status = run(image, headed);
    headed.flush();
    return status;
}

}  // namespace

int ForEachImage(const std::vector<std::string>& arguments, ImageOutput output, std::ostream& out, std::ostream& err,
                 const std::function<int(const std::string& image, std::ostream& imageOut)>& run) {
    const bool several = arguments.size() > 1 || std::any_of(arguments.begin(), arguments.end(), IsFolder);
    if (!several) return run(arguments.front(), out);
    int status = ExitSuccess;
    bool headedBefore = false;
    const auto runHeaded = [&](const std::string& image) {
        status = std::max(status, RunHeaded(image, output, headedBefore, out, run));
    };
    for (const std::string& argument : arguments) {
        if (!IsFolder(argument)) {
            runHeaded(argument);
            continue;
        }
        const auto unread = [&](const std::string& folder, const std::string& reason) {
            Report(err, folder, reason);
            status = std::max(status, ExitFailure);
        };
        for (const std::string& file : FilesBelow(argument, unread)) {
            const Result<bool> holds = HoldsDisks(file);
            if (!holds) {
                unread(file, holds.Reason());
            } else if (*holds) {
                runHeaded(file);
            }
        }
    }
    return status;
}

}  // namespace nelkor::cli
