// Resources by path under the assets folder.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace nftest {
namespace {

// Text assets are looked up relative to the assets folder, and a failed lookup comes back as an
// empty optional, not as an exception. A path that leaves the folder is also logged as an error,
// so the second test checks both the result and the log.
TEST(ResourcesTest, FindsTextAssetsWithoutTheirExtension) {
    engine::Resources resources(NIGHTFALL_ASSETS);
    const auto text = resources.LoadText("ProjectSettings");
    ASSERT_TRUE(text.has_value());
    EXPECT_NE(text->find("\"layers\""), std::string::npos);
    EXPECT_FALSE(resources.LoadText("no/such/file").has_value());
}

TEST(ResourcesTest, RefusesPathsThatLeaveTheAssetsFolder) {
    engine::Resources resources(NIGHTFALL_ASSETS);
    // What counts is where the path ends up: "scenes/../../README.md" goes one level down, then
    // two up.
    for (const char* path : {"../CMakeLists.txt", "/etc/passwd", "scenes/../../README.md",
                             "scenes/../../../etc/hostname", ""}) {
        // A fresh capture for each path keeps the count at one.
        engine::LogCapture log;
        EXPECT_FALSE(resources.LoadText(path).has_value()) << path;
        ASSERT_EQ(log.errors.size(), 1u) << path;
        EXPECT_EQ(log.errors[0],
                  std::string("Resources: refused path outside the assets folder: ") + path);
    }
    // Climbing down and back up inside the folder is fine.
    EXPECT_TRUE(resources.LoadText("scenes/../ProjectSettings").has_value());
}

}  // namespace
}  // namespace nftest
