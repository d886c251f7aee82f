/*
 * Collects the scene's mesh renderers into batches each frame and packs their instances into one
 * vertex buffer. Build empties the list and refills it through For, which can add more until
 * Upload sorts, packs and sends everything; the passes then walk all() and call BindInstances per
 * batch. The index map holds positions in the batch vector, and Upload's sort moves batches
 * without updating it, so For must not be called again until the next Build has cleared both.
 */
#include "platform/render/passes/MeshBatches.h"

#include <algorithm>

#include "platform/render/MeshRenderer.h"
#include "platform/render/passes/DrawableSet.h"
#include "platform/render/passes/FrameView.h"
#include "platform/render/passes/GpuAssets.h"
#include "platform/render/passes/ShadowPass.h"

namespace engine {

MeshBatches::MeshBatches() {
    glGenBuffers(1, &instanceBuffer);
}

MeshBatches::~MeshBatches() {
    glDeleteBuffers(1, &instanceBuffer);
}

Batch& MeshBatches::For(const GpuMesh& mesh, Blend blend, int group, GLuint texture) {
    // Blend and group share one int: a transparent gizmo gives 1 + 16 = 17, which no scene batch
    // can have because blend values stay below 16.
    const auto key = std::make_tuple(&mesh, static_cast<int>(blend) + 16 * group, texture);
    auto it = index.find(key);
    if (it == index.end()) {
        it = index.emplace(key, batches.size()).first;
        Batch batch;
        batch.mesh = &mesh;
        batch.blend = blend;
        batch.texture = texture;
        // Scene meshes that are opaque cast shadows; gizmos and see-through meshes do not.
        batch.casts = group == 0 && blend == Blend::Opaque;
        batches.push_back(std::move(batch));
    }
    // The reference points into a vector, so a later call that adds a batch may leave it dangling;
    // use it before calling For again.
    return batches[it->second];
}

void MeshBatches::Build(const FrameView& view, DrawableSet& drawables, GpuAssets& assets,
                        const ShadowPass& shadows) {
    batches.clear();
    index.clear();
    for (auto& e : drawables.meshes.all()) {
        const MeshRenderer& r = *e.item;
        const GpuMesh& gpu = assets.Resolve(e);
        const Mat4& model = r.transform().localToWorldMatrix();
        const Vec3 centre(model[3]);
        // The longest axis scales the sphere so that it still encloses a stretched mesh: a radius
        // of 0.5 under scales 1, 3, 1 becomes 1.5.
        const float scale = std::max(
            {Magnitude(Vec3(model[0])), Magnitude(Vec3(model[1])), Magnitude(Vec3(model[2]))});
        const float radius = gpu.radius * scale;
        const Material& mat = r.material;
        const Blend blend = mat.additive      ? Blend::Additive
                            : mat.transparent ? Blend::Transparent
                                              : Blend::Opaque;
        const bool visible = view.frustum.Contains(centre, radius);
        if (!visible && (blend != Blend::Opaque || !shadows.InVolume(centre, radius))) {
            continue;
        }
        const GLuint texture = mat.texture.empty() ? 0 : assets.Texture(mat.texture);
        Batch& batch = For(gpu, blend, 0, texture);
        const float alpha = blend == Blend::Opaque ? 1.0f : mat.color.a;
        const InstanceData instance{model, Vec4(mat.color.r, mat.color.g, mat.color.b, alpha),
                                    Vec4(mat.emissive.r, mat.emissive.g, mat.emissive.b,
                                         texture != 0 ? mat.textureTiling : 0.0f)};
        // Upload looks depths up by instance position, so the two vectors must grow together.
        // Casters are not sorted and need no depth.
        if (visible) {
            batch.instances.push_back(instance);
            batch.depths.push_back(SqrMagnitude(centre - view.eye));
        } else {
            batch.casters.push_back(instance);
        }
    }
}

void MeshBatches::Upload(Renderer::FrameStats& stats) {
    // Stable, so batches of equal blend mode keep the order in which they were first used.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        return static_cast<int>(a.blend) < static_cast<int>(b.blend);
    });
    upload.clear();
    for (Batch& batch : batches) {
        // Additive results are sums and come out the same in any order, so sorting them would be
        // wasted work.
        if (batch.blend != Blend::Additive) {
            // Sorts small indices rather than the large instances, then copies each instance once.
            // The depths keep their old order and no longer match afterwards.
            order.resize(batch.instances.size());
            for (std::size_t i = 0; i < order.size(); ++i) {
                order[i] = static_cast<std::uint32_t>(i);
            }
            const bool farFirst = batch.blend == Blend::Transparent;
            std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                return farFirst ? batch.depths[a] > batch.depths[b]
                                : batch.depths[a] < batch.depths[b];
            });
            sorted.clear();
            for (std::uint32_t i : order) {
                sorted.push_back(batch.instances[i]);
            }
            batch.instances.swap(sorted);
        }
        // Counted in instances, not bytes: after a first batch with 3 in view and 2 casters, the
        // next starts at 5.
        batch.firstInstance = upload.size();
        upload.insert(upload.end(), batch.instances.begin(), batch.instances.end());
        upload.insert(upload.end(), batch.casters.begin(), batch.casters.end());
        stats.meshInstances += static_cast<int>(batch.instances.size());
        stats.triangles += static_cast<int>(batch.instances.size()) * batch.mesh->indexCount / 3;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const std::size_t bytes = upload.size() * sizeof(InstanceData);
    // At least doubles on growth, so a slowly growing scene reallocates rarely.
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), upload.data());
    }
}

void MeshBatches::BindInstances(std::size_t firstInstance) const {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    // The start is applied by shifting the attribute pointers, so the draw call itself needs no
    // base instance.
    const std::size_t base = firstInstance * sizeof(InstanceData);
    // Four matrix columns, then colour and emissive, each a Vec4: i = 4 is location 6 at byte 64,
    // the colour.
    for (GLuint i = 0; i < 6; ++i) {
        const GLuint location = 2 + i;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + i * sizeof(Vec4)));
        // Advances once per instance instead of once per vertex.
        glVertexAttribDivisor(location, 1);
    }
}

}  // namespace engine
