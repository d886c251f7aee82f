#pragma once
// Level of detail of the zombie flood: which zombies the player can see or reach this frame.
// A zombie is detailed while it is on screen (a sphere around it meets the main camera's
// view on the reference screen, whatever the window's size and shape) or near the player (within
// its sense radius plus kNearMargin on the ground); a detailed zombie thinks and animates every
// frame exactly as designed. Any other zombie thinks and animates every kFarInterval-th frame with
// the scaled time gathered meanwhile, so its timers still count full time. Without a main camera
// every zombie is detailed. Per engine; the camera's view and the player are looked up once a
// frame.

#include <cstdint>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

class ZombieDetail : public engine::EngineExtension {
  public:
    static constexpr int kFarInterval = 8;      // frames between steps of a far zombie
    static constexpr float kNearMargin = 2.0f;  // metres beyond the sense radius
    static constexpr float kViewRadius = 2.0f;  // metres around the zombie's middle

    explicit ZombieDetail(engine::Engine& engine);

    static ZombieDetail& Of(engine::Engine& engine) { return engine.Extension<ZombieDetail>(); }

    // The first active object tagged "Player" (as Scene::FindWithTag), looked up once a frame
    // and checked on each call; nullptr when there is none.
    engine::Transform* Player();
    // A sphere of kViewRadius around `middle` meets the main camera's view; true without
    // a main camera.
    bool OnScreen(engine::Vec3 middle);

  private:
    void Refresh();

    engine::Engine& owner;
    int frame = -1;  // the frame the view and player were looked up in
    engine::Ref<engine::GameObject> player;
    bool hasCamera = false;
    engine::Vec4 planes[6];  // inward normals (xyz, normalised) and offsets (w)
};
