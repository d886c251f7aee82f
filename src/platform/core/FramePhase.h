#pragma once

namespace engine {

// Where a module's per-frame work runs inside Engine::Step, in this order.
enum class FramePhase {
    Input,      // before anything else: devices, scripted input
    FixedStep,  // once per fixed step (0.02 s of scaled time): physics and contacts
    Settle,     // after every behaviour's OnFrame: what they queued (character moves)
    Animate,    // then: animators and their state behaviours
    Tween,      // delayed calls and tweens
    Render,     // after late frame and deferred destruction: drawing, UI, audio listener
};

}  // namespace engine
