// The layers hold: game code includes only the standard library and our own headers (no
// library header, no library call), the engine includes no game header, and each library is
// included only by the engine modules that wrap it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nftest {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = NIGHTFALL_SOURCE;
const std::vector<std::string> kGameFolders = {"foundation", "world", "player", "weapons",
                                               "enemies",    "waves", "items",  "ui",
                                               "editor",     "game",  "bot"};

// Library headers by their first path part (or file name), and the engine modules that may
// include them.
const std::map<std::string, std::set<std::string>> kLibraries = {
    {"SDL.h", {"render", "input", "ui", "editor"}},
    {"imgui.h", {"ui", "editor"}},
    {"backends", {"ui", "editor"}},
    {"epoxy", {"render", "ui"}},
    {"fontconfig", {"ui"}},
    {"AL", {"audio"}},
    {"stb_vorbis.h", {"audio"}},
    {"stb_image.h", {"ui", "render"}},
    {"stb_image_write.h", {"render"}},
    {"btBulletDynamicsCommon.h", {"physics"}},
    {"LinearMath", {"physics"}},
    {"BulletCollision", {"physics"}},
    {"BulletDynamics", {"physics"}},
    {"recastnavigation", {"navigation"}},
    {"Recast.h", {"navigation"}},
    {"glm", {"core", "render"}},
    {"emscripten", {"app", "audio", "core", "render"}},
    {"GLES2", {"render"}},
    {"GLES3", {"render"}},
};

// The browser build's seams: the only files that ask which target they are built for
// (__EMSCRIPTEN__) or name emscripten's headers. Everything else, the game first, is the same
// source on both targets.
const std::set<std::string> kWebSeams = {
    "platform/render/GlDialect.h",
    "platform/render/GlDialect.cpp",
    "platform/render/BrowserCanvas.h",
    "platform/render/BrowserCanvas.cpp",
    "platform/app/FrameLoop.h",
    "platform/app/FrameLoop.cpp",
    "platform/core/PersistentStorage.cpp",
    "platform/audio/AudioUnlock.h",
    "platform/audio/AudioUnlock.cpp",
    "platform/ui/FontLookup.cpp",
    "platform/crash/CrashReportClient.cpp",
};

struct Include {
    std::string file;  // relative to src/
    int line;
    bool angled;
    std::string target;
};

// The include directive on a line: its quote ('<' or '"') and target; false when none.
bool ParseInclude(const std::string& text, bool& angled, std::string& target) {
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos || text[i] != '#') {
        return false;
    }
    i = text.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || text.compare(i, 7, "include") != 0) {
        return false;
    }
    i = text.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (text[i] != '<' && text[i] != '"')) {
        return false;
    }
    angled = text[i] == '<';
    const std::size_t end = text.find(angled ? '>' : '"', i + 1);
    if (end == std::string::npos) {
        return false;
    }
    target = text.substr(i + 1, end - i - 1);
    return true;
}

std::vector<Include> IncludesUnder(const fs::path& folder) {
    std::vector<Include> found;
    if (!fs::exists(folder)) {
        return found;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") {
            continue;
        }
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            bool angled = false;
            std::string target;
            if (ParseInclude(text, angled, target)) {
                found.push_back(
                    {fs::relative(entry.path(), kSource).string(), line, angled, target});
            }
        }
    }
    return found;
}

std::string FirstPart(const std::string& path) {
    return path.substr(0, path.find('/'));
}

bool IsLibrary(const std::string& target) {
    const std::string first = FirstPart(target);
    return kLibraries.count(first) > 0 || first.rfind("Detour", 0) == 0 ||
           first.rfind("nlohmann", 0) == 0 || first == "tinygltf";
}

TEST(LayeringTest, GameCodeIncludesOnlyTheStandardLibraryAndOurOwnHeaders) {
    std::set<std::string> ours(kGameFolders.begin(), kGameFolders.end());
    ours.insert("platform");
    for (const std::string& folder : kGameFolders) {
        for (const Include& inc : IncludesUnder(kSource / folder)) {
            const std::string where = inc.file + ":" + std::to_string(inc.line);
            if (inc.angled) {
                EXPECT_FALSE(IsLibrary(inc.target) || inc.target.find('/') != std::string::npos)
                    << where << " includes the library header <" << inc.target << ">";
            } else {
                EXPECT_TRUE(ours.count(FirstPart(inc.target)) > 0)
                    << where << " includes \"" << inc.target << "\"";
                // The engine's internal headers (the calls only the engine makes, the private
                // state of a module) are no part of its face.
                const bool internal =
                    inc.target.ends_with("Internal.h") || inc.target.ends_with("Impl.h");
                EXPECT_FALSE(FirstPart(inc.target) == "platform" && internal)
                    << where << " includes the engine-internal \"" << inc.target << "\"";
            }
        }
        // No library call either: the math goes through engine::Dot, engine::Magnitude, ...
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            std::ifstream in(entry.path());
            std::string text;
            int line = 0;
            while (std::getline(in, text)) {
                ++line;
                EXPECT_EQ(text.find("glm::"), std::string::npos)
                    << fs::relative(entry.path(), kSource).string() << ":" << line;
            }
        }
    }
}

TEST(LayeringTest, TheEngineIncludesNoGameHeaderAndEachLibraryOnlyWhereItIsWrapped) {
    const std::set<std::string> game(kGameFolders.begin(), kGameFolders.end());
    for (const auto& module : fs::directory_iterator(kSource / "platform")) {
        const std::string name = module.path().filename().string();
        for (const Include& inc : IncludesUnder(module.path())) {
            const std::string where = inc.file + ":" + std::to_string(inc.line);
            const std::string first = FirstPart(inc.target);
            if (!inc.angled) {
                EXPECT_EQ(game.count(first), 0u)
                    << where << " includes the game's \"" << inc.target << "\"";
                continue;
            }
            auto library = kLibraries.find(first);
            if (first.rfind("Detour", 0) == 0) {
                library = kLibraries.find("recastnavigation");
            }
            if (library != kLibraries.end()) {
                EXPECT_EQ(library->second.count(name), 1u)
                    << where << ": <" << inc.target << "> belongs to another module";
            }
        }
    }
}

TEST(LayeringTest, OnlyTheWebSeamsKnowWhichTargetTheyAreBuiltFor) {
    std::set<std::string> seen;
    for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") {
            continue;
        }
        const std::string file = fs::relative(entry.path(), kSource).string();
        std::ifstream in(entry.path());
        std::string text;
        int line = 0;
        while (std::getline(in, text)) {
            ++line;
            const bool asks = text.find("__EMSCRIPTEN__") != std::string::npos ||
                              text.find("<emscripten") != std::string::npos;
            if (asks) {
                seen.insert(file);
                EXPECT_EQ(kWebSeams.count(file), 1u)
                    << file << ":" << line << " asks which target it is built for; only the "
                    << "web seams of the engine layer may";
            }
        }
    }
    // Each seam still is one (a seam that no longer differs leaves the list).
    for (const std::string& seam : kWebSeams) {
        EXPECT_EQ(seen.count(seam), 1u) << seam << " no longer differs between the targets";
    }
}

}  // namespace
}  // namespace nftest
