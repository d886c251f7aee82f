/*
 * Does all its work on entry: halts and disables the agent, triggers a random death animation,
 * then lets the controller carry out the death.
 */
#include "enemies/AiActionDeath.h"

#include <array>
#include <string_view>

#include "enemies/AiController.h"
#include "platform/core/Engine.h"

namespace {
constexpr std::array<std::string_view, 3> kDeathTriggers = {"Death0", "Death1", "Death2"};
}

void AiActionDeath::OnCreate() {
    FindNavAgent();
}

void AiActionDeath::OnEnter() {
    AiActionBase::OnEnter();
    StopAgent();
    if (navAgent) {
        navAgent->SetEnabled(false);
    }
    // Indexing relies on Range excluding its upper bound 3, so pick is 0, 1 or 2.
    const int pick = engine().random().Range(0, static_cast<int>(kDeathTriggers.size()));
    SetTrigger(kDeathTriggers[static_cast<std::size_t>(pick)]);
    if (aiController) {
        aiController->OnDeath();
    }
}
