/*
 * Turns the argument list into an AppOptions in one pass from left to right and throws
 * std::invalid_argument at the first thing it cannot accept. An option that takes a value pulls
 * the next argument itself and so moves the loop on, and numeric text goes through one strict
 * helper before any range check. A repeated option overwrites its earlier value, except
 * screenshots, which add up. The help text is a separate literal, so an option, range or default
 * changed in the parser has to be changed there by hand too.
 */
#include "platform/app/CommandLine.h"
#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <stdexcept>

namespace engine {
namespace {

// Accepts the text only if the conversion reports no error and stops exactly at its end, so
// "30fps" is refused rather than read as 30. T sets the range, and `flag` serves only the message.
template <class T>
T ParseNumber(const std::string& flag, const std::string& text) {
    T value{};
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    auto [ptr, ec] = FromChars(begin, end, value);
    if (text.empty() || ec != std::errc() || ptr != end) {
        throw std::invalid_argument(flag + ": expected a number, got \"" + text + "\"");
    }
    return value;
}

}  // namespace

std::string CommandLine::Usage() {
    return R"(Usage: nightfall [options]

  --headless             run without a window, audio device or GL (tests, bots, benchmarks)
  --frames N             stop after N frames
  --fixed-dt S           every frame lasts S seconds (headless default: 1/60)
  --seed N               seed of the random generator (without it one is drawn and printed)
  --threads N            threads for the zombies' per-frame work, 1 to 64 (default: up to 4;
                         1 where the build has none); every count plays the same run
  --scene NAME           start in scene NAME (assets/scenes/NAME.json), a developer option
  --trace FILE           write run events as JSON lines to FILE
  --assets DIR           use DIR as the assets folder
  --fullscreen           start in fullscreen
  --windowed             start in a window
  --resolution WxH       window size, e.g. 1280x720
  --max-fps N            cap the frame rate at N
  --input-script FILE    drive the sticks and keys from a JSON script
  --record FILE          record the session's input to FILE
  --replay FILE          play back input recorded with --record
  --autoplay             let the built-in bot play
  --verbose              show the debug log on the console too (it always goes to the log file)
  --no-recycling         make every clone anew instead of reusing destroyed ones (comparisons)
  --screenshot-at F:PATH save frame F as a PNG at PATH (repeatable)
  --help                 show this text
  --version              show the version and the build (commit, compiler, build type)
)";
}

// Parsing starts at element 0, so the caller must pass the arguments without the program name,
// which would be refused as an unknown option.
AppOptions CommandLine::Parse(const std::vector<std::string>& args) {
    AppOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Advances the loop index, so the loop does not read the value as an option; call it once
        // per value. `arg` stays bound to the option's own element, so messages still name the
        // option afterwards.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw std::invalid_argument(arg + ": missing value");
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            // Only sets a flag: parsing goes on, and a bad argument further along still throws.
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--frames") {
            const int n = ParseNumber<int>(arg, value());
            if (n < 0) {
                throw std::invalid_argument("--frames: expected a count of 0 or more");
            }
            options.frames = n;
        } else if (arg == "--fixed-dt") {
            const float dt = ParseNumber<float>(arg, value());
            // The negated comparison also holds for NaN, which a plain dt <= 0 test would miss.
            // Exactly 1 passes.
            if (!(dt > 0.0f) || !std::isfinite(dt) || dt > 1.0f) {
                throw std::invalid_argument("--fixed-dt: expected seconds in (0, 1]");
            }
            options.fixedDt = dt;
        } else if (arg == "--seed") {
            // Zero is a seed like any other, because the optional, not the value, tells whether
            // one was given.
            options.seed = ParseNumber<std::uint64_t>(arg, value());
        } else if (arg == "--threads") {
            const int n = ParseNumber<int>(arg, value());
            if (n < 1 || n > 64) {
                throw std::invalid_argument("--threads: expected a count from 1 to 64");
            }
            options.threads = n;
        } else if (arg == "--scene") {
            options.scene = value();
            // The name becomes part of assets/scenes/NAME.json, so separators and ".." are refused
            // to keep it a plain file name. Empty is refused because an empty scene in the options
            // means none was chosen.
            if (options.scene.empty() || options.scene.find('/') != std::string::npos ||
                options.scene.find('\\') != std::string::npos ||
                options.scene.find("..") != std::string::npos) {
                throw std::invalid_argument("--scene: expected a scene name such as GameScene");
            }
        } else if (arg == "--trace") {
            options.trace = value();
        } else if (arg == "--assets") {
            options.assets = value();
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--windowed") {
            options.fullscreen = false;
        } else if (arg == "--resolution") {
            const std::string& text = value();
            // Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" leaves
            // "720x2", which the number check refuses, as it does an empty side.
            const auto x = text.find('x');
            if (x == std::string::npos) {
                throw std::invalid_argument("--resolution: expected WxH, e.g. 1280x720");
            }
            const int w = ParseNumber<int>(arg, text.substr(0, x));
            const int h = ParseNumber<int>(arg, text.substr(x + 1));
            if (w < 64 || h < 64 || w > 16384 || h > 16384) {
                throw std::invalid_argument("--resolution: width and height must be 64..16384");
            }
            // Width and height are set together or not at all, and InputSetup::Attach relies on
            // this by testing the width alone.
            options.width = w;
            options.height = h;
        } else if (arg == "--max-fps") {
            const int fps = ParseNumber<int>(arg, value());
            if (fps < 1) {
                throw std::invalid_argument("--max-fps: expected 1 or more");
            }
            options.maxFps = fps;
        } else if (arg == "--input-script") {
            options.inputScript = value();
        } else if (arg == "--record") {
            options.record = value();
        } else if (arg == "--replay") {
            options.replay = value();
        } else if (arg == "--no-recycling") {
            options.noRecycling = true;
        } else if (arg == "--autoplay") {
            options.autoplay = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--screenshot-at") {
            const std::string& text = value();
            // Only the first colon splits, so the path may hold more: "120:out/a:b.png" is frame
            // 120 and path "out/a:b.png". An empty path is refused here, an empty frame by the
            // number check.
            const auto colon = text.find(':');
            if (colon == std::string::npos || colon + 1 >= text.size()) {
                throw std::invalid_argument("--screenshot-at: expected FRAME:PATH");
            }
            ScreenshotRequest shot;
            shot.frame = ParseNumber<int>(arg, text.substr(0, colon));
            if (shot.frame < 1) {
                throw std::invalid_argument("--screenshot-at: FRAME counts from 1");
            }
            shot.path = text.substr(colon + 1);
            options.screenshots.push_back(shot);
        } else {
            throw std::invalid_argument("unknown option \"" + arg + "\" (see --help)");
        }
    }
    // Checked after the loop because the two options may come in either order.
    if (!options.record.empty() && !options.replay.empty()) {
        throw std::invalid_argument("--record and --replay cannot be used together");
    }
    return options;
}

}  // namespace engine
