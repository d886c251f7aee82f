#pragma once
// The in-game editor of a windowed run, toggled with F1: a Dear ImGui overlay with the
// scene's hierarchy (active flags, selection), an inspector of the selected object's
// transform, components and reflected fields (edited live through FieldEditor), pause and
// single step of the game, and the last frames' timing per section of the frame. While open
// it shows gizmos with the physics and navigation outlines, and presses on its windows never
// reach the game's UI or sticks. The application creates it in windowed runs only (it needs
// the window, the renderer and its GL context); headless nothing of it exists.

#include <memory>

#include "platform/core/Engine.h"

namespace engine {

class EditorView : public EngineExtension {
  public:
    explicit EditorView(Engine& engine);
    ~EditorView() override;
    EditorView(const EditorView&) = delete;
    EditorView& operator=(const EditorView&) = delete;

    static EditorView* Find(Engine& engine) { return engine.FindExtension<EditorView>(); }

    // Opening turns gizmos on; closing puts them back as they were and resumes the game.
    void SetOpen(bool open);
    bool IsOpen() const;
    // Pauses the game through the window's "editor" pause reason (the run loop stops stepping
    // and keeps drawing); StepOnce lets exactly one frame run and pauses again.
    void SetPaused(bool paused);
    bool IsPaused() const;
    void StepOnce();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace engine
