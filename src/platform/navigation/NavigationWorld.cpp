#include "platform/navigation/NavigationWorld.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <sstream>

#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/PhysicsDebugDraw.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
namespace {

constexpr int kMinCapacity = 128;
const float kNearExtents[3] = {2.0f, 4.0f, 2.0f};
const float kWideExtents[3] = {20.0f, 20.0f, 20.0f};
const float kAnyExtents[3] = {1e4f, 1e4f, 1e4f};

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
    int capacity = 0;
    float crowdRadius = 0.0f;
    dtQueryFilter filter;
    std::vector<Ref<NavMeshAgent>> agents;
    std::vector<NavMeshAgent*> byIndex;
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
        query = nullptr;
        mesh = nullptr;
        polygons = 0;
    }

    void DetachAll() {
        for (NavMeshAgent* a : byIndex) {
            if (a != nullptr) {
                a->crowdIndex = -1;
                a->targetSent = false;
            }
        }
        byIndex.assign(byIndex.size(), nullptr);
    }

    bool Build() {
        builtFor = &engine.scene();
        buildRequested = false;
        NavMeshBuildSettings settings;
        std::uint32_t mask = 0xFFFFFFFFu;
        if (auto* surface = engine.scene().FindObjectOfType<NavMeshSurface>()) {
            settings = surface->settings;
            mask = surface->LayerBits();
        }
        std::vector<Vec3> vertices;
        std::vector<int> indices;
        PhysicsWorld::Of(engine).CollectStaticGeometry(mask, vertices, indices);
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        int count = 0;
        dtNavMesh* built = NavMeshBuilder::Build(vertices, indices, settings, error, count);
        FreeMesh();
        if (built == nullptr) {
            Log::Error("Navigation mesh for scene " + engine.scene().name() +
                       " not built: " + error);
            return false;
        }
        mesh = built;
        polygons = count;
        query = dtAllocNavMeshQuery();
        query->init(mesh, 2048);
        CreateCrowd(std::max(kMinCapacity, static_cast<int>(agents.size()) * 2),
                    std::max(settings.agentRadius, 0.5f));
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        std::ostringstream line;
        line.precision(3);
        line << "Navigation mesh built: " << polygons << " polygons in " << ms << " ms";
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
        byIndex.assign(static_cast<std::size_t>(capacity), nullptr);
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
        a.crowdIndex = index;
        a.targetSent = false;
        a.transform().SetPosition({nearest[0], nearest[1], nearest[2]});
        a.writtenRevision = a.transform().revision();
        return true;
    }

    void Detach(NavMeshAgent& a) {
        if (a.crowdIndex >= 0 && crowd != nullptr) {
            crowd->removeAgent(a.crowdIndex);
            byIndex[static_cast<std::size_t>(a.crowdIndex)] = nullptr;
        }
        a.crowdIndex = -1;
        a.targetSent = false;
    }

    bool Send(NavMeshAgent& a) {
        if (crowd == nullptr || a.crowdIndex < 0) {
            return true;  // sent once the agent stands on a mesh
        }
        dtPolyRef ref = 0;
        float nearest[3];
        if (!Nearest(&a.target.x, ref, nearest)) {
            return false;
        }
        crowd->requestMoveTarget(a.crowdIndex, ref, nearest);
        a.targetSent = true;
        a.arrived = false;
        return true;
    }

    bool Teleport(NavMeshAgent& a, Vec3 position) {
        dtPolyRef ref = 0;
        float nearest[3];
        if (!Nearest(&position.x, ref, nearest)) {
            return false;
        }
        dtCrowdAgent* ag = crowd->getEditableAgent(a.crowdIndex);
        ag->corridor.reset(ref, nearest);
        ag->boundary.reset();
        ag->partial = false;
        ag->topologyOptTime = 0.0f;
        ag->targetReplanTime = 0.0f;
        ag->nneis = 0;
        dtVcopy(ag->npos, nearest);
        dtVset(ag->dvel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->nvel, 0.0f, 0.0f, 0.0f);
        dtVset(ag->vel, 0.0f, 0.0f, 0.0f);
        ag->state = DT_CROWDAGENT_STATE_WALKING;
        a.transform().SetPosition({nearest[0], nearest[1], nearest[2]});
        a.writtenRevision = a.transform().revision();
        if (a.hasTarget && !a.arrived) {
            Send(a);
        }
        return true;
    }

    void Update(float dt) {
        EnsureMesh();
        if (crowd == nullptr) {
            return;
        }
        std::erase_if(agents, [](const Ref<NavMeshAgent>& r) { return r.Get() == nullptr; });
        ++updates;
        std::size_t k = 0;
        for (const Ref<NavMeshAgent>& ref : agents) {
            NavMeshAgent& a = *ref.Get();
            const bool straighten = (k++ + updates) % kStraightenEvery == 0;
            if (a.crowdIndex < 0) {
                if (!Attach(a)) {
                    continue;
                }
            } else if (a.transform().revision() != a.writtenRevision) {
                // Moved by code (a spawn, a character controller): continue from there.
                Teleport(a, a.transform().position());
            }
            dtCrowdAgentParams wanted = ParamsOf(a);
            if (straighten) {
                wanted.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
            }
            const dtCrowdAgentParams& now = crowd->getAgent(a.crowdIndex)->params;
            if (wanted.maxSpeed != now.maxSpeed || wanted.maxAcceleration != now.maxAcceleration ||
                wanted.radius != now.radius || wanted.height != now.height ||
                wanted.updateFlags != now.updateFlags ||
                wanted.obstacleAvoidanceType != now.obstacleAvoidanceType) {
                crowd->updateAgentParameters(a.crowdIndex, &wanted);
            }
            if (a.hasTarget && !a.targetSent && !a.arrived) {
                Send(a);
            }
        }
        if (dt > 0.0f) {
            crowd->update(dt, nullptr);
        }
        for (const Ref<NavMeshAgent>& ref : agents) {
            NavMeshAgent& a = *ref.Get();
            if (a.crowdIndex < 0) {
                continue;
            }
            const dtCrowdAgent* ag = crowd->getAgent(a.crowdIndex);
            Transform& t = a.transform();
            t.SetPosition({ag->npos[0], ag->npos[1], ag->npos[2]});
            const Vec3 flat(ag->vel[0], 0.0f, ag->vel[2]);
            if (a.updateRotation && SqrMagnitude(flat) > 1e-4f && dt > 0.0f) {
                const Quat current = t.rotation();
                const Quat wanted = LookRotation(flat);
                const float angle = Angle(current, wanted);
                const float step = a.angularSpeed * dt;
                t.SetRotation(angle <= step ? wanted : Slerp(current, wanted, step / angle));
            }
            a.writtenRevision = t.revision();
            if (a.hasTarget && a.targetSent && !a.arrived && a.stoppingDistance > 0.0f &&
                Magnitude(Vec3(ag->npos[0], ag->npos[1], ag->npos[2]) -
                          Vec3(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2])) <=
                    a.stoppingDistance) {
                crowd->resetMoveTarget(a.crowdIndex);
                a.arrived = true;
            }
        }
    }
};

NavigationWorld::NavigationWorld(Engine& engine) : impl(std::make_unique<Impl>(engine)) {
    impl->hookId =
        engine.AddHook(FramePhase::Animate, [this] { Update(impl->engine.time().deltaTime); });
}

NavigationWorld::~NavigationWorld() {
    impl->engine.RemoveHook(impl->hookId);
}

bool NavigationWorld::Build() {
    return impl->Build();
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

void NavigationWorld::Update(float dt) {
    impl->Update(dt);
}

void NavigationWorld::AddAgent(NavMeshAgent& agent) {
    auto& list = impl->agents;
    if (std::find(list.begin(), list.end(), Ref<NavMeshAgent>(agent)) == list.end()) {
        list.emplace_back(agent);
    }
}

void NavigationWorld::RemoveAgent(NavMeshAgent& agent) {
    impl->Detach(agent);
    std::erase_if(impl->agents, [&](const Ref<NavMeshAgent>& r) {
        return r.Get() == &agent || r.Get() == nullptr;
    });
}

bool NavigationWorld::SendDestination(NavMeshAgent& agent) {
    return impl->Send(agent);
}

void NavigationWorld::StopAgent(NavMeshAgent& agent) {
    if (impl->crowd != nullptr && agent.crowdIndex >= 0) {
        impl->crowd->resetMoveTarget(agent.crowdIndex);
    }
    agent.targetSent = false;
}

bool NavigationWorld::WarpAgent(NavMeshAgent& agent, Vec3 position) {
    if (impl->crowd == nullptr || agent.crowdIndex < 0) {
        agent.transform().SetPosition(position);
        return false;
    }
    return impl->Teleport(agent, position);
}

Vec3 NavigationWorld::AgentVelocity(const NavMeshAgent& agent) const {
    if (impl->crowd == nullptr || agent.crowdIndex < 0) {
        return Vec3(0.0f);
    }
    const float* v = impl->crowd->getAgent(agent.crowdIndex)->vel;
    return {v[0], v[1], v[2]};
}

float NavigationWorld::RemainingDistance(const NavMeshAgent& agent) const {
    if (impl->crowd == nullptr || agent.crowdIndex < 0 || !agent.hasTarget) {
        return 0.0f;
    }
    const dtCrowdAgent* ag = impl->crowd->getAgent(agent.crowdIndex);
    Vec3 from(ag->npos[0], ag->npos[1], ag->npos[2]);
    float total = 0.0f;
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vec3 corner(ag->cornerVerts[i * 3], ag->cornerVerts[i * 3 + 1],
                          ag->cornerVerts[i * 3 + 2]);
        total += Magnitude(corner - from);
        from = corner;
    }
    const Vec3 end(ag->targetPos[0], ag->targetPos[1], ag->targetPos[2]);
    return total + Magnitude(end - from);
}

void NavigationWorld::DebugDraw(PhysicsDebugDraw& draw) const {
    const Color meshColor{0.2f, 0.6f, 1.0f, 1.0f};
    if (impl->mesh != nullptr) {
        const dtNavMesh& m = *impl->mesh;
        for (int i = 0; i < m.getMaxTiles(); ++i) {
            const dtMeshTile* tile = m.getTile(i);
            if (tile == nullptr || tile->header == nullptr) {
                continue;
            }
            for (int j = 0; j < tile->header->polyCount; ++j) {
                const dtPoly& poly = tile->polys[j];
                if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
                    continue;
                }
                const dtPolyDetail& detail = tile->detailMeshes[j];
                for (int k = 0; k < detail.triCount; ++k) {
                    const unsigned char* tri = &tile->detailTris[(detail.triBase + k) * 4];
                    Vec3 corners[3];
                    for (int c = 0; c < 3; ++c) {
                        const float* v =
                            tri[c] < poly.vertCount
                                ? &tile->verts[poly.verts[tri[c]] * 3]
                                : &tile->detailVerts[(detail.vertBase + tri[c] - poly.vertCount) *
                                                     3];
                        corners[c] = Vec3(v[0], v[1], v[2]);
                    }
                    draw.DrawTriangle(corners[0], corners[1], corners[2], meshColor);
                }
            }
        }
    }
    const Color agentColor{1.0f, 0.3f, 0.3f, 1.0f};
    for (const Ref<NavMeshAgent>& ref : impl->agents) {
        if (const NavMeshAgent* a = ref.Get(); a != nullptr && a->crowdIndex >= 0) {
            const Vec3 p = a->transform().position();
            constexpr int kSegments = 12;
            for (int s = 0; s < kSegments; ++s) {
                const float t0 = 2.0f * kPi * static_cast<float>(s) / kSegments;
                const float t1 = 2.0f * kPi * static_cast<float>(s + 1) / kSegments;
                draw.DrawLine(p + Vec3(std::cos(t0), 0.05f, std::sin(t0)) * a->radius,
                              p + Vec3(std::cos(t1), 0.05f, std::sin(t1)) * a->radius, agentColor);
            }
            if (a->hasPath()) {
                draw.DrawLine(p, a->destination(), agentColor);
            }
        }
    }
}

}  // namespace engine
