/*
 * The component holds the agent's settings and its wanted destination, while the movement itself
 * is done by NavigationWorld, reached through NavigationWorldInternal. Enabling registers the
 * agent there and disabling removes it. The other calls check IsRunning first: a running agent's
 * request goes to the world, otherwise only local state or the transform changes. The flags
 * hasTarget, targetSent and arrived record how far the current destination has got.
 */
#include "platform/navigation/NavMeshAgent.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/NavigationWorldInternal.h"

namespace engine {

void NavMeshAgent::Reflect(FieldVisitor& v) {
    v("speed", speed, {.min = 0});
    v("angularSpeed", angularSpeed, {.min = 0});
    v("acceleration", acceleration, {.min = 0});
    v("stoppingDistance", stoppingDistance, {.min = 0});
    v("radius", radius, {.min = 0, .max = NavMeshBuildSettings::kMaxAgentRadius});
    v("height", height, {.min = 0, .max = NavMeshBuildSettings::kMaxAgentHeight});
    v("obstacleAvoidance", obstacleAvoidance);
    v("updateRotation", updateRotation);
}

// An empty string means no complaint. The comparisons are negated so that NaN is rejected along
// with zero and negative values; the range check on the enum catches numbers that match no level.
std::string NavMeshAgent::Validate() const {
    if (!(radius > 0.0f) || !(height > 0.0f)) {
        return "NavMeshAgent on \"" + gameObject().name +
               "\": radius and height must be greater than 0";
    }
    const int avoidance = static_cast<int>(obstacleAvoidance);
    if (avoidance < 0 || avoidance > 4) {
        return "NavMeshAgent on \"" + gameObject().name +
               "\": obstacleAvoidance must be 0 (none) to 4 (high)";
    }
    return {};
}

void NavMeshAgent::OnEnable() {
    NavigationWorldInternal::AddAgent(NavigationWorld::Of(engine()), *this);
}

void NavMeshAgent::OnDisable() {
    // The world may already be gone during shutdown, in which case there is nothing to leave.
    if (NavigationWorld* world = engine().FindExtension<NavigationWorld>()) {
        NavigationWorldInternal::RemoveAgent(*world, *this);
    }
}

// True means the destination was accepted, not that a path to it exists or has been walked. On
// false the previous destination and its flags are unchanged.
bool NavMeshAgent::SetDestination(Vec3 point) {
    if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(point.z)) {
        Log::Error("NavMeshAgent on \"" + gameObject().name + "\": destination (" +
                   std::to_string(point.x) + ", " + std::to_string(point.y) + ", " +
                   std::to_string(point.z) + ") is not a finite point; the old path is kept");
        return false;
    }
    // SendDestination receives the agent itself, so the new target has to be in place before the
    // call; these copies allow a refusal to be undone.
    const Vec3 oldTarget = target;
    const bool oldHas = hasTarget;
    const bool oldSent = targetSent;
    const bool oldArrived = arrived;
    target = point;
    hasTarget = true;
    arrived = false;
    // Without a running agent the point is only stored, and targetSent stays false to show that
    // the world has not been told.
    if (!IsRunning()) {
        targetSent = false;
        return true;
    }
    // The world is told while the crowd may still go to the old destination, so that one
    // near it only moves the end of the path.
    if (NavigationWorldInternal::SendDestination(NavigationWorld::Of(engine()), *this)) {
        return true;
    }
    target = oldTarget;
    hasTarget = oldHas;
    targetSent = oldSent;
    arrived = oldArrived;
    return false;
}

// Also 0 when the agent is not running, so 0 alone does not prove arrival.
float NavMeshAgent::remainingDistance() const {
    if (!IsRunning()) {
        return 0.0f;
    }
    NavigationWorld* world = engine().FindExtension<NavigationWorld>();
    return world != nullptr ? NavigationWorldInternal::RemainingDistance(*world, *this) : 0.0f;
}

Vec3 NavMeshAgent::velocity() const {
    if (!IsRunning()) {
        return Vec3(0.0f);
    }
    NavigationWorld* world = engine().FindExtension<NavigationWorld>();
    return world != nullptr ? NavigationWorldInternal::AgentVelocity(*world, *this) : Vec3(0.0f);
}

// When the agent is not running the transform is still moved, although the result is false;
// otherwise the world decides and its answer is returned.
bool NavMeshAgent::Warp(Vec3 position) {
    if (!IsRunning()) {
        transform().SetPosition(position);
        return false;
    }
    return NavigationWorldInternal::WarpAgent(NavigationWorld::Of(engine()), *this, position);
}

// Forgets the destination even when the agent is not running, so one stored earlier no longer
// counts. The target point keeps its old value and means nothing while hasTarget is false.
void NavMeshAgent::ResetPath() {
    hasTarget = false;
    arrived = false;
    if (IsRunning()) {
        NavigationWorldInternal::StopAgent(NavigationWorld::Of(engine()), *this);
    }
}

}  // namespace engine
