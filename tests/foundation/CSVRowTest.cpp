/*
 * Checks how a config row gets its keys and how a table of rows is searched. A row takes an
 * integer key from SetKey or SetKey2 and may also carry a name key; it is then moved into a
 * CSVFileData, which finds it again by index, key or name. Rows are built by hand here, so
 * duplicate keys and absent names can be set up directly.
 */
#include "foundation/CSVRow.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/CSVFileData.h"
#include "foundation/SoundConfig.h"
#include "platform/core/Log.h"

namespace {

using Quorvel::CSVFileData;
using Quorvel::CSVRow;

// The combined key is key1 * 65536 + key2, wrapped to 32 bits: 1 and 2 give 65538, while 65535
// twice gives 4294967295, which reads as -1. Different pairs can meet, since 0 and 65535 would
// give the same key as 1 and -1.
TEST(CSVRowKeys, SetKey2PacksTwoKeysWithWrapping) {
    struct Case {
        std::int32_t key1, key2, combined;
    };
    const std::vector<Case> cases = {
        {1, 2, 65538},      {0, 0, 0},
        {65535, 65535, -1}, {1, -1, 65535},  // overlaps without any check
        {-1, 0, -65536},    {65536, 0, 0},
    };
    for (const Case& c : cases) {
        CSVRow row;
        row.SetKey2(c.key1, c.key2);
        EXPECT_EQ(row.KeyValue(), c.combined) << c.key1 << ", " << c.key2;
    }
}

TEST(CSVRowKeys, BaseCopyLogsAndYieldsNothing) {
    engine::LogCapture log;
    EXPECT_EQ(CSVRow().copy(), nullptr);
    EXPECT_EQ(Quorvel::SoundConfig().copy(), nullptr) << "the sound row does not override copy";
    EXPECT_EQ(log.lines,
              (std::vector<std::string>(2, "Error!!!!! can't call the base configitem copy.\n")));
}

TEST(CSVRowKeys, ParserStringArray) {
    using Strings = std::vector<std::string>;
    EXPECT_EQ(CSVRow::parserStringArray("[a,b,c]", 3), (Strings{"a", "b", "c"}));
    EXPECT_EQ(CSVRow::parserStringArray("[a,,]", 3), (Strings{"a", "", ""}));
    // A refused text still gives as many strings as were asked for, all empty, so the size alone
    // does not reveal the refusal.
    EXPECT_EQ(CSVRow::parserStringArray("[a,b]", 3), Strings(3)) << "wrong count";
    EXPECT_EQ(CSVRow::parserStringArray("[]", 1), Strings(1)) << "shorter than 3";
    EXPECT_EQ(CSVRow::parserStringArray("a,b]", 2), Strings(2)) << "no opening bracket";
    EXPECT_EQ(CSVRow::parserStringArray("[a,b", 2), Strings(2)) << "no closing bracket";
}

TEST(CSVFileDataLookup, FirstMatchByKeyAndByNameKey) {
    CSVFileData data;
    auto add = [&data](std::int32_t key, const char* name) {
        auto row = std::make_unique<CSVRow>();
        row->SetKey(key);
        if (name != nullptr) {
            row->SetKeyStr(name);
        }
        data.AddRow(std::move(row));
    };
    add(7, nullptr);
    add(7, "");
    add(8, "boss");
    add(9, "boss");

    EXPECT_EQ(data.GetRowCount(), 4);
    // Rows 0 and 1 share key 7, and the earlier one wins.
    EXPECT_EQ(data.GetRowByKey(7), &data.GetRowByIndex(0));
    EXPECT_EQ(data.GetRowByKey(0), nullptr);
    EXPECT_EQ(data.GetRowByName(""), &data.GetRowByIndex(1))
        << "a row without a name never matches";
    EXPECT_EQ(data.GetRowByName("boss"), &data.GetRowByIndex(2));
    EXPECT_EQ(data.GetRowByName("Boss"), nullptr);
    // A bad index throws, whereas an unknown key or name gives null.
    EXPECT_THROW(data.GetRowByIndex(4), std::out_of_range);
    EXPECT_THROW(data.GetRowByIndex(-1), std::out_of_range);
}

}  // namespace
