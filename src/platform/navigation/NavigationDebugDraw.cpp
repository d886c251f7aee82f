/*
 * Draws navigation state through PhysicsDebugDraw without changing it. The mesh is walked from
 * tiles to polygons to detail triangles; an agent becomes a ring at its object and a chain of
 * lines along its way.
 */
#include "platform/navigation/NavigationDebugDraw.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <cmath>

#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/PhysicsDebugDraw.h"

namespace engine {

void NavigationDebugDraw::DrawMesh(const dtNavMesh& mesh, PhysicsDebugDraw& draw) {
    const Color meshColor{0.2f, 0.6f, 1.0f, 1.0f};
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        // getMaxTiles counts places, not loaded tiles; an empty place has no header.
        if (tile == nullptr || tile->header == nullptr) {
            continue;
        }
        for (int j = 0; j < tile->header->polyCount; ++j) {
            const dtPoly& poly = tile->polys[j];
            // Off-mesh connections are links between two points, with no surface to draw.
            if (poly.getType() == DT_POLYTYPE_OFFMESH_CONNECTION) {
                continue;
            }
            const dtPolyDetail& detail = tile->detailMeshes[j];
            for (int k = 0; k < detail.triCount; ++k) {
                // Four bytes per triangle: three corner indices, then edge flags.
                const unsigned char* tri = &tile->detailTris[(detail.triBase + k) * 4];
                Vec3 corners[3];
                for (int c = 0; c < 3; ++c) {
                    // Corners below vertCount are the polygon's own vertices, the rest the tile's
                    // detail vertices. With 5 vertices, corner 7 reads detail vertex vertBase + 2.
                    const float* v =
                        tri[c] < poly.vertCount
                            ? &tile->verts[poly.verts[tri[c]] * 3]
                            : &tile->detailVerts[(detail.vertBase + tri[c] - poly.vertCount) * 3];
                    corners[c] = Vec3(v[0], v[1], v[2]);
                }
                draw.DrawTriangle(corners[0], corners[1], corners[2], meshColor);
            }
        }
    }
}

void NavigationDebugDraw::DrawAgent(const NavMeshAgent& agent, const dtCrowdAgent* crowdAgent,
                                    PhysicsDebugDraw& draw) {
    const Color agentColor{1.0f, 0.3f, 0.3f, 1.0f};
    const Color pathColor{1.0f, 0.6f, 0.9f, 1.0f};
    const Vec3 p = agent.transform().position();
    constexpr int kSegments = 12;
    // Twelve chords of 30 degrees, the last ending at the full turn to close the ring. The 0.05
    // lift is scaled too: a radius of 0.5 raises it 0.025 m.
    for (int s = 0; s < kSegments; ++s) {
        const float t0 = 2.0f * kPi * static_cast<float>(s) / kSegments;
        const float t1 = 2.0f * kPi * static_cast<float>(s + 1) / kSegments;
        draw.DrawLine(p + Vec3(std::cos(t0), 0.05f, std::sin(t0)) * agent.radius,
                      p + Vec3(std::cos(t1), 0.05f, std::sin(t1)) * agent.radius, agentColor);
    }
    if (!agent.hasPath()) {
        return;
    }
    Vec3 from = p;
    if (crowdAgent != nullptr) {
        for (int i = 0; i < crowdAgent->ncorners; ++i) {
            const Vec3 corner(crowdAgent->cornerVerts[i * 3], crowdAgent->cornerVerts[i * 3 + 1],
                              crowdAgent->cornerVerts[i * 3 + 2]);
            draw.DrawLine(from, corner, pathColor);
            from = corner;
        }
    }
    // Ends at the destination as it was asked for, not snapped to the mesh, so this last line may
    // leave the surface. Without corners it runs straight from the object.
    draw.DrawLine(from, agent.destination(), pathColor);
}

}  // namespace engine
