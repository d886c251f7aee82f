/*
 * Reads and writes the "window" section of a JSON settings file that may hold other sections as
 * well. Load starts from the defaults and replaces field by field what the file validly gives, so
 * a bad value costs only that field and a bad file costs only a log line. Save reads the file
 * again, swaps in its own section and replaces the file through a temporary one. Both go through
 * ReadFile, which reports failure as a reason instead of throwing.
 */
#include "platform/render/WindowSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

#include "platform/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;
namespace {

constexpr int kMinSide = 64;
constexpr int kMaxSide = 16384;

// The whole file as JSON; nullopt with `reason` set when it cannot be used.
std::optional<json> ReadFile(const fs::path& file, std::string& reason) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reason = "cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        json parsed = json::parse(text.str());
        // Arrays and bare values are valid JSON too, but the callers look up and assign keys,
        // which needs an object.
        if (!parsed.is_object()) {
            reason = "is not a JSON object";
            return std::nullopt;
        }
        return parsed;
    } catch (const json::parse_error& e) {
        reason = e.what();
        return std::nullopt;
    }
}

// Copies one value into `out`. A missing key counts as success and keeps `out`, so older or
// partial files load quietly; a wrong type or a value outside [low, high] returns false, also
// without touching `out`. A width of 63 fails, and so does 1280.0, because it is not stored as an
// integer.
template <class T>
bool Take(const json& section, const char* key, T& out, T low, T high) {
    auto it = section.find(key);
    if (it == section.end()) {
        return true;
    }
    if constexpr (std::is_same_v<T, bool>) {
        (void)low;
        (void)high;
        if (!it->is_boolean()) {
            return false;
        }
        out = it->template get<bool>();
    } else {
        if (!it->is_number_integer()) {
            return false;
        }
        // Read as long long so the range is tested before narrowing; a huge number cannot wrap
        // into a valid int.
        const auto v = it->template get<long long>();
        if (v < low || v > high) {
            return false;
        }
        out = static_cast<T>(v);
    }
    return true;
}

}  // namespace

WindowSettings WindowSettings::Load(const fs::path& file) {
    WindowSettings settings;
    std::error_code ec;
    // No file is a normal case and gives the defaults without a log line.
    if (!fs::exists(file, ec)) {
        return settings;
    }
    std::string reason;
    const std::optional<json> root = ReadFile(file, reason);
    if (!root) {
        Log::Error("Settings file " + file.string() + " is unreadable (" + reason +
                   "); using default window settings");
        return settings;
    }
    const auto section = root->find("window");
    if (section == root->end()) {
        return settings;
    }
    if (!section->is_object()) {
        Log::Error("Settings file " + file.string() +
                   ": \"window\" is not an object; using default window settings");
        return settings;
    }
    const WindowSettings defaults;
    std::string bad;
    // Collects the rejected keys, so that one line such as "width, maxFps" reports them together.
    const auto check = [&](bool ok, const char* key, auto& field, auto fallback) {
        if (!ok) {
            field = fallback;
            bad += bad.empty() ? key : std::string(", ") + key;
        }
    };
    check(Take(*section, "width", settings.width, kMinSide, kMaxSide), "width", settings.width,
          defaults.width);
    check(Take(*section, "height", settings.height, kMinSide, kMaxSide), "height", settings.height,
          defaults.height);
    check(Take(*section, "fullscreen", settings.fullscreen, false, true), "fullscreen",
          settings.fullscreen, defaults.fullscreen);
    check(Take(*section, "vsync", settings.vsync, false, true), "vsync", settings.vsync,
          defaults.vsync);
    check(Take(*section, "maxFps", settings.maxFps, 0, 1000), "maxFps", settings.maxFps,
          defaults.maxFps);
    check(Take(*section, "pauseOnFocusLoss", settings.pauseOnFocusLoss, false, true),
          "pauseOnFocusLoss", settings.pauseOnFocusLoss, defaults.pauseOnFocusLoss);
    if (!bad.empty()) {
        Log::Error("Settings file " + file.string() + ": bad value for " + bad +
                   "; using the default for it");
    }
    return settings;
}

bool WindowSettings::Save(const fs::path& file) const {
    // Keep whatever else the file holds; a broken file is replaced.
    json root = json::object();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        std::string reason;
        // The reason is dropped here: an unusable file just leaves `root` as an empty object.
        if (auto existing = ReadFile(file, reason)) {
            root = std::move(*existing);
        }
    }
    // Replaces the section whole, so unknown keys inside "window" are lost while other sections
    // stay.
    root["window"] = {{"width", width}, {"height", height}, {"fullscreen", fullscreen},
                      {"vsync", vsync}, {"maxFps", maxFps}, {"pauseOnFocusLoss", pauseOnFocusLoss}};
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
    }
    // The new text goes to a file beside the target, so a failed write leaves the old settings
    // intact.
    fs::path temp = file;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << root.dump(2) << '\n';
        // Flushing before the test brings buffered write errors to light, and the block's end
        // closes the stream before the rename.
        out.flush();
        if (!out) {
            Log::Error("Cannot write settings file " + temp.string());
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        // The message is built before the removal, which reuses `ec`.
        Log::Error("Cannot replace settings file " + file.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
