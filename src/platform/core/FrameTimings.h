#pragma once
// Wall-clock seconds each part of one Engine::Step took, in frame order: the hook phases plus
// the behaviour steps and destruction between them. For the editor's frame graph and
// benchmarks; game code never reads it and tests never compare it.

namespace engine {

struct FrameTimings {
    enum Section {
        Input,        // FramePhase::Input hooks
        FixedStep,    // every fixed step of the frame
        Behaviour,    // pending OnStarts and OnFrame
        Animate,      // FramePhase::Animate hooks
        Tween,        // FramePhase::Tween hooks
        LateFrame,    // OnLateFrame
        Destruction,  // timed and deferred destruction
        Render,       // FramePhase::Render hooks (drawing, UI, audio listener)
        kSectionCount
    };
    float seconds[kSectionCount] = {};

    float Total() const {
        float total = 0.0f;
        for (float s : seconds) {
            total += s;
        }
        return total;
    }
    static const char* Name(int section) {
        static const char* const kNames[kSectionCount] = {"Input",       "Fixed step", "Behaviour",
                                                          "Animate",     "Tween",      "Late frame",
                                                          "Destruction", "Render"};
        return section >= 0 && section < kSectionCount ? kNames[section] : "";
    }
};

}  // namespace engine
