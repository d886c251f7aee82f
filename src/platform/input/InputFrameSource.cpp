#include "platform/input/InputFrameSource.h"

#include <algorithm>
#include <exception>

#include "platform/core/Log.h"
#include "platform/input/InputRecording.h"
#include "platform/input/InputScript.h"

namespace engine {
namespace {

// A scripted stick's direction or holding flag, for one of the two sticks.
bool IsStickEvent(const InputEvent& e) {
    return (e.type == InputEventType::StickDirection || e.type == InputEventType::StickHeld) &&
           e.code >= 0 && e.code <= 1;
}

}  // namespace

InputFrameSource::InputFrameSource() = default;
InputFrameSource::~InputFrameSource() = default;

bool InputFrameSource::Queue(const InputEvent& event) {
    if (replay != nullptr) {
        return false;
    }
    queue.push_back(event);
    return true;
}

void InputFrameSource::Take(int frame, float dt, std::vector<InputEvent>& events) {
    // The events go into a list kept beside the queue so that neither loses its room: the
    // queue takes the last frame's emptied list in the swap.
    events.clear();
    if (replay != nullptr) {
        // Positions are reference points, so they land alike on a screen of any size.
        if (replay->cursor < replay->frames.size()) {
            events = replay->frames[replay->cursor].events;
            ++replay->cursor;
        }
    } else {
        events.swap(queue);
        if (script != nullptr) {
            const auto fed = static_cast<std::ptrdiff_t>(events.size());
            script->Collect(frame, events);
            for (auto e = events.begin() + fed; e != events.end(); ++e) {
                if (IsStickEvent(*e)) {
                    scriptOwns[static_cast<std::size_t>(e->code)] = true;
                }
            }
            const auto kept =
                std::remove_if(events.begin(), events.begin() + fed, [this](const InputEvent& e) {
                    return IsStickEvent(e) && scriptOwns[static_cast<std::size_t>(e.code)];
                });
            events.erase(kept, events.begin() + fed);
        }
    }
    if (recorder != nullptr) {
        recorder->frames.push_back({dt, events});
    }
}

void InputFrameSource::SetScript(std::unique_ptr<InputScript> value) {
    script = std::move(value);
    scriptOwns[0] = scriptOwns[1] = false;
}

void InputFrameSource::StartRecording(std::unique_ptr<InputRecording> header) {
    recorder = std::move(header);
    recorder->frames.clear();
}

bool InputFrameSource::SaveRecording(const std::string& path) {
    if (recorder == nullptr) {
        return false;
    }
    try {
        recorder->Save(path);
        return true;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return false;
    }
}

void InputFrameSource::StartReplay(std::unique_ptr<InputRecording> recording) {
    replay = std::move(recording);
    replay->cursor = 0;
    queue.clear();
}

std::optional<float> InputFrameSource::ReplayDelta() const {
    if (replay == nullptr || replay->cursor >= replay->frames.size()) {
        return std::nullopt;
    }
    return replay->frames[replay->cursor].dt;
}

bool InputFrameSource::ReplayFinished() const {
    return replay != nullptr && replay->cursor >= replay->frames.size();
}

}  // namespace engine
