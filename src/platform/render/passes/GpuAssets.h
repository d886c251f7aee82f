#pragma once
// The GL copies of what the scene's meshes are drawn from: meshes (uploaded on first use,
// keyed by the mesh, which the copy keeps alive), the named primitives, and material
// textures (PNG assets by path, read once; 0 for one that cannot be read). Everything is
// released with this object, which needs the GL context current throughout.

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/render/GlDialect.h"
#include "platform/render/passes/Tracked.h"

namespace engine {

class MeshRenderer;
class Resources;

struct GpuMesh {
    GLuint vao = 0;  // positions at attribute 0, normals at 1
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;
    float radius = 0.0f;  // bounding radius about the origin, model units
    std::shared_ptr<const Mesh> source;
};

class GpuAssets {
  public:
    explicit GpuAssets(Resources& resources);
    ~GpuAssets();
    GpuAssets(const GpuAssets&) = delete;
    GpuAssets& operator=(const GpuAssets&) = delete;

    const GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh);
    // A primitive by name ("Sphere", "Cube", ...); an unknown name draws a box.
    const GpuMesh& Primitive(const std::string& name);
    // The texture of a PNG asset; 0 (after one error line) when the file is missing or
    // unreadable, so the material draws untextured.
    GLuint Texture(const std::string& path);
    // What a mesh renderer draws now, looked up again only when its model or primitive
    // changed since the last frame.
    const GpuMesh& Resolve(Entry<MeshRenderer>& entry);

  private:
    Resources& resources;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> primitives;
    std::unordered_map<const Mesh*, GpuMesh> meshes;
    std::unordered_map<std::string, GLuint> textures;
};

}  // namespace engine
