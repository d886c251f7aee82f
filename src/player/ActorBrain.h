#pragma once
// The player's brain: listens to the input component, turns the movement stick into a
// camera-relative move direction on the blackboard, and fires while "X" is held.

#include <string>

#include "platform/render/Camera.h"
#include "player/Brain.h"
#include "world/GameEnums.h"

class Character;
class InputComponent;

namespace Quorvel {

class ActorBrain : public Brain {
    NF_COMPONENT(ActorBrain)
  public:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    // Unit-length horizontal direction, or zero: the stick's direction relative to the camera.
    engine::Vec3 CalculateMoveDir(engine::Vec2 dir, input_action_state inputState) const;

  private:
    void OnInputEvent(const std::string& action, input_action_state actionState);
    void OnDirectionEvent(engine::Vec2 dir, engine::Vec2 dirRaw, input_action_state inputState);

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<InputComponent> inputComponent;
    engine::Ref<Character> actor;
};

}  // namespace Quorvel
