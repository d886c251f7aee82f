/*
 * Ties the story scene's timeline to its objects and lets a returning player jump ahead. Signals
 * reach the handlers under the names given in DeclareHandlers, while OnFrame watches the input and
 * seeks the timeline on the second tap. OnStart has to run first: it loads the record that allows
 * skipping and takes the first input sample. Watched through or skipped, the story leaves by
 * OnEnterGameScene, which writes the record.
 */
#include "world/StorySignalEvents.h"

#include "platform/app/DataFolder.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/NumberRecordFile.h"
#include "platform/input/Input.h"

void StorySignalEvents::Reflect(engine::FieldVisitor& v) {
    v("timelineCaptions", timelineCaptions);
    v("timelineShoot1", timelineShoot1);
    v("muzzleFlash", muzzleFlash);
    v("director", director);
    v("skipHint", skipHint);
}

void StorySignalEvents::DeclareHandlers(engine::NamedHandlerTable& table) {
    table.Add("OnStoryCaptionsEnd", this, &StorySignalEvents::OnStoryCaptionsEnd);
    table.Add("OnSoldierPistolMuzzleFlash", this, &StorySignalEvents::OnSoldierPistolMuzzleFlash);
    table.Add("OnEnterGameScene", this, &StorySignalEvents::OnEnterGameScene);
}

void StorySignalEvents::OnStart() {
    seen = Seen(DefaultFile());
    if (skipHint) {
        skipHint->SetActive(false);
    }
    // A key still held from the start screen is not a tap.
    wasHeld = engine::Input::Of(engine()).AnyKey();
}

// Call this once a frame: it compares the held keys with the previous call's and then overwrites
// that sample, so a second call in the same frame would miss a key press.
bool StorySignalEvents::Tapped() {
    const engine::Input& input = engine::Input::Of(engine());
    const bool held = input.AnyKey();
    bool tapped = held && !wasHeld;
    wasHeld = held;
    for (const engine::Pointer& pointer : input.pointers()) {
        tapped = tapped || pointer.phase == engine::PointerPhase::Began;
    }
    return tapped;
}

void StorySignalEvents::OnFrame() {
    // Tapped() stands first so that wasHeld stays current even while skipping is not allowed.
    if (!Tapped() || !seen || skipped) {
        return;
    }
    if (!hinted) {
        hinted = true;
        if (skipHint) {
            skipHint->SetActive(true);
        }
        return;
    }
    engine::TimelinePlayer* timeline = director.Get();
    // Without a timeline, skipped stays false and a later tap tries again.
    if (timeline == nullptr) {
        return;
    }
    // At its end the timeline raises its last signal (the game scene) as it plays on.
    skipped = true;
    timeline->SetTime(timeline->duration());
    if (skipHint) {
        skipHint->SetActive(false);
    }
}

void StorySignalEvents::OnStoryCaptionsEnd() {
    if (engine::GameObject* captions = timelineCaptions.Get()) {
        captions->SetActive(false);
    }
    if (engine::GameObject* shot = timelineShoot1.Get()) {
        shot->SetActive(true);
    }
}

void StorySignalEvents::OnSoldierPistolMuzzleFlash() {
    if (engine::ParticleBurst* flash = muzzleFlash.Get()) {
        flash->Play();
    }
}

void StorySignalEvents::OnEnterGameScene() {
    // A failed write leaves seen false, but the game scene loads all the same.
    if (!seen) {
        seen = MarkSeen(DefaultFile());
    }
    engine().LoadScene("GameScene");
}

bool StorySignalEvents::Seen(const std::filesystem::path& file) {
    using engine::NumberRecordFile;
    const NumberRecordFile::Result result = NumberRecordFile::Read(file);
    if (result.status == NumberRecordFile::Status::Missing) {
        return false;
    }
    if (result.status == NumberRecordFile::Status::Read) {
        for (const auto& [key, value] : result.values) {
            if (key == "seen") {
                // A value other than 1 means not seen, and logs nothing.
                return value == 1;
            }
        }
    }
    // An empty reason here means the file was read but has no "seen" key.
    engine::Log::Error(
        "Story file " + file.string() + ": " +
        (result.reason.empty() ? std::string("\"seen\" is missing") : result.reason) +
        "; the story plays through");
    return false;
}

bool StorySignalEvents::MarkSeen(const std::filesystem::path& file) {
    std::string error;
    if (!engine::NumberRecordFile::Write(file, {{"seen", 1}}, error)) {
        engine::Log::Error("Story: " + error);
        return false;
    }
    return true;
}

std::filesystem::path StorySignalEvents::DefaultFile() {
    return engine::DataFolder::PersistentDataPath() / kFileName;
}
