#include "platform/navigation/NavigationWorld.h"
#include "platform/navigation/NavigationWorldInternal.h"

// Sections, in order: the state (Impl: mesh, query, crowd, agents and their slots); building
// the mesh and the crowd (Build, CreateCrowd, EnsureMesh); agents joining and leaving the crowd
// (Attach, Detach, Unlist); the crowd agent's reset, the flow field and parking (ResetOnMesh,
// LeaveFlow, ChooseFlow, ChoosePark, FillNeighbours; the steering itself is FlowSteering's);
// destinations and warps (SnapTarget, AdjustTarget, Send, FinishAdjust, Teleport, SyncParams,
// Followed); placing objects (Place, the prefetches); the frame's update (Update); the public
// calls, which forward to Impl; remaining distance along the corridor; debug drawing, which
// NavigationDebugDraw does.

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/core/Room.h"
#include "platform/navigation/FlowSteering.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationDebugDraw.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldInternal.h"

namespace engine {
namespace {

constexpr int kMinCapacity = 128;
const float kNearExtents[3] = {2.0f, 4.0f, 2.0f};
const float kWideExtents[3] = {20.0f, 20.0f, 20.0f};
const float kAnyExtents[3] = {1e4f, 1e4f, 1e4f};

// A walking agent's new destination within kAdjustRange of the old one moves the end of its
// path instead of planning a new one, when the mesh leads there within kAdjustMiss.
constexpr float kAdjustRange = 2.0f;
constexpr float kAdjustMiss = 0.05f;
// An object closer than this to where the navigation last put it has not been moved.
constexpr float kSamePlace = 1e-3f;

}  // namespace

struct NavigationWorld::Impl {
    explicit Impl(Engine& e) : engine(e) {
        filter.setIncludeFlags(0xffff);
        filter.setExcludeFlags(0);
    }
    ~Impl() { FreeMesh(); }

    Engine& engine;
    dtNavMesh* mesh = nullptr;
    dtNavMeshQuery* query = nullptr;
    dtCrowd* crowd = nullptr;
    // The crowd's agents, slot by slot: read through this instead of a call into the crowd
    // for each, several times per agent and update.
    dtCrowdAgent* crowdAgents = nullptr;
    int capacity = 0;
    float crowdRadius = 0.0f;
    dtQueryFilter filter;
    // The running agents: each joins in OnEnable and leaves in OnDisable, which always comes
    // before it is destroyed, so the list holds no stale entry.
    std::vector<NavMeshAgent*> agents;
    std::vector<NavMeshAgent*> byIndex;
    // What each crowd slot's agent does besides walking with the crowd. Agents on a flow
    // field and parked agents stay in the crowd (so the crowd's agents still see and avoid
    // them) in its invalid state, which the crowd skips when it plans and moves: the field
    // moves the first, their objects the second.
    struct Slot {
        bool flow = false;  // walks on the flow field to cell `goal`
        int goal = -1;
        // Parked: without a path to walk (none, arrived, or stopped and braked to a stand)
        // it costs the crowd nothing and follows its object wherever code moves it.
        bool parked = false;
        bool moved = false;  // parked and moved since: its path must start again from there
        // A walking agent's new destination near the old one, waiting for its path to be
        // planned before the path's end is moved there.
        bool adjust = false;
        dtPolyRef adjustRef = 0;
        float adjustPos[3] = {0.0f, 0.0f, 0.0f};
        // The radius the crowd has for the agent (its parameters are only ever set by us):
        // the separation hash reads it here, beside `parked`, instead of in another cache
        // line of the crowd's large agent record.
        float radius = 0.0f;
    };
    std::vector<Slot> slots;
    // The agents this update moves (on the mesh and not parked), in the order of the list of
    // agents, with what their step reads: gathered by the first pass over the agents, so the
    // step walks a packed list instead of every agent and its slot again.
    struct Moving {
        NavMeshAgent* agent = nullptr;
        dtCrowdAgent* crowdAgent = nullptr;
        Transform* transform = nullptr;
        const FlowFieldGrid::Field* field = nullptr;  // the field it walks on; none in the crowd
    };
    std::vector<Moving> moving;
    // The last destinations snapped to the mesh: a horde sends the same point every frame.
    struct Snapped {
        Vec3 from{0.0f};
        dtPolyRef ref = 0;
        float at[3] = {0.0f, 0.0f, 0.0f};
    };
    static constexpr std::size_t kSnapCache = 4;
    Snapped snapped[kSnapCache];
    std::size_t snappedNext = 0;
    FlowSteering flow;
    int flowAgents = 0;
    const Scene* builtFor = nullptr;
    bool buildRequested = false;
    int polygons = 0;
    int hookId = 0;
    // Each agent's path is straightened by a visibility test on one update in
    // kStraightenEvery, in turn, instead of on every update: the corners it steers to
    // change little from one frame to the next, and the test is a good part of the crowd's
    // cost in a horde.
    static constexpr std::size_t kStraightenEvery = 4;
    std::size_t updates = 0;

    void FreeMesh() {
        DetachAll();
        dtFreeCrowd(crowd);
        dtFreeNavMeshQuery(query);
        dtFreeNavMesh(mesh);
        crowd = nullptr;
        crowdAgents = nullptr;
        query = nullptr;
        mesh = nullptr;
        polygons = 0;
        flow.Clear();
        for (Snapped& entry : snapped) {
            entry.ref = 0;
        }
    }

    void DetachAll() {
        for (NavMeshAgent* a : byIndex) {
            if (a != nullptr) {
                a->crowdIndex = -1;
                a->targetSent = false;
            }
        }
        byIndex.assign(byIndex.size(), nullptr);
        slots.assign(slots.size(), Slot{});
        moving.clear();
    }

    bool Build() {
        builtFor = &engine.scene();
        buildRequested = false;
        NavMeshBuildSettings settings;
        std::uint32_t mask = Physics::kAllLayers;
        if (auto* surface = engine.scene().FindObjectOfType<NavMeshSurface>()) {
            settings = surface->settings;
            mask = surface->LayerBits();
        }
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        PhysicsWorldInternal::CollectStaticGeometry(PhysicsWorld::Of(engine), mask, vertices,
                                                    indices);
        std::string error;
        NavMeshBuilder::Result result;
        dtNavMesh* built = NavMeshBuilder::Build(vertices, indices, settings, error, result);
        FreeMesh();
        if (built == nullptr) {
            // A scene where nobody walks (a menu, the story) needs no mesh: only information.
            const std::string line =
                "Navigation mesh for scene " + engine.scene().name() + " not built: " + error;
            if (agents.empty()) {
                Log::Info(line);
            } else {
                Log::Error(line);
            }
            return false;
        }
        if (result.cellSize > settings.cellSize) {
            std::ostringstream raised;
            raised << "Navigation mesh for scene " << engine.scene().name()
                   << ": cellSize raised from " << settings.cellSize << " to " << result.cellSize
                   << " m to keep the voxel grid within " << NavMeshBuilder::kMaxColumns
                   << " columns and " << NavMeshBuilder::kMaxSpans << " spans";
            Log::Info(raised.str());
        }
        if (!result.edgesSplit) {
            Log::Info("Navigation mesh for scene " + engine.scene().name() +
                      ": outline edges kept whole (an outline over " +
                      std::to_string(NavMeshBuilder::kMaxContourVertices) + " vertices)");
        }
        if (!result.detailMesh) {
            Log::Info("Navigation mesh for scene " + engine.scene().name() +
                      ": no detail mesh, the polygons give the heights (over " +
                      std::to_string(static_cast<long long>(NavMeshBuilder::kMaxDetailCells)) +
                      " cells to read)");
        }
        mesh = built;
        polygons = result.polygonCount;
        query = dtAllocNavMeshQuery();
        query->init(mesh, 2048);
        flow.Build(*mesh, *query);
        CreateCrowd(std::max(kMinCapacity, static_cast<int>(agents.size()) * 2),
                    std::max(settings.agentRadius, 0.5f));
        // The build time stays out of the log: the log is traced, and a traced run must
        // repeat exactly from its seed and input.
        std::ostringstream line;
        line << "Navigation mesh built: " << polygons << " polygons";
        Log::Info(line.str());
        return true;
    }

    void CreateCrowd(int size, float radius) {
        DetachAll();
        dtFreeCrowd(crowd);
        capacity = size;
        crowdRadius = radius;
        crowd = dtAllocCrowd();
        crowd->init(capacity, crowdRadius, mesh);
        crowdAgents = crowd->getEditableAgent(0);
        // The crowd keeps its agents in one array (AgentAt relies on it).
        assert(crowd->getEditableAgent(capacity - 1) == crowdAgents + (capacity - 1));
        byIndex.assign(static_cast<std::size_t>(capacity), nullptr);
        slots.assign(static_cast<std::size_t>(capacity), Slot{});
        // Sampling presets, cheapest first (the editor's Low, Medium, Good, High).
        const unsigned char presets[4][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}, {7, 3, 3}};
        for (int i = 0; i < 4; ++i) {
            dtObstacleAvoidanceParams params;
            std::memcpy(&params, crowd->getObstacleAvoidanceParams(0), sizeof(params));
            params.velBias = 0.5f;
            params.adaptiveDivs = presets[i][0];
            params.adaptiveRings = presets[i][1];
            params.adaptiveDepth = presets[i][2];
            crowd->setObstacleAvoidanceParams(i, &params);
        }
    }

    void EnsureMesh() {
        if (builtFor != &engine.scene() || buildRequested) {
            Build();
        }
    }

    static dtCrowdAgentParams ParamsOf(const NavMeshAgent& a) {
        dtCrowdAgentParams p{};
        p.radius = a.radius;
        p.height = a.height;
        p.maxAcceleration = a.acceleration;
        p.maxSpeed = a.isStopped ? 0.0f : a.speed;
        // Neighbours and walls within three radii: enough to steer apart and to resolve
        // overlaps (they begin at two), and cheap in a horde, where the neighbour search
        // and avoidance grow with the area searched (six radii cost half as much again).
        p.collisionQueryRange = a.radius * 3.0f;
        p.pathOptimizationRange = a.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
        if (a.obstacleAvoidance != ObstacleAvoidance::None) {
            p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
            p.obstacleAvoidanceType =
                static_cast<unsigned char>(static_cast<int>(a.obstacleAvoidance) - 1);
        }
        return p;
    }

    bool Nearest(const float* pos, dtPolyRef& ref, float* nearest) const {
        for (const float* extents : {kNearExtents, kWideExtents, kAnyExtents}) {
            if (dtStatusSucceed(query->findNearestPoly(pos, extents, &filter, &ref, nearest)) &&
                ref != 0) {
                return true;
            }
        }
        return false;
    }

    bool Attach(NavMeshAgent& a) {
        const Vec3 p = a.transform().position();
        dtPolyRef ref = 0;
        float nearest[3];
        if (dtStatusFailed(query->findNearestPoly(&p.x, kNearExtents, &filter, &ref, nearest)) ||
            ref == 0) {
            return false;
        }
        if (a.radius > crowdRadius) {
            CreateCrowd(capacity, a.radius);
        }
        const dtCrowdAgentParams params = ParamsOf(a);
        int index = crowd->addAgent(nearest, &params);
        if (index < 0) {
            CreateCrowd(capacity * 2, crowdRadius);
            index = crowd->addAgent(nearest, &params);
            if (index < 0) {
                return false;
            }
        }
        byIndex[static_cast<std::size_t>(index)] = &a;
        slots[static_cast<std::size_t>(index)] = Slot{};
        slots[static_cast<std::size_t>(index)].radius = params.radius;
        a.crowdIndex = index;
        a.targetSent = false;
        Written(a, {nearest[0], nearest[1], nearest[2]});
        return true;
    }

    void Detach(NavMeshAgent& a) {
        if (a.crowdIndex >= 0 && crowd != nullptr) {
            crowd->removeAgent(a.crowdIndex);
            byIndex[static_cast<std::size_t>(a.crowdIndex)] = nullptr;
            slots[static_cast<std::size_t>(a.crowdIndex)] = Slot{};
        }
        a.crowdIndex = -1;
        a.targetSent = false;
    }

    // Takes entry i off the list of agents; the last takes its place.
    void Unlist(std::size_t i) {
        if (i + 1 != agents.size()) {
            agents[i] = agents.back();
            agents[i]->listIndex = static_cast<int>(i);
        }
        agents.pop_back();
    }

    dtCrowdAgent* AgentAt(int index) const { return crowdAgents + index; }

    Slot& SlotOf(const NavMeshAgent& a) { return slots[static_cast<std::size_t>(a.crowdIndex)]; }

    // Places the agent's object and remembers where, so that later writes by code are told
    // from ours.
    static void Written(NavMeshAgent& a, Vec3 position) {
        Transform& t = a.transform();
        t.SetPosition(position);
        a.writtenPosition = position;
        a.writtenRevision = t.revision();
    }

    // Puts the crowd agent back on the mesh at `nearest` (on polygon `ref`), walking, with
    // nothing left of its corridor, walls, neighbours or timers.
    static void ResetOnMesh(dtCrowdAgent& ag, dtPolyRef ref, const float* nearest) {
        ag.corridor.reset(ref, nearest);
        ag.boundary.reset();
        ag.partial = false;
        ag.topologyOptTime = 0.0f;
        ag.targetReplanTime = 0.0f;
        ag.nneis = 0;
        dtVcopy(ag.npos, nearest);
        ag.state = DT_CROWDAGENT_STATE_WALKING;
    }

    // Back from the field to the crowd where the agent stands, keeping its velocity.
    void LeaveFlow(NavMeshAgent& a) {
        SlotOf(a).flow = false;
        dtCrowdAgent* ag = AgentAt(a.crowdIndex);
        dtPolyRef ref = 0;
        float nearest[3];
        if (!Nearest(ag->npos, ref, nearest)) {
            return;
        }
        ResetOnMesh(*ag, ref, nearest);
        if (a.hasTarget && !a.arrived) {
            a.targetSent = false;  // its corridor starts here: plan again
            Send(a);
        }
    }

    // Whether the agent walks on a field this update (leaving or joining the crowd as needed):
    // the field it walks on, or nullptr.
    const FlowFieldGrid::Field* ChooseFlow(NavMeshAgent& a) {
        Slot& state = SlotOf(a);
        dtCrowdAgent* ag = AgentAt(a.crowdIndex);
        const FlowFieldGrid::Field* field = nullptr;
        int goal = -1;
        if (!flow.Empty() && a.hasTarget && a.targetSent && !a.arrived &&
            ag->targetState != DT_CROWDAGENT_TARGET_NONE) {
            field = flow.Choose(*ag, a.stoppingDistance, state.flow, goal);
        }
        if (field != nullptr) {
            state.flow = true;
            state.goal = goal;
            ag->state = DT_CROWDAGENT_STATE_INVALID;
            return field;
        }
        if (state.flow) {
            LeaveFlow(a);
        }
        return nullptr;
    }

    // Parks an agent that has nothing to walk to once it stands, and takes it back into the
    // crowd (from where its object now is) once it has.
    void ChoosePark(NavMeshAgent& a) {
        Slot& state = SlotOf(a);
        dtCrowdAgent* ag = AgentAt(a.crowdIndex);
        const bool idle = !a.hasTarget || a.arrived || a.isStopped;
        if (state.parked) {
            if (idle) {
                return;
            }
            state.parked = false;
            if (state.moved) {
                state.moved = false;
                Teleport(a, Vec3(ag->npos[0], ag->npos[1], ag->npos[2]));
            } else {
                ag->state = DT_CROWDAGENT_STATE_WALKING;
            }
            return;
        }
        if (!idle || dtVlenSqr(ag->vel) > 1e-6f) {
            return;
        }
        // A stopped agent that leaves the field keeps its destination but not its corridor
        // (the field walked it elsewhere): its path starts again when it goes on.
        state.moved = state.flow;
        state.flow = false;
        state.parked = true;
        if (state.adjust) {
            state.adjust = false;
            crowd->requestMoveTarget(a.crowdIndex, state.adjustRef, state.adjustPos);
        }
        ag->state = DT_CROWDAGENT_STATE_INVALID;
        ag->nneis = 0;
        dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
    }

    // The separation hash over the crowd's agents, read once, by slot.
    void FillNeighbours() {
        flow.ClearNeighbours(static_cast<std::size_t>(capacity));
        for (int i = 0; i < capacity; ++i) {
            if (byIndex[static_cast<std::size_t>(i)] == nullptr) {
                continue;
            }
            const float* p = AgentAt(i)->npos;
            const Slot& state = slots[static_cast<std::size_t>(i)];
            flow.AddNeighbour({p[0], p[2], p[1], state.radius, i, state.parked ? 1 : 0});
        }
        flow.SortNeighbours();
    }

    // The destination snapped to the mesh, from the last few asked for when it is one of
    // them (the mesh does not change under them).
    bool SnapTarget(Vec3 target, dtPolyRef& ref, float* nearest) {
        for (const Snapped& entry : snapped) {
            if (entry.ref != 0 && entry.from == target) {
                ref = entry.ref;
                dtVcopy(nearest, entry.at);
                return true;
            }
        }
        if (!Nearest(&target.x, ref, nearest)) {
            return false;
        }
        Snapped& entry = snapped[snappedNext];
        snappedNext = (snappedNext + 1) % kSnapCache;
        entry.from = target;
        entry.ref = ref;
        dtVcopy(entry.at, nearest);
        return true;
    }

    // Moves the end of a planned path to a nearby destination along the mesh instead of
    // planning again; false where the surface between them does not lead straight there.
    bool AdjustTarget(dtCrowdAgent& ag, dtPolyRef ref, const float* nearest) {
        if (ag.targetState != DT_CROWDAGENT_TARGET_VALID || ag.partial ||
            ag.corridor.getPathCount() == 0) {
            return false;
        }
        if (!ag.corridor.moveTargetPosition(nearest, query, &filter) ||
            dtVdistSqr(ag.corridor.getTarget(), nearest) > kAdjustMiss * kAdjustMiss ||
            ag.corridor.getLastPoly() != ref) {
            return false;
        }
        ag.targetRef = ref;
        dtVcopy(ag.targetPos, nearest);
        return true;
    }

    bool Send(NavMeshAgent& a) {
        if (crowd == nullptr || a.crowdIndex < 0) {
            return true;  // sent once the agent stands on a mesh
        }
        dtPolyRef ref = 0;
        float nearest[3];
        if (!SnapTarget(a.target, ref, nearest)) {
            return false;
        }
        dtCrowdAgent& ag = *AgentAt(a.crowdIndex);
        Slot& state = SlotOf(a);
        state.adjust = false;
        // A destination a walking agent already goes to (a horde re-sends the player's
        // position every frame): the end of its path follows it while it stays near the
        // old one, instead of planning again; a plan under way is kept and moved once done.
        // Agents outside the crowd's update plan nothing, so they just take the new one.
        const bool walking = ag.state == DT_CROWDAGENT_STATE_WALKING;
        const bool near = ag.targetRef != 0 &&
                          dtVdist2DSqr(ag.targetPos, nearest) < kAdjustRange * kAdjustRange &&
                          std::abs(ag.targetPos[1] - nearest[1]) < 1.0f;
        if (walking && a.targetSent && !a.arrived && near) {
            if (ag.targetRef == ref && dtVequal(ag.targetPos, nearest)) {
                return true;
            }
            if (AdjustTarget(ag, ref, nearest)) {
                return true;
            }
            if (ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
                state.adjust = true;
                state.adjustRef = ref;
                dtVcopy(state.adjustPos, nearest);
                return true;
            }
        }
        crowd->requestMoveTarget(a.crowdIndex, ref, nearest);
        a.targetSent = true;
        a.arrived = false;
        return true;
    }

    // A new destination that waited for its agent's path to be planned.
    void FinishAdjust(NavMeshAgent& a) {
        Slot& state = SlotOf(a);
        dtCrowdAgent& ag = *AgentAt(a.crowdIndex);
        if (!state.adjust || ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
            ag.targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH) {
            return;
        }
        state.adjust = false;
        if (ag.state == DT_CROWDAGENT_STATE_WALKING && a.hasTarget && a.targetSent && !a.arrived &&
            !AdjustTarget(ag, state.adjustRef, state.adjustPos)) {
            crowd->requestMoveTarget(a.crowdIndex, state.adjustRef, state.adjustPos);
        }
    }

    bool Teleport(NavMeshAgent& a, Vec3 position) {
        dtPolyRef ref = 0;
        float nearest[3];
        if (!Nearest(&position.x, ref, nearest)) {
            return false;
        }
        dtCrowdAgent* ag = AgentAt(a.crowdIndex);
        ResetOnMesh(*ag, ref, nearest);
        dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
        Slot& state = SlotOf(a);
        state.flow = false;
        state.adjust = false;
        if (state.parked) {
            state.parked = false;
            state.moved = false;
        }
        Written(a, {nearest[0], nearest[1], nearest[2]});
        if (a.hasTarget && !a.arrived) {
            a.targetSent = false;  // its path starts again from here
            Send(a);
        }
        return true;
    }

    void SyncParams(const NavMeshAgent& a, bool straighten) {
        dtCrowdAgentParams wanted = ParamsOf(a);
        if (straighten) {
            wanted.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
        }
        const dtCrowdAgentParams& now = AgentAt(a.crowdIndex)->params;
        if (wanted.maxSpeed != now.maxSpeed || wanted.maxAcceleration != now.maxAcceleration ||
            wanted.radius != now.radius || wanted.height != now.height ||
            wanted.updateFlags != now.updateFlags ||
            wanted.obstacleAvoidanceType != now.obstacleAvoidanceType) {
            crowd->updateAgentParameters(a.crowdIndex, &wanted);
            SlotOf(a).radius = wanted.radius;
        }
    }

    // The agent's object was changed by code since we last placed it. Turned only (a zombie
    // facing its target): nothing to do. Moved (a spawn, a character controller): a parked
    // agent just follows it; a walking one continues from there.
    void Followed(NavMeshAgent& a) {
        Transform& t = a.transform();
        const Vec3 p = t.position();
        if (SqrMagnitude(p - a.writtenPosition) <= kSamePlace * kSamePlace) {
            a.writtenRevision = t.revision();
            return;
        }
        Slot& state = SlotOf(a);
        if (state.parked) {
            dtVcopy(AgentAt(a.crowdIndex)->npos, &p.x);
            state.moved = true;
            a.writtenPosition = p;
            a.writtenRevision = t.revision();
            return;
        }
        Teleport(a, p);
    }

    // The object follows its crowd agent: placed where it stands, turned toward where it
    // goes at most its angular speed; an agent within its stopping distance has arrived.
    void Place(const Moving& m, float dt) {
        NavMeshAgent& a = *m.agent;
        const dtCrowdAgent* ag = m.crowdAgent;
        Transform& t = *m.transform;
        const Vec3 at(ag->npos[0], ag->npos[1], ag->npos[2]);
        const Vec3 flat(ag->vel[0], 0.0f, ag->vel[2]);
        if (a.updateRotation && SqrMagnitude(flat) > 1e-4f && dt > 0.0f) {
            const Quat current = t.rotation();
            const Quat wanted = LookRotation(flat);
            const float angle = Angle(current, wanted);
            const float step = a.angularSpeed * dt;
            t.SetPositionAndRotation(at,
                                     angle <= step ? wanted : Slerp(current, wanted, step / angle));
        } else {
            t.SetPosition(at);
        }
        a.writtenPosition = at;
        a.writtenRevision = t.revision();
        if (a.hasTarget && a.targetSent && !a.arrived && a.stoppingDistance > 0.0f &&
            Magnitude(Vec3(ag->npos[0], ag->npos[1], ag->npos[2]) -
                      Vec3(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2])) <=
                a.stoppingDistance) {
            crowd->resetMoveTarget(a.crowdIndex);
            a.arrived = true;
        }
    }

    // Cache hints for an agent a few places ahead in the list (the walk over the horde is
    // bound by fetching each agent's state, scattered over the heap and the crowd).
    static void Prefetch(const Moving& m) {
        // (The crowd agent's position to its velocity may straddle two cache lines, and so may
        // its destination: both ends are asked for.)
        PrefetchWhole(*m.agent);
        __builtin_prefetch(m.crowdAgent->npos, 1);
        __builtin_prefetch(m.crowdAgent->vel + 2, 1);
        __builtin_prefetch(m.crowdAgent->targetPos);
        __builtin_prefetch(m.crowdAgent->targetPos + 2);
        PrefetchWhole(*m.transform);
    }
    // Then, its position fetched, the field's and the grid's entries for its cell: the horde
    // is listed in no order of place, so these are scattered over the grid's arrays.
    void PrefetchCells(const Moving& m) const {
        if (m.field != nullptr) {
            flow.PrefetchCell(*m.field, *m.crowdAgent);
        }
    }
    // Every cache line of an object, its last byte's included (objects start anywhere in a
    // line).
    template <class T>
    static void PrefetchWhole(const T& object) {
        const auto* bytes = reinterpret_cast<const char*>(&object);
        for (std::size_t at = 0; at < sizeof(T); at += 64) {
            __builtin_prefetch(bytes + at, 1);
        }
        __builtin_prefetch(bytes + sizeof(T) - 1, 1);
    }
    // The same for the first pass, in two steps: the agent well ahead, then (its slot known)
    // what the pass reads of its crowd agent, slot and object.
    void PrefetchAgent(std::size_t i) const {
        if (i + kAgentAhead < agents.size()) {
            PrefetchWhole(*agents[i + kAgentAhead]);
        }
        if (i + kStateAhead >= agents.size()) {
            return;
        }
        const NavMeshAgent& a = *agents[i + kStateAhead];
        PrefetchWhole(a.transform());
        if (a.crowdIndex < 0 || a.crowdIndex >= capacity) {
            return;
        }
        const dtCrowdAgent* ag = crowdAgents + a.crowdIndex;
        __builtin_prefetch(&ag->state, 1);
        __builtin_prefetch(ag->npos);
        __builtin_prefetch(&ag->params);
        __builtin_prefetch(&ag->params.obstacleAvoidanceType);
        __builtin_prefetch(&ag->targetState);
        __builtin_prefetch(ag->targetPos + 2);
        __builtin_prefetch(&slots[static_cast<std::size_t>(a.crowdIndex)]);
    }
    static constexpr std::size_t kAgentAhead = 12;
    static constexpr std::size_t kStateAhead = 6;

    void Update(float dt) {
        EnsureMesh();
        if (crowd == nullptr) {
            return;
        }
        ++updates;
        flow.BeginUpdate(updates);
        moving.clear();
        MakeRoom(moving, agents.size());
        std::size_t k = 0;
        for (NavMeshAgent* agent : agents) {
            PrefetchAgent(k);
            NavMeshAgent& a = *agent;
            const bool straighten = (k++ + updates) % kStraightenEvery == 0;
            if (a.crowdIndex < 0) {
                if (!Attach(a)) {
                    continue;
                }
            } else if (a.transform().revision() != a.writtenRevision) {
                Followed(a);
            }
            // A parked agent's settings reach the crowd when it walks again.
            const bool wasParked = SlotOf(a).parked;
            if (!wasParked) {
                SyncParams(a, straighten);
            }
            if (a.hasTarget && !a.targetSent && !a.arrived) {
                Send(a);
            }
            FinishAdjust(a);
            ChoosePark(a);
            if (!SlotOf(a).parked) {
                if (wasParked) {
                    SyncParams(a, straighten);
                }
                const FlowFieldGrid::Field* field = ChooseFlow(a);
                moving.push_back({&a, AgentAt(a.crowdIndex), &a.transform(), field});
            }
        }
        if (dt > 0.0f) {
            crowd->update(dt, nullptr);
            FillNeighbours();
            flowAgents = 0;
        }
        // Each agent's step on the field reads the others only through the hash's copies, and
        // placing its object touches it alone, so one pass does both, agent by agent.
        constexpr std::size_t kAhead = 6;
        constexpr std::size_t kCellsAhead = 3;
        for (std::size_t i = 0; i < moving.size(); ++i) {
            if (i + kAhead < moving.size()) {
                Prefetch(moving[i + kAhead]);
            }
            if (i + kCellsAhead < moving.size()) {
                PrefetchCells(moving[i + kCellsAhead]);
            }
            const Moving& m = moving[i];
            if (m.field != nullptr && dt > 0.0f) {
                flow.Step(*m.agent, m.agent->crowdIndex, m.field, *m.crowdAgent, dt);
                ++flowAgents;
            }
            Place(m, dt);
        }
    }
};

NavigationWorld::NavigationWorld(Engine& engine) : impl(std::make_unique<Impl>(engine)) {
    impl->hookId = engine.AddHook(FramePhase::Animate,
                                  [this] { impl->Update(impl->engine.time().deltaTime); });
}

NavigationWorld::~NavigationWorld() {
    impl->engine.RemoveHook(impl->hookId);
}

bool NavigationWorld::Build() {
    return impl->Build();
}
void NavigationWorld::ReserveAgents(int count, float radius) {
    MakeRoom(impl->moving, static_cast<std::size_t>(std::max(count, 0)));
    MakeRoom(impl->agents, static_cast<std::size_t>(std::max(count, 0)));
    if (impl->crowd != nullptr && impl->mesh != nullptr &&
        (count > impl->capacity || radius > impl->crowdRadius)) {
        int size = std::max(impl->capacity, 1);
        while (size < count) {
            size *= 2;
        }
        // Agents detached here attach again at the next update, as after a crowd's growth.
        impl->CreateCrowd(size, std::max(radius, impl->crowdRadius));
    }
    // The separation hash is cleared for every slot of the crowd.
    impl->flow.ReserveNeighbours(static_cast<std::size_t>(std::max(count, impl->capacity)));
}
void NavigationWorld::RequestBuild() {
    impl->buildRequested = true;
}
bool NavigationWorld::HasMesh() const {
    return impl->mesh != nullptr;
}
int NavigationWorld::polygonCount() const {
    return impl->polygons;
}

std::optional<Vec3> NavigationWorld::NearestPoint(Vec3 position, float searchRadius) const {
    if (impl->query == nullptr) {
        return std::nullopt;
    }
    const float extents[3] = {searchRadius, 4.0f, searchRadius};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(
            impl->query->findNearestPoly(&position.x, extents, &impl->filter, &ref, nearest)) ||
        ref == 0) {
        return std::nullopt;
    }
    return Vec3(nearest[0], nearest[1], nearest[2]);
}

void NavigationWorldInternal::Update(NavigationWorld& world, float dt) {
    world.impl->Update(dt);
}

void NavigationWorldInternal::AddAgent(NavigationWorld& world, NavMeshAgent& agent) {
    auto& list = world.impl->agents;
    const auto at = static_cast<std::size_t>(agent.listIndex);
    if (agent.listIndex >= 0 && at < list.size() && list[at] == &agent) {
        return;
    }
    agent.listIndex = static_cast<int>(list.size());
    list.push_back(&agent);
}

void NavigationWorldInternal::RemoveAgent(NavigationWorld& world, NavMeshAgent& agent) {
    world.impl->Detach(agent);
    const auto at = static_cast<std::size_t>(agent.listIndex);
    if (agent.listIndex >= 0 && at < world.impl->agents.size() &&
        world.impl->agents[at] == &agent) {
        world.impl->Unlist(at);
    }
    agent.listIndex = -1;
}

bool NavigationWorldInternal::SendDestination(NavigationWorld& world, NavMeshAgent& agent) {
    return world.impl->Send(agent);
}

void NavigationWorldInternal::StopAgent(NavigationWorld& world, NavMeshAgent& agent) {
    if (world.impl->crowd != nullptr && agent.crowdIndex >= 0) {
        world.impl->crowd->resetMoveTarget(agent.crowdIndex);
    }
    agent.targetSent = false;
}

bool NavigationWorldInternal::WarpAgent(NavigationWorld& world, NavMeshAgent& agent,
                                        Vec3 position) {
    if (world.impl->crowd == nullptr || agent.crowdIndex < 0) {
        agent.transform().SetPosition(position);
        return false;
    }
    return world.impl->Teleport(agent, position);
}

Vec3 NavigationWorldInternal::AgentVelocity(const NavigationWorld& world,
                                            const NavMeshAgent& agent) {
    if (world.impl->crowd == nullptr || agent.crowdIndex < 0) {
        return Vec3(0.0f);
    }
    const float* v = world.impl->crowd->getAgent(agent.crowdIndex)->vel;
    return {v[0], v[1], v[2]};
}

float NavigationWorldInternal::RemainingDistance(const NavigationWorld& world,
                                                 const NavMeshAgent& agent) {
    if (world.impl->crowd == nullptr || agent.crowdIndex < 0 || !agent.hasTarget) {
        return 0.0f;
    }
    const dtCrowdAgent* ag = world.impl->crowd->getAgent(agent.crowdIndex);
    if (const NavigationWorld::Impl::Slot& state = world.impl->SlotOf(agent); state.flow) {
        if (const float along = world.impl->flow.RemainingDistance(state.goal, *ag);
            along >= 0.0f) {
            return along;
        }
    }
    // The crowd keeps only the next few corners; when the path goes on past them, the
    // corners of the whole corridor are found again, so the distance is the path's, not a
    // straight line from the last corner seen through whatever lies between.
    constexpr int kMaxPathCorners = 256;
    float pathVerts[kMaxPathCorners * 3];
    unsigned char pathFlags[kMaxPathCorners];
    dtPolyRef pathPolys[kMaxPathCorners];
    const float* verts = ag->cornerVerts;
    int count = ag->ncorners;
    if (count > 0 && (ag->cornerFlags[count - 1] & DT_STRAIGHTPATH_END) == 0 &&
        world.impl->query != nullptr) {
        int found = 0;
        if (dtStatusSucceed(world.impl->query->findStraightPath(
                ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                ag->corridor.getPathCount(), pathVerts, pathFlags, pathPolys, &found,
                kMaxPathCorners)) &&
            found > 0) {
            verts = pathVerts;
            count = found;
        }
    }
    Vec3 from(ag->npos[0], ag->npos[1], ag->npos[2]);
    float total = 0.0f;
    for (int i = 0; i < count; ++i) {
        const Vec3 corner(verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]);
        total += Magnitude(corner - from);
        from = corner;
    }
    const Vec3 end(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]);
    return total + Magnitude(end - from);
}

int NavigationWorld::flowAgentCount() const {
    return impl->flowAgents;
}

int NavigationWorld::agentCount() const {
    return static_cast<int>(impl->agents.size());
}

int NavigationWorld::crowdAgentCount() const {
    if (impl->crowd == nullptr) {
        return 0;
    }
    int active = 0;
    for (int i = 0; i < impl->crowd->getAgentCount(); ++i) {
        active += impl->crowd->getAgent(i)->active ? 1 : 0;
    }
    return active;
}

int NavigationWorld::flowSearchCount() const {
    return impl->flow.searches();
}

void NavigationWorldInternal::DebugDraw(const NavigationWorld& world, PhysicsDebugDraw& draw) {
    const NavigationWorld::Impl& impl = *world.impl;
    if (impl.mesh != nullptr) {
        NavigationDebugDraw::DrawMesh(*impl.mesh, draw);
    }
    for (const NavMeshAgent* a : impl.agents) {
        if (a->crowdIndex >= 0) {
            const bool crowdSteers =
                impl.crowd != nullptr && !impl.slots[static_cast<std::size_t>(a->crowdIndex)].flow;
            NavigationDebugDraw::DrawAgent(*a, crowdSteers ? impl.AgentAt(a->crowdIndex) : nullptr,
                                           draw);
        }
    }
}

}  // namespace engine
