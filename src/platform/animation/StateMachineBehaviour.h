#pragma once
// Game code attached to an animator state: the animator calls OnStateEnter on the frame it
// enters the state, OnStateUpdate on every later frame while it stays, and OnStateExit on
// the frame it leaves (before the next state's enter). Each Animator owns its own instances,
// made from the controller's, with the fields the controller file sets through Reflect.
// A subclass declares NF_STATE_BEHAVIOUR(Type) and is registered by that name in the
// engine's StateBehaviourRegistry.

#include <string_view>

#include "platform/core/Reflection.h"

namespace engine {

class Animator;
struct AnimatorStateInfo;

#define NF_STATE_BEHAVIOUR(Type)                         \
  public:                                                \
    static constexpr std::string_view StaticTypeName() { \
        return #Type;                                    \
    }                                                    \
    std::string_view TypeName() const override {         \
        return StaticTypeName();                         \
    }                                                    \
                                                         \
  private:

class StateMachineBehaviour {
  public:
    StateMachineBehaviour() = default;
    virtual ~StateMachineBehaviour() = default;
    StateMachineBehaviour(const StateMachineBehaviour&) = delete;
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = delete;

    virtual std::string_view TypeName() const = 0;
    // Lists the fields a controller file may set; subclasses call their base's Reflect first.
    virtual void Reflect(FieldVisitor& visitor) { (void)visitor; }

    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo,
                              int layerIndex);
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                               int layerIndex);
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo,
                             int layerIndex);
};

}  // namespace engine
