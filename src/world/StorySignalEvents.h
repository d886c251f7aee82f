#pragma once
// The story scene's handlers for its timeline's signals: the captions give way to the first
// shot, the soldier's pistol flashes, and the game scene opens. A player who has seen the
// story to its end once (kept in the data folder's story.json) may skip it: a tap (a press,
// click or key) shows the skip hint, a second tap seeks the timeline to its end, so its last
// signal still opens the game, once. The first time through nothing skips it.

#include <filesystem>

#include "platform/core/Component.h"
#include "platform/core/NamedHandlers.h"
#include "platform/render/ParticleBurst.h"
#include "platform/timeline/TimelinePlayer.h"

class StorySignalEvents : public engine::Behaviour, public engine::NamedHandlerProvider {
    NF_COMPONENT(StorySignalEvents)
  public:
    engine::Ref<engine::GameObject> timelineCaptions;
    engine::Ref<engine::GameObject> timelineShoot1;
    engine::Ref<engine::ParticleBurst> muzzleFlash;
    engine::Ref<engine::TimelinePlayer> director;  // the story's timeline
    engine::Ref<engine::GameObject> skipHint;      // "TAP AGAIN TO SKIP"; inactive until a tap

    void Reflect(engine::FieldVisitor& v) override;
    void DeclareHandlers(engine::NamedHandlerTable& table) override;
    void OnStart() override;
    void OnFrame() override;

    // Deactivates timelineCaptions, then activates timelineShoot1.
    void OnStoryCaptionsEnd();
    // Plays the muzzle flash once.
    void OnSoldierPistolMuzzleFlash();
    // Notes the story as seen, then loads "GameScene".
    void OnEnterGameScene();

    // Whether the story has been seen to its end (story.json holds "seen": 1); a missing or
    // broken file is not seen.
    static bool Seen(const std::filesystem::path& file);
    // Writes the record; false (with one error line) when it cannot be written.
    static bool MarkSeen(const std::filesystem::path& file);
    // story.json in the data folder.
    static std::filesystem::path DefaultFile();

    static constexpr const char* kFileName = "story.json";

  private:
    bool Tapped();

    bool seen = false;
    bool hinted = false;
    bool skipped = false;
    bool wasHeld = false;  // a key or button was down last frame
};
