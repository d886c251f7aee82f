/*
 * Looks up texts by key in the table of the chosen language. Use only picks the language and marks
 * the table unread; the next lookup goes through Table, which loads it. Get backs the Format
 * methods and falls back to the key, while Find reports a miss as null.
 */
#include "platform/ui/Texts.h"

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"

namespace engine {

std::string Texts::FromLocale(std::string_view locale) {
    // "zh_CN.UTF-8", "zh-TW", "en_GB@euro": the language is what comes before the region.
    const std::size_t end = locale.find_first_of("_-.@");
    const std::string_view code = locale.substr(0, end);
    for (const char* known : kLanguages) {
        if (code == known) {
            return known;
        }
    }
    return {};
}

std::string Texts::TablePath(std::string_view language) {
    return "config/text/" + std::string(language);
}

void Texts::SetSystemLanguage(std::string_view value) {
    const std::string known = FromLocale(value);
    // Only stored here; it takes effect at the next Use with kSystem.
    systemLanguage = known.empty() ? kLanguages[0] : known;
}

void Texts::Use(std::string_view setting) {
    std::string chosen = setting == kSystem ? systemLanguage : FromLocale(setting);
    if (chosen.empty()) {
        chosen = kLanguages[0];
    }
    // The same language keeps its table and revision, so nothing is read or fetched again.
    if (chosen == language) {
        return;
    }
    // Loaded when first asked for, so a run that shows no text reads no table.
    language = chosen;
    loaded = false;
    ++revision;
}

void Texts::LoadTable() {
    // Set before reading, so a failed load is not tried again at every lookup.
    loaded = true;
    table.clear();
    // Clearing both maps ends the references Get and Find gave out, and lets a key missing from
    // the new table be reported once more.
    missing.clear();
    const std::string path = TablePath(language);
    const std::optional<std::string> text = owner.resources().LoadText(path, {".json"});
    if (!text) {
        Log::Error("Texts: " + path + ".json is missing; the texts show their keys");
        return;
    }
    std::string error;
    if (!Parse(*text, table, error)) {
        Log::Error("Texts: " + path + ".json: " + error + "; the texts show their keys");
        // Parse may have stored some entries before it failed; a half-read table is not kept.
        table.clear();
    }
}

const std::map<std::string, std::string, std::less<>>& Texts::Table() {
    if (!loaded) {
        LoadTable();
    }
    return table;
}

const std::string& Texts::Get(std::string_view key) {
    const auto& texts = Table();
    if (const auto it = texts.find(key); it != texts.end()) {
        return it->second;
    }
    if (const auto it = missing.find(key); it != missing.end()) {
        return it->second;
    }
    Log::Error("Texts: no text \"" + std::string(key) + "\" in " + TablePath(language) + ".json");
    // The key is stored as its own text, so the reference outlives this call and the next miss is
    // answered above without a log line. Later inserts do not move map entries.
    return missing.emplace(std::string(key), std::string(key)).first->second;
}

const std::string* Texts::Find(std::string_view key) {
    const auto& texts = Table();
    const auto it = texts.find(key);
    return it != texts.end() ? &it->second : nullptr;
}

std::string Texts::Format(std::string_view key, long long value) {
    return Format(key, std::string_view(std::to_string(value)));
}

void Texts::FormatInto(std::string& out, std::string_view key, long long value) {
    // Room for any long long, which needs at most 20 characters with its sign, so to_chars cannot
    // run out.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::string& text = Get(key);
    out.assign(text);
    if (const std::size_t at = out.find("{0}"); at != std::string::npos) {
        out.replace(at, 3, digits, static_cast<std::size_t>(end - digits));
    }
}

std::string Texts::Format(std::string_view key, std::string_view value) {
    // The braces choose the list overload; a bare value would call this method again.
    return Format(key, {value});
}

std::string Texts::Format(std::string_view key, std::initializer_list<std::string_view> values) {
    std::string text = Get(key);
    int index = 0;
    for (std::string_view value : values) {
        // Each value uses up an index even when its mark is absent. "{0} of {1}" with 3 and 10
        // becomes "3 of {1}", then "3 of 10". Only the first occurrence of a mark is replaced.
        const std::string mark = "{" + std::to_string(index++) + "}";
        if (const std::size_t at = text.find(mark); at != std::string::npos) {
            text.replace(at, mark.size(), value);
        }
    }
    return text;
}

bool Texts::Parse(std::string_view json, std::map<std::string, std::string, std::less<>>& out,
                  std::string& error) {
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("not JSON (") + e.what() + ")";
        return false;
    }
    if (!parsed.is_object()) {
        error = "not a JSON object";
        return false;
    }
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        // One entry that is not a string fails the whole table, but entries already copied stay in
        // `out` for the caller to drop.
        if (!it->is_string()) {
            error = "\"" + it.key() + "\" is not a text";
            return false;
        }
        out[it.key()] = it->get<std::string>();
    }
    return true;
}

}  // namespace engine
