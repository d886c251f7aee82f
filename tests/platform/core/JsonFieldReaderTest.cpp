// The one JSON parser of the game's files: how deep a document may nest.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

#include "platform/core/JsonFieldReader.h"

namespace nftest {
namespace {

using engine::JsonFieldReader;

// {"a": [[...]]} with the array `levels` deep, so the document is one level deeper.
std::string Nested(std::size_t levels) {
    return "{\"a\": " + std::string(levels, '[') + std::string(levels, ']') + "}";
}

TEST(JsonFieldReaderTest, ADocumentNestedPastTheLimitIsRefusedWithThePathWhereItGoesTooDeep) {
    const std::size_t limit = JsonFieldReader::kMaxDepth;
    EXPECT_NO_THROW(JsonFieldReader::Parse("f.json", Nested(limit - 1)));
    std::string path = "/a";
    for (std::size_t i = 0; i + 1 < limit; ++i) {  // the first array too deep
        path += "/0";
    }
    for (std::size_t levels : {limit, std::size_t{200000}}) {
        SCOPED_TRACE(levels);
        try {
            JsonFieldReader::Parse("f.json", Nested(levels));
            ADD_FAILURE() << "accepted";
        } catch (const engine::JsonFileError& e) {
            EXPECT_EQ(e.path(), path);
            EXPECT_EQ(std::string(e.what()), "f.json: " + path + ": nested more than " +
                                                 std::to_string(limit) + " levels deep");
        }
    }
}

}  // namespace
}  // namespace nftest
