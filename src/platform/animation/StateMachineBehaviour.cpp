/*
 * Gives the state callbacks empty default bodies, so a subclass overrides just the ones it needs
 * and has no base work to call. The void casts keep unused-parameter warnings quiet.
 */
#include "platform/animation/StateMachineBehaviour.h"

namespace engine {

void StateMachineBehaviour::OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo,
                                         int layerIndex) {
    (void)animator;
    (void)stateInfo;
    (void)layerIndex;
}

void StateMachineBehaviour::OnStateUpdate(Animator& animator, const AnimatorStateInfo& stateInfo,
                                          int layerIndex) {
    (void)animator;
    (void)stateInfo;
    (void)layerIndex;
}

void StateMachineBehaviour::OnStateExit(Animator& animator, const AnimatorStateInfo& stateInfo,
                                        int layerIndex) {
    (void)animator;
    (void)stateInfo;
    (void)layerIndex;
}

}  // namespace engine
