#pragma once
// The nightfall command line: parsed options, or one clear error line.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ScreenshotRequest {
    int frame = 0;
    std::string path;
};

struct AppOptions {
    bool headless = false;
    bool help = false;
    bool version = false;               // print the version and the build, then exit
    std::optional<int> frames;          // stop after this many frames
    std::optional<float> fixedDt;       // every frame lasts this many seconds
    std::optional<std::uint64_t> seed;  // without it a seed is drawn and reported
    std::optional<int> threads;         // the job system's [1, 64]; without it the default
    std::string scene;                  // start scene; empty means the game's first scene
    std::string trace;                  // JSON-lines trace file
    std::string assets;                 // assets folder override
    // Window and input options.
    std::optional<bool> fullscreen;
    std::optional<int> width;
    std::optional<int> height;
    std::optional<int> maxFps;
    std::string inputScript;
    std::string record;
    std::string replay;
    bool autoplay = false;
    bool verbose = false;      // the debug log on the console too
    bool noRecycling = false;  // every clone made anew, none reused (Engine::SetCloneRecycling)
    std::vector<ScreenshotRequest> screenshots;
};

class CommandLine {
  public:
    // Throws std::invalid_argument with a one-line message on a bad command line.
    static AppOptions Parse(const std::vector<std::string>& args);
    static std::string Usage();
};

}  // namespace engine
