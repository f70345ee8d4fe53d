/*
 * Runs a query on the index and writes each hit as it arrives, as a JSON line, a CSV row or a text
 * line. The CSV header and rows both take their columns from the members of IndexedEntryJson, in
 * its order, so a change there changes the two together.
 */
#include "FindCommand.h"

#include "EntryJson.h"
#include "ExitStatus.h"
#include "IndexPlace.h"
#include "IndexedJson.h"
#include "Messages.h"
#include "TerminalText.h"
#include "collection/DiskRecord.h"

namespace nelkor::cli {
namespace {

// A field of a CSV row: between double quotes, each double quote doubled,
// when it holds a comma, a quote or a line end.
std::string CsvField(const std::string& text) {
    // A field such as 5" disk comes out as "5"" disk", while plain text is returned unquoted.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string field = "\"";
    for (const char ch : text) {
        if (ch == '"') field += '"';
        field += ch;
    }
    return field + "\"";
}

void WriteCsvRow(const IndexedEntry& entry, std::ostream& out) {
    const nlohmann::ordered_json fields = IndexedEntryJson(entry);
    bool first = true;
    for (const auto& [name, value] : fields.items()) {
        if (!first) out << ',';
        first = false;
        if (value.is_string()) {
            // Made fit to show first and quoted second, so that the quoting judges the text
            // actually written.
            out << CsvField(ShownMessage(out, value.get<std::string>()));
        } else if (!value.is_null()) {
            // A null writes nothing, but its comma is already out, so later fields keep their
            // columns.
            out << value.dump();
        }
    }
    out << "\r\n";
}

void WriteCsvHeader(std::ostream& out) {
    // An empty entry serves only for its member names. Header and rows line up only while every
    // entry yields the same members, with a missing value given as null and not left out.
    const nlohmann::ordered_json fields = IndexedEntryJson(IndexedEntry{});
    bool first = true;
    for (const auto& [name, value] : fields.items()) {
        out << (first ? "" : ",") << name;
        first = false;
    }
    out << "\r\n";
}

}  // namespace

int RunFind(const FindRequest& request, std::ostream& out, std::ostream& err) {
    const OpenedIndex opened = OpenIndex(request.Database, IndexDatabase::Access::Read);
    if (!opened.Index) {
        Report(err, opened.Path, opened.Index.Reason());
        return ExitFailure;
    }
    // Written before the query runs, so the header appears even when nothing matches.
    if (request.Csv) WriteCsvHeader(out);
    bool found = false;
    const Result<void> asked = FindEntries(*opened.Index, request.Query, [&](const IndexedEntry& entry) {
        found = true;
        if (request.Json) {
            out << JsonText(IndexedEntryJson(entry), -1) << '\n';
        } else if (request.Csv) {
            WriteCsvRow(entry, out);
        } else {
            out << IndexedEntryLine(entry, out) << '\n';
        }
    });
    // Hits written before the query failed stay in the output, but the status is a failure even if
    // found is set.
    if (!asked) {
        Report(err, opened.Path, asked.Reason());
        return ExitFailure;
    }
    return found ? ExitSuccess : ExitFailure;
}

}  // namespace nelkor::cli
