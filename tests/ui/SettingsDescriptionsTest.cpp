// The settings' descriptions, the engine's and the game's: the table of keys in
// docs/settings.md is theirs (run with NIGHTFALL_WRITE_SETTINGS_TABLE=1 to write it again), and
// each default is one the file's reader accepts, so a new setting cannot drift from its docs or
// start out of its own range.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/settings/Settings.h"
#include "support/TestEngine.h"

namespace nftest {
namespace {

namespace fs = std::filesystem;

// Walks the setting descriptions twice: once to render them as a Markdown table and compare it
// with the text between these two marker lines in the docs, once to check each default and
// description for consistency. Table calls Line for each field, and Line words the accepted values
// by the field's C++ type, chosen at compile time. Defaults are the current settings of a new
// TestEngine. When the environment variable is set, the first test rewrites the docs instead of
// comparing them.
constexpr std::string_view kBegin = "<!-- settings table: made from the settings' descriptions -->";
constexpr std::string_view kEnd = "<!-- end of the settings table -->";

// A stream's default format keeps six significant digits and drops trailing zeros, so 1.0 gives
// "1" and 0.35f, widened to double, gives "0.35"; std::to_string would give "0.350000".
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// One line of the table for a field of type T holding its default.
template <class T>
std::string Line(std::string_view section, const engine::SettingField& field, const T& value) {
    std::string accepts;
    std::string initial;
    // bool has to come first, since it also counts as arithmetic and would otherwise be described
    // by a numeric range.
    if constexpr (std::is_same_v<T, bool>) {
        accepts = "`true` or `false`";
        initial = value ? "`true`" : "`false`";
    } else if constexpr (std::is_arithmetic_v<T>) {
        accepts = Number(field.low) + " to " + Number(field.high);
        initial = Number(value);
    } else if constexpr (std::is_same_v<T, std::optional<float>>) {
        accepts = Number(field.low) + " to " + Number(field.high) + ", or absent";
        initial = value ? Number(*value) : "absent";
    } else if constexpr (std::is_same_v<T, std::string> || std::is_enum_v<T>) {
        for (std::string_view choice : field.choices) {
            // An empty `accepts` marks the first choice, which gets no comma: choices off and low
            // become `"off"`, `"low"`.
            accepts += (accepts.empty() ? "`\"" : ", `\"") + std::string(choice) + "\"`";
        }
        std::string_view name;
        if constexpr (std::is_enum_v<T>) {
            // The enumerator's number is the index into the choices, so the two must keep the same
            // order, starting from 0.
            name = field.choices[static_cast<std::size_t>(value)];
        } else {
            name = value;
        }
        initial = "`\"" + std::string(name) + "\"`";
    } else {
        accepts = "action name to key names";
        initial = "none";
    }
    return "| `" + std::string(section) + "." + std::string(field.key) + "` | " + accepts + " | " +
           initial + " | " + std::string(field.about) + " |\n";
}

std::string Table(engine::UserSettings defaults) {
    std::string table = "| key | accepts | default | |\n|---|---|---|---|\n";
    defaults.ForEachField([&](std::string_view section, const engine::SettingField& field,
                              const auto& value) { table += Line(section, field, value); });
    return table;
}

TEST(SettingsDescriptionsTest, TheDocsTableIsTheDescriptions) {
    TestEngine t;
    const std::string table = Table(engine::Settings::Of(*t).current());
    const fs::path docs = fs::path(NIGHTFALL_SOURCE) / ".." / "docs" / "settings.md";
    std::ifstream in(docs, std::ios::binary);
    std::ostringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    const std::size_t begin = text.find(kBegin);
    const std::size_t end = text.find(kEnd);
    // A docs file that cannot be opened reads as empty text, so it fails here too.
    ASSERT_NE(begin, std::string::npos) << docs << " lacks the line " << kBegin;
    ASSERT_NE(end, std::string::npos) << docs << " lacks the line " << kEnd;
    // The extra 1 skips the newline after the first marker. The cut runs right up to the second
    // marker, and since the table ends in a newline, that marker keeps a line to itself.
    const std::size_t from = begin + kBegin.size() + 1;
    const std::string committed = text.substr(from, end - from);
    if (std::getenv("NIGHTFALL_WRITE_SETTINGS_TABLE") != nullptr) {
        // Both markers lie outside the replaced range, so the next run finds them again.
        text.replace(from, end - from, table);
        std::ofstream(docs, std::ios::binary) << text;
        return;
    }
    EXPECT_EQ(committed, table) << "the settings table of " << docs
                                << " is out of date: run this test with "
                                   "NIGHTFALL_WRITE_SETTINGS_TABLE=1";
}

TEST(SettingsDescriptionsTest, EveryDefaultIsInItsOwnRangeAndEveryRowCanShowIt) {
    TestEngine t;
    engine::UserSettings defaults = engine::Settings::Of(*t).current();
    int rows = 0;
    // The generic lambda is compiled once for each field type, and `if constexpr` keeps only the
    // checks that make sense for that type.
    defaults.ForEachField(
        [&](std::string_view section, const engine::SettingField& field, const auto& value) {
            using T = std::decay_t<decltype(value)>;
            SCOPED_TRACE(std::string(section) + "." + std::string(field.key));
            if constexpr (std::is_same_v<T, int> || std::is_same_v<T, float>) {
                EXPECT_LT(field.low, field.high);
                EXPECT_GE(value, field.low);
                EXPECT_LE(value, field.high);
            } else if constexpr (std::is_same_v<T, std::optional<float>>) {
                EXPECT_LT(field.low, field.high);
                EXPECT_TRUE(!value || (*value >= field.low && *value <= field.high));
            } else if constexpr (std::is_same_v<T, std::string>) {
                EXPECT_NE(std::find(field.choices.begin(), field.choices.end(), value),
                          field.choices.end());
            } else if constexpr (std::is_enum_v<T>) {
                EXPECT_LT(static_cast<std::size_t>(value), field.choices.size());
            }
            EXPECT_FALSE(field.about.empty()) << "the docs' table says what it does";
            // A setting without a label has no row on the settings screen, so the row checks do
            // not apply. The return leaves the lambda for this field only; the walk goes on.
            if (field.label.empty()) {
                return;
            }
            ++rows;
            EXPECT_FALSE(field.group.empty()) << "a row stands under a header";
            for (int stop : field.stops) {
                EXPECT_GE(stop, field.low);
                EXPECT_LE(stop, field.high);
            }
            if constexpr (std::is_same_v<T, std::string> || std::is_enum_v<T>) {
                // An index into the choices, so at least one choice must be left to offer: with
                // three choices, 2 is the highest that passes.
                EXPECT_LT(field.firstOffered, static_cast<int>(field.choices.size()));
                EXPECT_FALSE(field.choiceLabels.empty());
                if (field.firstOffered > 0) {
                    EXPECT_NE(field.follows, nullptr) << "a file-only choice follows the system";
                }
            }
        });
    // Guards against a walk that meets few or no labelled settings and so passes without checking
    // them. A lower bound lets new rows be added freely.
    EXPECT_GE(rows, 14);
}

}  // namespace
}  // namespace nftest
