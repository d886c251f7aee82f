#include "platform/settings/UserSettings.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/Log.h"
#include "platform/input/KeyCode.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;
namespace {

// Containers nested this deep or deeper are left out when the file is read, so neither the
// reader nor the writer ever walks an unbounded depth (the writer recurses per level).
constexpr int kKeptDepth = 16;
// What the game does not know is kept on save only while the file stays below this size.
constexpr std::size_t kMaxSavedBytes = 256 * 1024;

// The whole file as JSON; nullopt with `reason` set when it cannot be used. Containers
// nested kKeptDepth deep are dropped; `deep` names the first one's keys ("profile.a.b").
std::optional<json> ReadFile(const fs::path& file, std::string& reason, std::string& deep) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        reason = "cannot be opened";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::vector<std::pair<int, std::string>> keys;  // the open objects' current keys by depth
    deep.clear();
    const json::parser_callback_t keep = [&](int depth, json::parse_event_t event, json& value) {
        if (event == json::parse_event_t::key) {
            while (!keys.empty() && keys.back().first >= depth) {
                keys.pop_back();
            }
            keys.emplace_back(depth, value.get<std::string>());
            return true;
        }
        const bool opens =
            event == json::parse_event_t::object_start || event == json::parse_event_t::array_start;
        if (!opens || depth < kKeptDepth) {
            return true;
        }
        if (deep.empty()) {
            for (const auto& [level, key] : keys) {
                deep += (deep.empty() ? "" : ".") + key;
            }
        }
        return false;
    };
    try {
        json parsed = json::parse(text.str(), keep);
        if (!parsed.is_object()) {
            reason = "is not a JSON object";
            return std::nullopt;
        }
        return parsed;
    } catch (const json::exception& e) {
        // Every kind: a syntax error, and also a number too large for a double (1e999).
        reason = e.what();
        return std::nullopt;
    }
}

// The index of `name` among `choices`, or -1.
int ChoiceIndex(std::span<const std::string_view> choices, std::string_view name) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (choices[i] == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Reads one section's fields; a bad value leaves the field's default and logs one line.
class SectionReader {
  public:
    SectionReader(const json& section, std::string prefix)
        : section(section), prefix(std::move(prefix)) {}

    void operator()(const SettingField& d, bool& field) {
        if (const json* v = Find(d.key)) {
            if (v->is_boolean()) {
                field = v->get<bool>();
            } else {
                Bad(d.key, "expected true or false");
            }
        }
    }
    void operator()(const SettingField& d, int& field) {
        if (const json* v = Find(d.key)) {
            if (!v->is_number_integer()) {
                Bad(d.key, "expected a whole number");
            } else if (const auto n = v->get<long long>(); n < d.low || n > d.high) {
                Bad(d.key, Range(d.low, d.high));
            } else {
                field = static_cast<int>(n);
            }
        }
    }
    void operator()(const SettingField& d, float& field) {
        std::optional<float> value;
        (*this)(d, value);
        if (value) {
            field = *value;
        }
    }
    void operator()(const SettingField& d, std::optional<float>& field) {
        if (const json* v = Find(d.key)) {
            if (!v->is_number()) {
                Bad(d.key, "expected a number");
            } else if (const auto n = v->get<double>(); n < d.low || n > d.high) {
                Bad(d.key, Range(d.low, d.high));
            } else {
                field = static_cast<float>(n);
            }
        }
    }
    // One of the description's choices, by name.
    void operator()(const SettingField& d, std::string& field) {
        if (const int chosen = Chosen(d); chosen >= 0) {
            field = d.choices[static_cast<std::size_t>(chosen)];
        }
    }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(const SettingField& d, E& field) {
        if (const int chosen = Chosen(d); chosen >= 0) {
            field = static_cast<E>(chosen);
        }
    }
    // An object of action name -> key name or list of key names.
    void operator()(const SettingField& d, std::vector<ActionBinding>& field) {
        const json* v = Find(d.key);
        if (v == nullptr) {
            return;
        }
        if (!v->is_object()) {
            Bad(d.key, "expected an object of action names");
            return;
        }
        for (auto it = v->begin(); it != v->end(); ++it) {
            const std::string path = std::string(d.key) + "." + it.key();
            ActionBinding binding{it.key(), {}};
            std::string why;
            const json list = it->is_string() ? json::array({*it}) : *it;
            if (!list.is_array() || list.empty()) {
                why = "expected a key name or a list of them";
            }
            for (const json& name : list) {
                if (!why.empty()) {
                    break;
                }
                if (!name.is_string()) {
                    why = "expected a key name";
                } else if (!KeyFromName(name.get<std::string>())) {
                    why = "unknown key \"" + name.get<std::string>() + "\"";
                } else {
                    binding.keys.push_back(name.get<std::string>());
                }
            }
            if (why.empty()) {
                field.push_back(std::move(binding));
            } else {
                Bad(path, why);
            }
        }
    }

  private:
    const json* Find(std::string_view key) const {
        const auto it = section.find(key);
        return it == section.end() ? nullptr : &*it;
    }
    // The index of the file's choice for `d`; -1 (with one line when it names none) else.
    int Chosen(const SettingField& d) const {
        const json* v = Find(d.key);
        if (v == nullptr) {
            return -1;
        }
        if (v->is_string()) {
            if (const int index = ChoiceIndex(d.choices, v->get<std::string>()); index >= 0) {
                return index;
            }
        }
        std::string expected;
        for (std::string_view c : d.choices) {
            expected += (expected.empty() ? "\"" : ", \"") + std::string(c) + "\"";
        }
        Bad(d.key, "expected one of " + expected);
        return -1;
    }
    static std::string Range(double low, double high) {
        std::ostringstream text;
        text << "expected a value from " << low << " to " << high;
        return text.str();
    }
    void Bad(std::string_view key, const std::string& why) const {
        Log::Error(prefix + std::string(key) + ": " + why + "; using the default");
    }

    // Held by reference, so the parsed file must outlive the reader.
    const json& section;
    std::string prefix;  // "<file>: <section>."
};

// Writes one section's fields over what the section holds, keeping its other keys.
class SectionWriter {
  public:
    // The methods take the same arguments as SectionReader's, so a struct's Visit works with
    // either. Limits and choices are ignored on writing: values go out as they stand, without a
    // range check.
    explicit SectionWriter(json& section) : section(section) {}

    void operator()(const SettingField& d, const bool& field) { section[Key(d)] = field; }
    void operator()(const SettingField& d, const int& field) { section[Key(d)] = field; }
    // Rounded to four places, so 0.2f is written as 0.2.
    void operator()(const SettingField& d, const float& field) { section[Key(d)] = Rounded(field); }
    void operator()(const SettingField& d, const std::optional<float>& field) {
        if (field) {
            section[Key(d)] = Rounded(*field);
        } else {
            section.erase(Key(d));
        }
    }
    void operator()(const SettingField& d, const std::string& field) { section[Key(d)] = field; }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(const SettingField& d, const E& field) {
        const auto index = static_cast<std::size_t>(field);
        section[Key(d)] = std::string(index < d.choices.size() ? d.choices[index] : "");
    }
    // The bindings are one value: an action no longer listed leaves the file too, so a reset
    // to the project's keys holds after a restart.
    void operator()(const SettingField& d, const std::vector<ActionBinding>& field) {
        json& keys = section[Key(d)];
        keys = json::object();
        for (const ActionBinding& binding : field) {
            keys[binding.action] = binding.keys;
        }
    }

  private:
    static std::string Key(const SettingField& d) { return std::string(d.key); }
    static double Rounded(float v) { return std::round(static_cast<double>(v) * 1e4) / 1e4; }

    json& section;
};

}  // namespace

UserSettings UserSettings::Load(const fs::path& file, UserSettings defaults) {
    UserSettings settings = std::move(defaults);
    std::error_code ec;
    if (!fs::exists(file, ec)) {
        return settings;
    }
    std::string reason;
    std::string deep;
    const std::optional<json> root = ReadFile(file, reason, deep);
    if (!root) {
        Log::Error("Settings file " + file.string() + " is unreadable (" + reason +
                   "); using the default settings");
        return settings;
    }
    std::set<std::string> reported;
    if (!deep.empty()) {
        Log::Error(file.string() + ": " + deep + ": nested " + std::to_string(kKeptDepth) +
                   " levels deep or more; what lies that deep is ignored and not kept");
    }
    ForEachSection(settings, [&](const char* name, auto& section) {
        const auto it = root->find(name);
        if (it == root->end()) {
            return;
        }
        if (!it->is_object()) {
            // One line for the section, though the engine and the game both read it.
            if (reported.insert(name).second) {
                Log::Error(file.string() + ": " + name +
                           ": expected an object; using the defaults");
            }
            return;
        }
        SectionReader reader(*it, file.string() + ": " + name + ".");
        section.Visit(reader);
    });
    return settings;
}

bool UserSettings::Save(const fs::path& file) const {
    // Keep whatever else the file holds. A file that cannot be read is never overwritten:
    // it is moved aside first, so the player (or a bug report) still has it. A file that is a
    // symbolic link is read, moved aside and written through the link.
    json root = json::object();
    std::error_code ec;
    if (fs::is_regular_file(file, ec)) {
        std::string reason;
        std::string deep;  // said when the file was loaded
        if (auto existing = ReadFile(file, reason, deep)) {
            root = std::move(*existing);
        } else {
            AtomicFile::Aside aside;
            std::string error;
            if (!AtomicFile::MoveAside(file, aside, error)) {
                Log::Error("Settings file not saved: " + file.string() + " cannot be read and " +
                           error);
                return false;
            }
            Log::Error(file.string() + " could not be read (" + reason + "); " +
                       AtomicFile::Describe(aside) + ", a new one is written");
        }
    }
    const auto write = [this](json& into) {
        UserSettings copy = *this;
        ForEachSection(copy, [&](const char* name, auto& section) {
            json& out = into[name];
            if (!out.is_object()) {
                out = json::object();
            }
            SectionWriter writer(out);
            section.Visit(writer);
        });
    };
    write(root);
    std::string text = root.dump(2) + "\n";
    if (text.size() > kMaxSavedBytes) {
        root = json::object();
        write(root);
        text = root.dump(2) + "\n";
        Log::Error(
            file.string() + ": what the game does not know would make the file larger than " +
            std::to_string(kMaxSavedBytes / 1024) + " KiB; only the game's settings are kept");
    }
    std::string error;
    if (!AtomicFile::Write(file, text, error)) {
        Log::Error("Settings file not saved: " + error);
        return false;
    }
    return true;
}

const GameSetting* UserSettings::FindGame(std::string_view section, std::string_view key) const {
    for (const GameSettingsSection& s : gameSections) {
        if (s.name == section) {
            if (const GameSetting* setting = s.Find(key)) {
                return setting;
            }
        }
    }
    return nullptr;
}

}  // namespace engine
