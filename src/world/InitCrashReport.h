#pragma once
// Carries a crash test for checking that the crash-report client captures errors; nothing
// calls it and the component does nothing else.

#include "platform/core/Component.h"

class InitCrashReport : public engine::Behaviour {
    NF_COMPONENT(InitCrashReport)

    // Raises the error a null reference would (as an exception, not a real bad access).
    void CrashTest();
};
