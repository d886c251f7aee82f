#pragma once
// The player-facing texts of the current language: one flat table of key -> text per
// language (config/text/<code>.json in the assets), English unless the player's settings or
// the system's LANG name another language the game has. A label with a textKey shows its
// table's text, and follows a change of language at once.

#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Engine.h"

namespace engine {

class Label;

class Texts : public EngineExtension {
  public:
    explicit Texts(Engine& engine) : owner(engine) {}

    static Texts& Of(Engine& engine) { return engine.Extension<Texts>(); }

    // The languages the game has tables for; the first is the default.
    static constexpr std::array<const char*, 2> kLanguages = {"en", "zh"};
    // The setting that follows the system's language.
    static constexpr const char* kSystem = "auto";
    // The settings file's choices for the language: kSystem, then kLanguages.
    static constexpr std::array<std::string_view, kLanguages.size() + 1> kLanguageChoices = [] {
        std::array<std::string_view, kLanguages.size() + 1> choices{kSystem};
        for (std::size_t i = 0; i < kLanguages.size(); ++i) {
            choices[i + 1] = kLanguages[i];
        }
        return choices;
    }();
    // The language a locale name names ("zh_CN.UTF-8" -> "zh"); "" when it names none the
    // game has (or is empty, "C" or "POSIX").
    static std::string FromLocale(std::string_view locale);
    // The table's asset path: "config/text/en".
    static std::string TablePath(std::string_view language);

    // The language "auto" stands for (the application sets it from LANG); "en" by default.
    void SetSystemLanguage(std::string_view language);
    // `setting` is a code of kLanguages or kSystem; anything else is the default. The table
    // is read when a text is first asked for.
    void Use(std::string_view setting);
    const std::string& Language() const { return language; }
    // Bumped on every change of table, so keyed labels know to fetch their text again.
    int Revision() const { return revision; }

    // The text for `key`; the key itself (with one error line per missing key) when the
    // table has none.
    const std::string& Get(std::string_view key);
    // The text for `key`, or nullptr (silently) when the table has none.
    const std::string* Find(std::string_view key);
    // Get(key) with "{0}" replaced by `value` in decimal.
    std::string Format(std::string_view key, long long value);
    // The same into `out`, keeping its room (a label's text changed every frame).
    void FormatInto(std::string& out, std::string_view key, long long value);
    // Get(key) with "{0}" replaced by `value`.
    std::string Format(std::string_view key, std::string_view value);
    // Get(key) with "{0}", "{1}" ... replaced by `values` in order.
    std::string Format(std::string_view key, std::initializer_list<std::string_view> values);
    // The keys and texts of the current table, in key order.
    const std::map<std::string, std::string, std::less<>>& Table();

    // Reads a table file's keys and texts; false with `error` set when it is not a flat JSON
    // object of strings.
    static bool Parse(std::string_view json, std::map<std::string, std::string, std::less<>>& out,
                      std::string& error);

  private:
    void LoadTable();

    Engine& owner;
    std::string systemLanguage = kLanguages[0];
    std::string language = kLanguages[0];
    std::map<std::string, std::string, std::less<>> table;
    std::map<std::string, std::string, std::less<>> missing;  // keys asked for and not found
    bool loaded = false;
    int revision = 0;
};

}  // namespace engine
