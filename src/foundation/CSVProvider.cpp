#include "foundation/CSVProvider.h"

#include <stdexcept>

#include "platform/core/Resources.h"

namespace Quorvel {
namespace {

std::string RemoveAll(std::string_view text, std::string_view what) {
    std::string result;
    std::size_t from = 0;
    for (std::size_t at = text.find(what); at != std::string_view::npos;
         at = text.find(what, from)) {
        result.append(text.substr(from, at - from));
        from = at + what.size();
    }
    result.append(text.substr(from));
    return result;
}

}  // namespace

std::optional<CSVDataTable> CSVProvider::ParserCsvWithFile(const engine::Resources& resources,
                                                           std::string_view csvFilePath) {
    // Resources are addressed without their extension.
    const std::optional<std::string> text = resources.LoadText(RemoveAll(csvFilePath, ".csv"));
    if (!text || text->empty()) {
        return std::nullopt;
    }
    return ParserCsvWithText(*text);
}

CSVDataTable CSVProvider::ParserCsvWithText(std::string_view csv) {
    CSVDataTable table;
    bool haveHeaders = false;
    int lineNumber = 0;
    std::size_t lineStart = 0;
    while (lineStart <= csv.size()) {
        std::size_t lineEnd = csv.find('\n', lineStart);
        if (lineEnd == std::string_view::npos) {
            lineEnd = csv.size();
        }
        ++lineNumber;
        // A carriage return before the line feed stays part of the line's last field.
        const std::string_view line = csv.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (line.empty()) {
            continue;
        }
        std::vector<std::string> fields = FromCsvLine(line);
        if (!haveHeaders) {
            table.headers = std::move(fields);
            haveHeaders = true;
            continue;
        }
        if (fields.size() < table.headers.size()) {
            throw std::invalid_argument("csv line " + std::to_string(lineNumber) + " has " +
                                        std::to_string(fields.size()) + " fields, the header has " +
                                        std::to_string(table.headers.size()));
        }
        CSVDataRow& row = table.rows.emplace_back();
        row.headers = table.headers;
        fields.resize(table.headers.size());
        row.values = std::move(fields);
    }
    return table;
}

std::vector<std::string> CSVProvider::FromCsvLine(std::string_view csv) {
    std::vector<std::string> fields;
    if (csv.empty()) {
        return fields;
    }
    std::string line(csv);
    // A trailing comma ends with one more, empty, field.
    if (line.back() == ',') {
        line.push_back(',');
    }
    const std::string_view text = line;

    // Forward: split at every comma with an even number of quotes before it.
    int quotes = 0;
    std::size_t start = 0;
    for (std::size_t p = 0; p < text.size(); ++p) {
        if (text[p] == '"') {
            ++quotes;
        } else if (quotes % 2 == 0 && text[p] == ',') {
            fields.push_back(ReplaceQuote(text.substr(start, p - start)));
            start = p + 1;
        }
    }
    if (start >= text.size()) {
        return fields;
    }

    // The tail after the last such comma is split from its right end, at every comma with an
    // even number of quotes after it. Scanning backwards over the bytes in place keeps
    // multi-byte UTF-8 characters intact: quotes and commas never occur inside them.
    const std::string_view tail = text.substr(start);
    std::vector<std::string> tailFields;  // found last-first
    quotes = 0;
    std::size_t end = tail.size();
    for (std::size_t p = tail.size(); p-- > 0;) {
        if (tail[p] == '"') {
            ++quotes;
        } else if (quotes % 2 == 0 && tail[p] == ',') {
            tailFields.push_back(ReplaceQuote(tail.substr(p + 1, end - p - 1)));
            end = p;
        }
    }
    if (end > 0) {
        tailFields.push_back(ReplaceQuote(tail.substr(0, end)));
    }
    fields.insert(fields.end(), tailFields.rbegin(), tailFields.rend());
    return fields;
}

std::vector<std::string> CSVProvider::ParserArrayLine(std::string_view arrayLine) {
    std::vector<std::string> pieces(1);
    for (const char c : arrayLine) {
        if (c == '[' || c == ']') {
            continue;
        }
        if (c == ',') {
            pieces.emplace_back();
        } else {
            pieces.back().push_back(c);
        }
    }
    return pieces;
}

std::string CSVProvider::ReplaceQuote(std::string_view csvValue) {
    if (csvValue.empty()) {
        return {};
    }
    // A field that begins and ends with a quote (at least two characters) loses both.
    if (csvValue.size() >= 2 && csvValue.front() == '"' && csvValue.back() == '"') {
        csvValue = csvValue.substr(1, csvValue.size() - 2);
    }
    // Doubled quotes become one, scanning from the left without overlap.
    std::string result;
    result.reserve(csvValue.size());
    for (std::size_t i = 0; i < csvValue.size(); ++i) {
        result.push_back(csvValue[i]);
        if (csvValue[i] == '"' && i + 1 < csvValue.size() && csvValue[i + 1] == '"') {
            ++i;
        }
    }
    return result;
}

}  // namespace Quorvel
