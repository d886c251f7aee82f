#pragma once
// What decides whether a zombie that has not sensed the soldier for a while heads for him: the
// night above the zombies (the wave manager) implements it and hands itself to the engine's
// ZombieRoster while it runs, so the zombies ask without knowing who answers.

class StragglerCaller {
  public:
    // Whether a zombie unsensed for `unsensedSeconds` (already `heading` in or not) heads in
    // now; a call that says yes to a zombie not yet heading may take one of a few slots.
    virtual bool CallsStraggler(float unsensedSeconds, bool heading) = 0;

  protected:
    ~StragglerCaller() = default;
};
