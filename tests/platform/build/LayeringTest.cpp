// The layers hold: game code includes only the standard library and our own headers (no
// library header, no library call), the engine includes no game header, each library is
// included only by the engine modules that wrap it, and the game's folders stand on floors
// that include only downward.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace nftest {
namespace {

namespace fs = std::filesystem;

// Reads the source tree at test time and judges include lines by their text alone. IncludesUnder
// walks the .h and .cpp files of one folder, ParseInclude splits each directive into its kind of
// quote and its target, and the two tests compare the first path part of that target with the
// tables below. One test goes through the game folders, the other through the modules of the
// engine. The root path comes from a macro that the build has to define.
const fs::path kSource = NIGHTFALL_SOURCE;
// A new top-level game folder has to be added here. Otherwise its files are not scanned, and an
// engine include of its headers is not recognised as a game include.
const std::vector<std::string> kGameFolders = {"foundation", "world", "player", "weapons",
                                               "enemies",    "waves", "items",  "ui",
                                               "editor",     "game",  "bot"};

// The game's floors, lowest first: a folder includes its own headers and those of lower
// floors, never a folder on its own floor or above. docs/architecture.md draws them.
const std::map<std::string, int> kGameFloors = {
    {"foundation", 0}, {"editor", 0},                  // config, messages; gizmo helpers
    {"world", 1},                                      // shared names, pools, scene flow
    {"player", 2},     {"items", 3},  {"enemies", 4},  // the soldier, loot, the zombies
    {"weapons", 5},    {"waves", 5},                   // guns and turrets; the nights
    {"ui", 6},                                         // HUD and panels
    {"bot", 7},                                        // the autoplay bot
    {"game", 8},                                       // registration, the run's tracers
};

// The includes that run up by design, each by file and header. Every one must still exist.
struct UpwardInclude {
    std::string file;  // relative to src/
    std::string target;
    const char* why;
};
const std::vector<UpwardInclude> kUpwardIncludes = {
    {"world/GameWorld.cpp", "items/Backpack.h", "the game world's references"},
    {"world/GameWorld.cpp", "items/KillStatistics.h", "the game world's references"},
    {"world/GameWorld.cpp", "player/Character.h", "the game world's references"},
    {"world/GameWorld.cpp", "ui/GameSceneCanvas.h", "the game world's references"},
    {"world/GameWorld.cpp", "waves/WaveManager.h", "the game world's references"},
    {"player/Character.h", "weapons/Weapon.h", "the character's weapon"},
    {"player/Character.cpp", "weapons/AiAutoAim.h", "the character's weapon"},
    {"items/KillStatistics.cpp", "enemies/EnemyInfo.h", "the kill statistics' enemy info"},
};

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
    // Blanks are skipped here and again after the '#', so an indented or spaced-out directive
    // still counts.
    std::size_t i = text.find_first_not_of(" \t");
    if (i == std::string::npos || text[i] != '#') {
        return false;
    }
    i = text.find_first_not_of(" \t", i + 1);
    // compare looks at seven characters, the length of "include"; a shorter rest of the line just
    // compares unequal.
    if (i == std::string::npos || text.compare(i, 7, "include") != 0) {
        return false;
    }
    i = text.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (text[i] != '<' && text[i] != '"')) {
        return false;
    }
    angled = text[i] == '<';
    // The closing mark has to match the opening one. In #include <AL/al.h> the '<' is at 9 and the
    // '>' at 17, so the target is the 17 - 9 - 1 = 7 characters from 10 on: AL/al.h.
    const std::size_t end = text.find(angled ? '>' : '"', i + 1);
    if (end == std::string::npos) {
        return false;
    }
    target = text.substr(i + 1, end - i - 1);
    return true;
}

std::vector<Include> IncludesUnder(const fs::path& folder) {
    std::vector<Include> found;
    // The directory iterator would throw on a missing folder; this way it simply has no includes.
    if (!fs::exists(folder)) {
        return found;
    }
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        // The walk yields subfolders as well; without one of these endings they are passed over
        // too.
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
    // Without a slash, find gives npos and substr returns the whole string: SDL.h stays SDL.h,
    // while glm/vec3.hpp gives glm.
    return path.substr(0, path.find('/'));
}

bool IsLibrary(const std::string& target) {
    const std::string first = FirstPart(target);
    // rfind with position 0 can match only at the start, so it is a prefix test: DetourNavMesh.h
    // counts as a library without an entry of its own.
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
                // state of a module, the renderer's passes) are no part of its face.
                const bool internal = inc.target.ends_with("Internal.h") ||
                                      inc.target.ends_with("Impl.h") ||
                                      inc.target.starts_with("platform/render/passes/");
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
            // Detour headers have no key of their own and borrow the entry of recastnavigation:
            // DetourNavMesh.h passes in navigation and fails in physics.
            if (first.rfind("Detour", 0) == 0) {
                library = kLibraries.find("recastnavigation");
            }
            // Headers without a table entry, such as vector, are not restricted to a module.
            if (library != kLibraries.end()) {
                EXPECT_EQ(library->second.count(name), 1u)
                    << where << ": <" << inc.target << "> belongs to another module";
            }
        }
    }
}

TEST(LayeringTest, GameFoldersIncludeOnlyDownwardExceptTheListedReferences) {
    ASSERT_EQ(kGameFloors.size(), kGameFolders.size()) << "every game folder has a floor";
    std::set<std::pair<std::string, std::string>> used;
    for (const auto& [folder, floor] : kGameFloors) {
        for (const Include& inc : IncludesUnder(kSource / folder)) {
            const auto target = kGameFloors.find(FirstPart(inc.target));
            if (inc.angled || target == kGameFloors.end() || target->first == folder ||
                target->second < floor) {
                continue;
            }
            const auto listed = std::find_if(
                kUpwardIncludes.begin(), kUpwardIncludes.end(), [&](const UpwardInclude& up) {
                    return up.file == inc.file && up.target == inc.target;
                });
            if (listed != kUpwardIncludes.end()) {
                used.insert({inc.file, inc.target});
                continue;
            }
            ADD_FAILURE() << inc.file << ":" << inc.line << " (floor " << floor << ", " << folder
                          << ") includes \"" << inc.target << "\" (floor " << target->second << ", "
                          << target->first
                          << "): a folder includes only lower floors; move the code down or the "
                             "include up";
        }
    }
    for (const UpwardInclude& up : kUpwardIncludes) {
        EXPECT_EQ(used.count({up.file, up.target}), 1u)
            << up.file << " no longer includes " << up.target << " (" << up.why
            << "): drop it from the list";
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
