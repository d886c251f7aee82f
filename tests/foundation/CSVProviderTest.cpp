/*
 * Pins down the CSV dialect of CSVProvider by feeding it literal text and comparing the headers
 * and fields that come back. The cases go from one line (FromCsvLine), through whole texts
 * (ParserCsvWithText) and bracketed array cells (ParserArrayLine), to files read through
 * Resources. Line ends are split on the line feed alone, so carriage returns, spaces and
 * unbalanced quotes end up inside names and values. Column lookups must then use those exact
 * names.
 */
#include "foundation/CSVProvider.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Resources.h"
#include "support/TestEngine.h"

namespace {

using Quorvel::CSVDataTable;
using Quorvel::CSVProvider;
using Fields = std::vector<std::string>;

// One input line and the fields expected from it. An empty list means no field at all, which
// differs from a list holding one empty string.
struct LineCase {
    std::string line;
    Fields fields;
};

// A trailing comma counts differently on the two paths: "a,b," gives one empty field after b,
// while the odd-quoted a"b, gives two empty fields for its single comma.
TEST(CSVProviderFromCsvLine, SplitsTheDialect) {
    const std::vector<LineCase> cases = {
        {"", {}},
        {"a,b,c", {"a", "b", "c"}},
        {"a,\"b,c\",d", {"a", "b,c", "d"}},
        {"a,b,", {"a", "b", ""}},
        {",", {"", ""}},
        {"a,,b", {"a", "", "b"}},
        {"\"x \"\"y\"\" z\",1", {"x \"y\" z", "1"}},
        // An odd number of quotes: the rest is split from its right end.
        {"a\"b,c", {"a\"b", "c"}},
        {"a,\"b,c", {"a", "\"b", "c"}},
        {"\"a,b,\"c\",d", {"\"a", "b", "c", "d"}},
        {"a\"b,", {"a\"b", "", ""}},
        // Quote stripping and doubled quotes.
        {"\"\"\"\"", {"\""}},
        {"\"", {"\""}},
        {"\"\"", {""}},
        {" \"a\"", {" \"a\""}},    // not a quoted field: nothing is trimmed
        {"\"a\"\r", {"\"a\"\r"}},  // a kept carriage return hides the closing quote
        // Multi-byte UTF-8 text survives the right-to-left tail split.
        {"名前,\"é,ü€", {"名前", "\"é", "ü€"}},
    };
    for (const LineCase& c : cases) {
        EXPECT_EQ(CSVProvider::FromCsvLine(c.line), c.fields) << "line: " << c.line;
    }
}

TEST(CSVProviderText, EmptyTextsGiveAnEmptyTable) {
    for (const std::string text : {"", "\n", "\n\n\n"}) {
        const CSVDataTable table = CSVProvider::ParserCsvWithText(text);
        EXPECT_TRUE(table.headers.empty());
        EXPECT_TRUE(table.rows.empty());
    }
}

// Values beyond the header's column count are cut off: "3,4,dropped" under A,B keeps only 3 and 4.
TEST(CSVProviderText, SkipsEmptyLinesAndCopiesHeadersIntoRows) {
    const CSVDataTable table = CSVProvider::ParserCsvWithText("\n\nA,B\n1,2\n\n\n3,4,dropped\n");
    EXPECT_EQ(table.headers, (Fields{"A", "B"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].headers, (Fields{"A", "B"}));
    EXPECT_EQ(table.rows[0].values, (Fields{"1", "2"}));
    EXPECT_EQ(table.rows[1].values, (Fields{"3", "4"}));
}

TEST(CSVProviderText, ShortLineFailsNamingItsLineNumber) {
    try {
        CSVProvider::ParserCsvWithText("A,B\n1,2\n\n3\n");
        FAIL() << "a line with fewer fields than the header must not parse";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("line 4"), std::string::npos) << error.what();
    }
    // A blank line of a CRLF text is a carriage return, not an empty line.
    EXPECT_THROW(CSVProvider::ParserCsvWithText("A,B\r\n1,2\r\n\r\n"), std::invalid_argument);
}

TEST(CSVProviderText, CarriageReturnsStayInTheLastField) {
    const CSVDataTable table = CSVProvider::ParserCsvWithText("SoundID,File\r\n7,sounds/x\r\n");
    EXPECT_EQ(table.headers, (Fields{"SoundID", "File\r"}));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].GetStringValue("File\r"), "sounds/x\r");
    EXPECT_THROW(table.rows[0].GetStringValue("File"), std::out_of_range);
}

TEST(CSVProviderText, SpaceAfterCommaIsPartOfTheColumnName) {
    const CSVDataTable table = CSVProvider::ParserCsvWithText("SoundID, File\n1,a\n");
    EXPECT_EQ(table.headers, (Fields{"SoundID", " File"}));
    // On an empty table rows.at(0) would throw the same exception type, so the successful read
    // that follows is what shows the row exists and only the column name was wrong.
    EXPECT_THROW(table.rows.at(0).GetStringValue("File"), std::out_of_range);
    EXPECT_EQ(table.rows.at(0).GetStringValue(" File"), "a");
}

TEST(CSVProviderText, QuotedLineBreakGivesTwoBrokenLines) {
    // Lines are cut before quotes are looked at. The first piece, "x, has one quote and splits
    // into three fields like a"b, above, of which two fit the header; the second splits into y"
    // and 2.
    const CSVDataTable table = CSVProvider::ParserCsvWithText("A,B\n\"x,\ny\",2\n");
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].values, (Fields{"\"x", ""}));
    EXPECT_EQ(table.rows[1].values, (Fields{"y\"", "2"}));
}

TEST(CSVProviderArrayLine, RemovesBracketsAndKeepsEmptyPieces) {
    EXPECT_EQ(CSVProvider::ParserArrayLine("[1,,3]"), (Fields{"1", "", "3"}));
    EXPECT_EQ(CSVProvider::ParserArrayLine("[a]"), (Fields{"a"}));
    // Empty text gives one empty piece here, whereas FromCsvLine gives no fields for it.
    EXPECT_EQ(CSVProvider::ParserArrayLine(""), (Fields{""}));
    // Brackets are removed wherever they stand, not just the outer pair, so nesting is flattened.
    EXPECT_EQ(CSVProvider::ParserArrayLine("[[x],y]"), (Fields{"x", "y"}));
}

TEST(CSVProviderFile, LoadsTheTextResourceWithoutItsExtension) {
    const engine::Resources resources(nftest::Fixture("csv"));
    const auto table = CSVProvider::ParserCsvWithFile(resources, "crlf.csv");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->headers, (Fields{"SoundID", "File\r"}));
    ASSERT_EQ(table->rows.size(), 2u);
    EXPECT_EQ(table->rows[1].GetIntValue("SoundID"), 2);
    // The quotes stay because the carriage return, not the closing quote, is the last character of
    // the field.
    EXPECT_EQ(table->rows[1].GetStringValue("File\r"), "\"sounds/b\"\r");
    EXPECT_TRUE(CSVProvider::ParserCsvWithFile(resources, "crlf"));

    // A file without content gives no table at all, while empty text handed to ParserCsvWithText
    // gives an empty table.
    EXPECT_FALSE(CSVProvider::ParserCsvWithFile(resources, "missing.csv"));
    EXPECT_FALSE(CSVProvider::ParserCsvWithFile(resources, "registry_empty/config/csv/sound.csv"));
}

}  // namespace
