/*
 * Builds the primitive meshes in code. AddRing lays down circles of vertices, JoinRings and AddCap
 * connect them, and everything goes through AddVertex and AddTriangle, which append to the mesh's
 * arrays. AddTriangle settles the winding from the corners' normals, so builders may name corners
 * in either order but must first add the vertices with outward normals. Shapes that close in a
 * pole finish with DropDegenerateTriangles.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// Must match the branches of CreatePrimitive: a name found only here would pass IsPrimitiveName
// and still create nothing.
constexpr std::array<std::string_view, 6> kPrimitiveNames = {"Box",      "Sphere", "Capsule",
                                                             "Cylinder", "Plane",  "Cone"};

// A ring of vertices around Y at height y with radius r; normals from `normalAt`.
template <class NormalFn>
std::uint32_t AddRing(Mesh& mesh, int segments, float y, float r, float v, NormalFn normalAt) {
    // Taken before anything is added, this is the index of the ring's first vertex; the rest
    // follow consecutively, which JoinRings and AddCap rely on.
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    // Runs up to and including `segments`, so 24 segments give 25 vertices. The last sits where
    // the first does but has u = 1 instead of 0; without it the closing quad would run the texture
    // backwards across its whole width.
    for (int i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float angle = u * 2.0f * kPi;
        const Vec3 dir(std::cos(angle), 0.0f, std::sin(angle));
        mesh.AddVertex({dir.x * r, y, dir.z * r}, normalAt(dir), {u, v});
    }
    return first;
}

// Joins two rings of segments + 1 vertices each with quads.
void JoinRings(Mesh& mesh, std::uint32_t lower, std::uint32_t upper, int segments) {
    // Quad i uses vertices i and i + 1 of both rings. The duplicated seam vertex makes a
    // wrap-around needless, but both rings must have been made with this same `segments`.
    for (int i = 0; i < segments; ++i) {
        const auto s = static_cast<std::uint32_t>(i);
        mesh.AddTriangle(lower + s, upper + s, upper + s + 1);
        mesh.AddTriangle(lower + s, upper + s + 1, lower + s + 1);
    }
}

// A flat disc at height y facing `up` (+1) or down (-1).
void AddCap(Mesh& mesh, int segments, float y, float r, float up) {
    const Vec3 n(0.0f, up, 0.0f);
    // A cap has its own vertices, even where the side already has a ring at the same place,
    // because the shared edge needs the flat cap normal here and the sloping or sideways one
    // there.
    const std::uint32_t centre = mesh.AddVertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
    const std::uint32_t ring = AddRing(mesh, segments, y, r, 0.0f, [&](Vec3) { return n; });
    for (int i = 0; i < segments; ++i) {
        const auto s = static_cast<std::uint32_t>(i);
        mesh.AddTriangle(centre, ring + s, ring + s + 1);
    }
}

// Triangles of no area (at the poles of spheres) add nothing to draw.
void DropDegenerateTriangles(Mesh& mesh) {
    // Only indices are filtered; the vertices stay, so indices held elsewhere remain valid.
    std::vector<std::uint32_t> kept;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec3 a = mesh.positions[mesh.indices[i]];
        const Vec3 b = mesh.positions[mesh.indices[i + 1]];
        const Vec3 c = mesh.positions[mesh.indices[i + 2]];
        // The cross product's length is twice the triangle's area. A small threshold is used
        // rather than 0 because the sine of a rounded pi leaves the bottom pole ring with a tiny
        // radius.
        if (SqrMagnitude(glm::cross(b - a, c - a)) > 1e-12f) {
            kept.insert(kept.end(), {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]});
        }
    }
    mesh.indices = std::move(kept);
}

}  // namespace

float Mesh::BoundingRadius() const {
    // Squared lengths are compared and one root is taken at the end. An empty mesh gives 0; the
    // box, with its corners 0.5 out along each axis, gives sqrt(0.75), about 0.866.
    float r2 = 0.0f;
    for (const Vec3& p : positions) {
        r2 = std::max(r2, glm::dot(p, p));
    }
    return std::sqrt(r2);
}

std::uint32_t Mesh::AddVertex(Vec3 position, Vec3 normal, Vec2 uv) {
    // The three arrays grow together so that one index fits all of them; code that fills them
    // directly has to keep their lengths equal.
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    // The corners must already exist, since their positions and normals are read here. If the face
    // points against the summed normals, swapping two corners turns it over. A triangle of no area
    // gives a dot product of 0 and is left as passed.
    const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
    const Vec3 n = normals[a] + normals[b] + normals[c];
    if (glm::dot(face, n) < 0.0f) {
        std::swap(b, c);
    }
    indices.insert(indices.end(), {a, b, c});
}

bool Mesh::IsPrimitiveName(std::string_view name) {
    return std::find(kPrimitiveNames.begin(), kPrimitiveNames.end(), name) != kPrimitiveNames.end();
}

std::shared_ptr<Mesh> Mesh::CreatePrimitive(std::string_view name) {
    if (name == "Box") {
        return CreateBox();
    }
    if (name == "Sphere") {
        return CreateSphere();
    }
    if (name == "Capsule") {
        return CreateCapsule();
    }
    if (name == "Cylinder") {
        return CreateCylinder();
    }
    if (name == "Plane") {
        return CreatePlane();
    }
    if (name == "Cone") {
        return CreateCone();
    }
    // Names are case-sensitive, so "box" ends here as well.
    return nullptr;
}

std::shared_ptr<Mesh> Mesh::CreateBox() {
    auto mesh = std::make_shared<Mesh>();
    const std::array<Vec3, 6> normals = {Vec3(1, 0, 0),  Vec3(-1, 0, 0), Vec3(0, 1, 0),
                                         Vec3(0, -1, 0), Vec3(0, 0, 1),  Vec3(0, 0, -1)};
    // Each face gets four vertices of its own, 24 in all, because a corner shared between faces
    // could hold only one normal and the edges would look rounded.
    for (const Vec3& n : normals) {
        // Two axes spanning the face.
        const Vec3 t = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        // t must not be parallel to n, or this product would be zero; that is why the top and
        // bottom faces use X and the others Y.
        const Vec3 s = glm::cross(n, t);
        const Vec3 centre = n * 0.5f;
        const std::uint32_t a = mesh->AddVertex(centre - s * 0.5f - t * 0.5f, n, {0, 0});
        const std::uint32_t b = mesh->AddVertex(centre + s * 0.5f - t * 0.5f, n, {1, 0});
        const std::uint32_t c = mesh->AddVertex(centre + s * 0.5f + t * 0.5f, n, {1, 1});
        const std::uint32_t d = mesh->AddVertex(centre - s * 0.5f + t * 0.5f, n, {0, 1});
        // For n = (1, 0, 0), t is +Y and s is +Z, so a, b, c winds towards -X. AddTriangle sees
        // that and stores a, c, b.
        mesh->AddTriangle(a, b, c);
        mesh->AddTriangle(a, c, d);
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateSphere(int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    const float r = 0.5f;
    std::uint32_t previous = 0;
    // One more ring than `rings`, as both poles are included. The defaults give 17 rings of 25
    // vertices, and 16 * 24 * 2 = 768 triangles, of which the 24 flat ones at each pole are
    // dropped, leaving 720.
    for (int j = 0; j <= rings; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rings);
        const float polar = v * kPi;  // 0 at the top
        const float y = std::cos(polar);
        const float ringR = std::sin(polar);
        const std::uint32_t ring =
            AddRing(*mesh, segments, y * r, ringR * r, 1.0f - v,
                    [&](Vec3 dir) { return Normalized(Vec3(dir.x * ringR, y, dir.z * ringR)); });
        if (j > 0) {
            // The first ring has nothing above it to join.
            JoinRings(*mesh, ring, previous, segments);
        }
        previous = ring;
    }
    DropDegenerateTriangles(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateCapsule(int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    const float r = 0.5f;
    const float half = 0.5f;  // half length of the straight part
    // Top hemisphere from the pole down to the equator, then the bottom one.
    std::uint32_t previous = 0;
    // Stays true across the change of hemisphere, so the last ring of the top half is joined to
    // the first ring of the bottom half.
    bool havePrevious = false;
    for (int hemi = 0; hemi < 2; ++hemi) {
        for (int j = 0; j <= rings; ++j) {
            const float polar =
                (static_cast<float>(hemi * rings + j) / static_cast<float>(2 * rings)) * kPi;
            const float y = std::cos(polar);
            const float ringR = std::sin(polar);
            // Both halves have a ring at the equator, one at y = 0.5 and one at y = -0.5. Joining
            // the two makes the straight side, with no code of its own.
            const float centreY = hemi == 0 ? half : -half;
            const std::uint32_t ring = AddRing(
                *mesh, segments, centreY + y * r, ringR * r, 0.0f,
                [&](Vec3 dir) { return Normalized(Vec3(dir.x * ringR, y, dir.z * ringR)); });
            if (havePrevious) {
                JoinRings(*mesh, ring, previous, segments);
            }
            previous = ring;
            havePrevious = true;
        }
    }
    DropDegenerateTriangles(*mesh);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateCylinder(int segments) {
    auto mesh = std::make_shared<Mesh>();
    const float r = 0.5f;
    // The side's normals are the ring directions themselves, already of length 1 and level.
    const std::uint32_t lower = AddRing(*mesh, segments, -1.0f, r, 0.0f, [](Vec3 d) { return d; });
    const std::uint32_t upper = AddRing(*mesh, segments, 1.0f, r, 1.0f, [](Vec3 d) { return d; });
    JoinRings(*mesh, lower, upper, segments);
    AddCap(*mesh, segments, 1.0f, r, 1.0f);
    AddCap(*mesh, segments, -1.0f, r, -1.0f);
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreatePlane(int cells) {
    auto mesh = std::make_shared<Mesh>();
    const float size = 10.0f;
    // At least one cell, which also avoids dividing by zero below. The default of 10 cells makes 1
    // m squares: 11 x 11 = 121 vertices and 200 triangles.
    const int n = std::max(cells, 1);
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(n);
            const float v = static_cast<float>(j) / static_cast<float>(n);
            mesh->AddVertex({(u - 0.5f) * size, 0.0f, (v - 0.5f) * size}, Up(), {u, v});
        }
    }
    const auto row = static_cast<std::uint32_t>(n + 1);
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // Vertices lie row by row along X, so a + 1 is the next along X and a + row the next
            // along Z.
            const auto a = static_cast<std::uint32_t>(j) * row + static_cast<std::uint32_t>(i);
            mesh->AddTriangle(a, a + row, a + row + 1);
            mesh->AddTriangle(a, a + row + 1, a + 1);
        }
    }
    return mesh;
}

std::shared_ptr<Mesh> Mesh::CreateCone(int segments) {
    auto mesh = std::make_shared<Mesh>();
    const float r = 0.5f;
    // Side normals lean up by the slope; the apex is one vertex per segment so each
    // triangle keeps its own normal there.
    const float slope = r / 1.0f;
    // From base to apex a side runs 0.5 inwards and 1 up; (1, 0.5) is at right angles to (-0.5,
    // 1), which makes 0.5 the right upward lean.
    const auto sideNormal = [&](Vec3 d) { return Normalized(Vec3(d.x, slope, d.z)); };
    const std::uint32_t base = AddRing(*mesh, segments, -0.5f, r, 0.0f, sideNormal);
    for (int i = 0; i < segments; ++i) {
        // The half step aims the apex normal at the middle of its segment: with 24 segments the
        // first lies at 7.5 degrees, between base vertices at 0 and 15.
        const float angle =
            (static_cast<float>(i) + 0.5f) / static_cast<float>(segments) * 2.0f * kPi;
        const Vec3 d(std::cos(angle), 0.0f, std::sin(angle));
        const std::uint32_t apex = mesh->AddVertex({0.0f, 0.5f, 0.0f}, sideNormal(d), {0.5f, 1.0f});
        const auto s = static_cast<std::uint32_t>(i);
        // One triangle per segment is enough because the side closes in a point; only the base
        // needs a cap.
        mesh->AddTriangle(base + s, apex, base + s + 1);
    }
    AddCap(*mesh, segments, -0.5f, r, -1.0f);
    return mesh;
}

}  // namespace engine
