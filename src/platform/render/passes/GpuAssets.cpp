/*
 * Keeps three caches: meshes by address, primitives by name and textures by path. Primitive and
 * Resolve both end in Upload, which returns the stored copy or makes one. Entries stay until the
 * destructor, so a returned mesh reference holds as long as this object does, and a mesh or image
 * changed after its first use is not uploaded again.
 */
#include "platform/render/passes/GpuAssets.h"

#include <stb_image.h>

#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

GpuAssets::GpuAssets(Resources& resources) : resources(resources) {}

GpuAssets::~GpuAssets() {
    for (auto& [key, gpu] : meshes) {
        glDeleteVertexArrays(1, &gpu.vao);
        glDeleteBuffers(1, &gpu.vbo);
        glDeleteBuffers(1, &gpu.ebo);
    }
    // Paths that failed to load are stored as 0, which glDeleteTextures ignores.
    for (auto& [path, texture] : textures) {
        glDeleteTextures(1, &texture);
    }
}

const GpuMesh& GpuAssets::Upload(const std::shared_ptr<const Mesh>& mesh) {
    auto found = meshes.find(mesh.get());
    if (found != meshes.end()) {
        return found->second;
    }
    GpuMesh gpu;
    // Sharing ownership keeps the mesh's address, the cache key, from being freed and reused by
    // another mesh, which would then find the wrong copy.
    gpu.source = mesh;
    gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
    gpu.radius = mesh->BoundingRadius();
    std::vector<float> interleaved;
    interleaved.reserve(mesh->positions.size() * 6);
    for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
        const Vec3 p = mesh->positions[i];
        // Positions decide the vertex count. With 3 positions and 2 normals, the third vertex gets
        // the up vector.
        const Vec3 n = i < mesh->normals.size() ? mesh->normals[i] : Up();
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    glGenVertexArrays(1, &gpu.vao);
    glBindVertexArray(gpu.vao);
    glGenBuffers(1, &gpu.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // A vertex is 6 floats, 24 bytes, with the normal starting 12 bytes in.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glGenBuffers(1, &gpu.ebo);
    // The element buffer binding is stored in the vertex array, so this has to happen while the
    // array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // References into an unordered_map survive later insertions, so the pointers that Resolve
    // keeps in entries stay good as more meshes arrive.
    return meshes.emplace(mesh.get(), std::move(gpu)).first->second;
}

const GpuMesh& GpuAssets::Primitive(const std::string& name) {
    auto it = primitives.find(name);
    if (it == primitives.end()) {
        std::shared_ptr<Mesh> mesh = Mesh::CreatePrimitive(name);
        if (mesh == nullptr) {
            // The box is stored under the unknown name, so the next request for that name finds it
            // without another CreatePrimitive call.
            mesh = Mesh::CreateBox();
        }
        it = primitives.emplace(name, std::move(mesh)).first;
    }
    return Upload(it->second);
}

GLuint GpuAssets::Texture(const std::string& path) {
    auto found = textures.find(path);
    if (found != textures.end()) {
        return found->second;
    }
    GLuint texture = 0;
    const auto file = resources.Resolve(path, {".png"});
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_set_flip_vertically_on_load(0);  // a global of stb's, which UI sprites set
    // Asking for 4 channels makes stb expand grey or RGB images, so the upload can always be RGBA.
    stbi_uc* pixels =
        file ? stbi_load(file->string().c_str(), &width, &height, &channels, 4) : nullptr;
    if (pixels == nullptr) {
        Log::Error("Texture " + path + " cannot be read (" +
                   (file ? std::string(stbi_failure_reason()) : std::string("no such file")) +
                   "); drawing without it");
    } else {
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     pixels);
        // Puts back the alignment that the baseline state sets, since later uploads share this
        // global setting.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        stbi_image_free(pixels);
        // Has to follow the upload of level 0, from which the smaller levels are made; the
        // minifying filter below reads them.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The ground is seen at a grazing angle: anisotropic filtering keeps it sharp.
        if (gl::HasExtension("GL_EXT_texture_filter_anisotropic")) {
            glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 8.0f);
        }
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // A failure is stored as well, so a bad path is tried and logged once rather than on each
    // request.
    textures.emplace(path, texture);
    return texture;
}

const GpuMesh& GpuAssets::Resolve(Entry<MeshRenderer>& entry) {
    MeshRenderer& r = *entry.item;
    const Mesh* model = r.model.get();
    // A model takes precedence over the primitive name, so the name is compared only when there is
    // no model. Changing it from Cube to Sphere under a model does nothing until the model is
    // cleared, which itself counts as a change.
    if (entry.gpu == nullptr || entry.model != model ||
        (model == nullptr && entry.primitive != r.mesh)) {
        entry.model = model;
        entry.primitive = r.mesh;
        entry.gpu = model != nullptr ? &Upload(r.model) : &Primitive(r.mesh);
    }
    return *entry.gpu;
}

}  // namespace engine
