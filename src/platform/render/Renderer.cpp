#include "platform/render/Renderer.h"

// Sections: tracked components; GL resources (meshes, textures, target, shadow maps,
// buffers); the frame (camera, lights, shadow planning, mesh batches, shadow passes, beams,
// strips and sprites, gizmos); overlays, screenshots and the blit to the window.

#include <SDL.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include "platform/render/GlDialect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>
#include <unordered_map>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/GizmoDrawer.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleBurst.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderShaders.h"
#include "platform/render/RibbonBuilder.h"
#include "platform/render/Screen.h"
#include "platform/render/TrailRenderer.h"
#include "platform/render/VolumetricBeam.h"
#include "platform/render/Window.h"
#include "platform/render/WindowEvents.h"

namespace engine {
namespace {

// ---- Tracked components -------------------------------------------------------------------

struct GpuMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;
    float radius = 0.0f;
    std::shared_ptr<const Mesh> source;  // keeps the key alive
};

// A running drawing component, with the mesh it resolved to last time (mesh renderers).
template <class T>
struct Entry {
    T* item = nullptr;
    const GpuMesh* gpu = nullptr;
    const Mesh* model = nullptr;
    std::string primitive;
};

template <class T>
class Tracked {
  public:
    void Add(T& item) {
        if (slots.count(&item) == 0) {
            slots[&item] = entries.size();
            entries.push_back(Entry<T>{&item});
        }
    }
    void Remove(T& item) {
        auto it = slots.find(&item);
        if (it == slots.end()) {
            return;
        }
        const std::size_t slot = it->second;
        slots.erase(it);
        if (slot + 1 != entries.size()) {
            entries[slot] = std::move(entries.back());
            slots[entries[slot].item] = slot;
        }
        entries.pop_back();
    }
    std::vector<Entry<T>>& all() { return entries; }

  private:
    std::vector<Entry<T>> entries;
    std::unordered_map<const T*, std::size_t> slots;
};

enum class Blend { Opaque, Transparent, Additive };

struct InstanceData {
    Mat4 model;
    Vec4 color;
    Vec4 emissive;
};

// The instances of one mesh in one blend mode and texture. `instances` are in view;
// `casters` are out of view but inside a shadow map's volume, uploaded right after them, so
// a shadow pass draws both with one call and the camera pass only the first.
struct Batch {
    const GpuMesh* mesh = nullptr;
    Blend blend = Blend::Opaque;
    GLuint texture = 0;
    bool casts = false;
    std::vector<InstanceData> instances;
    std::vector<float> depths;  // squared distance of each instance to the eye
    std::vector<InstanceData> casters;
    std::size_t firstInstance = 0;
};

// A depth map and the light's view of the world it was drawn with.
struct ShadowMap {
    GLuint framebuffer = 0;
    GLuint texture = 0;
    int size = 0;
    bool active = false;  // drawn this frame
    Mat4 viewProjection{1.0f};
    std::array<Vec4, 6> planes{};
    float normalOffset = 0.0f;  // metres (directional) or metres per metre (spot)
    float bias = 0.0f;          // depth units
};

struct PointLight {
    Vec3 position;
    float range;
    Vec3 color;
};

struct SpotLight {
    Vec3 position;
    float range;
    Vec3 direction;
    float cosOuter;
    Vec3 color;
};

Vec3 Rgb(Color c, float scale = 1.0f) {
    return {c.r * scale, c.g * scale, c.b * scale};
}

std::array<Vec4, 6> FrustumPlanes(const Mat4& m) {
    const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    std::array<Vec4, 6> planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (Vec4& p : planes) {
        const float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
        if (len > 0.0f) {
            p /= len;
        }
    }
    return planes;
}

bool SphereVisible(const std::array<Vec4, 6>& planes, Vec3 centre, float radius) {
    for (const Vec4& p : planes) {
        if (p.x * centre.x + p.y * centre.y + p.z * centre.z + p.w < -radius) {
            return false;
        }
    }
    return true;
}

// What one frame is drawn from: the camera's view and the scene's light environment.
struct FrameView {
    int width = 0;
    int height = 0;
    float now = 0.0f;
    Mat4 viewProjection{1.0f};
    std::array<Vec4, 6> planes{};
    Vec3 eye{0.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    float minLineWidthPerMetre = 0.0f;
    Vec3 ambient{0.10f, 0.11f, 0.16f};
    Vec3 fogColor{0.0f};
    float fogDensity = 0.0f;
};

struct LightSet {
    std::vector<std::pair<Vec3, Vec3>> directional;  // direction, colour
    std::vector<PointLight> points;
    std::vector<SpotLight> spots;
    int shadowSpot = -1;  // the brightest of `spots` (the nearest of equals), -1 for none
};

void SetInstanceAttributes(std::size_t firstInstance) {
    const auto stride = static_cast<GLsizei>(sizeof(InstanceData));
    const std::size_t base = firstInstance * sizeof(InstanceData);
    for (GLuint i = 0; i < 6; ++i) {
        const GLuint location = 2 + i;
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + i * sizeof(Vec4)));
        glVertexAttribDivisor(location, 1);
    }
}

}  // namespace

struct Renderer::Impl {
    Tracked<MeshRenderer> meshes;
    Tracked<Light> lights;
    Tracked<LineRenderer> lines;
    Tracked<TrailRenderer> trails;
    Tracked<ParticleBurst> bursts;
    Tracked<VolumetricBeam> beams;
    Tracked<RenderSettings> environments;
    Tracked<Camera> cameras;

    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> primitives;
    std::unordered_map<const Mesh*, GpuMesh> gpuMeshes;

    std::unique_ptr<GlProgram> lit;
    std::unique_ptr<GlProgram> soft;
    std::unique_ptr<GlProgram> beam;
    std::unique_ptr<GlProgram> depth;

    Resources* resources = nullptr;
    std::unordered_map<std::string, GLuint> textures;  // by asset path; 0: could not be read
    ShadowMap directionalShadow;
    ShadowMap spotShadow;
    ShadowQuality quality = ShadowQuality::High;

    GLuint instanceBuffer = 0;
    std::size_t instanceCapacity = 0;
    GLuint softVao = 0;
    GLuint softBuffer = 0;
    std::size_t softCapacity = 0;
    GLuint beamVao = 0;
    GLuint beamBuffer = 0;
    GLsizei beamVertexCount = 0;

    GLuint framebuffer = 0;
    GLuint colorTexture = 0;
    GLuint depthBuffer = 0;
    int targetWidth = 0;
    int targetHeight = 0;

    struct Overlay {
        int id;
        int order;
        std::function<void()> pass;
    };
    std::vector<Overlay> overlays;
    int nextOverlayId = 1;
    struct GizmoSource {
        int id;
        std::function<void(GizmoDrawer&)> draw;
    };
    std::vector<GizmoSource> gizmoSources;
    GizmoDrawer gizmoDrawer;  // refilled every frame gizmos are shown
    int listenerId = 0;
    bool warnedNoCamera = false;
    bool warnedUntagged = false;

    // Per-frame scratch, kept to avoid reallocating.
    std::vector<Batch> batches;
    std::map<std::tuple<const GpuMesh*, int, GLuint>, std::size_t> batchIndex;
    std::vector<InstanceData> instanceUpload;
    std::vector<std::uint32_t> order;
    std::vector<InstanceData> sorted;
    std::vector<RibbonVertex> softAlpha;
    std::vector<RibbonVertex> softAdditive;
    std::vector<RibbonVertex> gizmoLines;

    // ---- GL resources ----------------------------------------------------------------------

    const GpuMesh& Upload(const std::shared_ptr<const Mesh>& mesh) {
        auto found = gpuMeshes.find(mesh.get());
        if (found != gpuMeshes.end()) {
            return found->second;
        }
        GpuMesh gpu;
        gpu.source = mesh;
        gpu.indexCount = static_cast<GLsizei>(mesh->indices.size());
        gpu.radius = mesh->BoundingRadius();
        std::vector<float> interleaved;
        interleaved.reserve(mesh->positions.size() * 6);
        for (std::size_t i = 0; i < mesh->positions.size(); ++i) {
            const Vec3 p = mesh->positions[i];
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
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        glGenBuffers(1, &gpu.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(std::uint32_t)),
                     mesh->indices.data(), GL_STATIC_DRAW);
        glBindVertexArray(0);
        return gpuMeshes.emplace(mesh.get(), std::move(gpu)).first->second;
    }

    const GpuMesh& Primitive(const std::string& name) {
        auto it = primitives.find(name);
        if (it == primitives.end()) {
            std::shared_ptr<Mesh> mesh = Mesh::CreatePrimitive(name);
            if (mesh == nullptr) {
                mesh = Mesh::CreateBox();
            }
            it = primitives.emplace(name, std::move(mesh)).first;
        }
        return Upload(it->second);
    }

    // The GL texture of a PNG asset, read on first use; 0 (after one error line) when the file
    // is missing or unreadable, so the material draws untextured.
    GLuint Texture(const std::string& path) {
        auto found = textures.find(path);
        if (found != textures.end()) {
            return found->second;
        }
        GLuint texture = 0;
        const auto file = resources->Resolve(path, {".png"});
        int width = 0;
        int height = 0;
        int channels = 0;
        stbi_set_flip_vertically_on_load(0);  // a global of stb's, which UI sprites set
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
            glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
            stbi_image_free(pixels);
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
        textures.emplace(path, texture);
        return texture;
    }

    // (Re)allocates a depth map of `size` texels a side (1 when unused, so its sampler is
    // always complete).
    static void EnsureShadowMap(ShadowMap& map, int size) {
        if (map.framebuffer != 0 && map.size == size) {
            return;
        }
        if (map.framebuffer == 0) {
            glGenFramebuffers(1, &map.framebuffer);
            glGenTextures(1, &map.texture);
        }
        map.size = size;
        glBindTexture(GL_TEXTURE_2D, map.texture);
        // A 24-bit depth texture takes unsigned integers (WebGL 2 accepts nothing else).
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, map.texture, 0);
        const GLenum noColour = GL_NONE;
        glDrawBuffers(1, &noColour);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Shadow map " + std::to_string(size) + "x" + std::to_string(size) +
                       " is incomplete");
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }

    void EnsureShadowMaps() {
        EnsureShadowMap(directionalShadow, quality == ShadowQuality::High  ? 2048
                                           : quality == ShadowQuality::Low ? 1024
                                                                           : 1);
        EnsureShadowMap(spotShadow, quality == ShadowQuality::High ? 1024 : 1);
    }

    const GpuMesh& Resolve(Entry<MeshRenderer>& entry) {
        MeshRenderer& r = *entry.item;
        const Mesh* model = r.model.get();
        if (entry.gpu == nullptr || entry.model != model ||
            (model == nullptr && entry.primitive != r.mesh)) {
            entry.model = model;
            entry.primitive = r.mesh;
            entry.gpu = model != nullptr ? &Upload(r.model) : &Primitive(r.mesh);
        }
        return *entry.gpu;
    }

    void EnsureTarget(int width, int height) {
        if (framebuffer != 0 && width == targetWidth && height == targetHeight) {
            return;
        }
        if (framebuffer == 0) {
            glGenFramebuffers(1, &framebuffer);
            glGenTextures(1, &colorTexture);
            glGenRenderbuffers(1, &depthBuffer);
        }
        targetWidth = width;
        targetHeight = height;
        glBindTexture(GL_TEXTURE_2D, colorTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture,
                               0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  depthBuffer);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("Render target " + std::to_string(width) + "x" + std::to_string(height) +
                       " is incomplete");
        }
    }

    void CreateSoftBuffers() {
        glGenVertexArrays(1, &softVao);
        glBindVertexArray(softVao);
        glGenBuffers(1, &softBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, softBuffer);
        const auto stride = static_cast<GLsizei>(sizeof(RibbonVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(RibbonVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(RibbonVertex, color)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offsetof(RibbonVertex, edge)));
        glBindVertexArray(0);
    }

    void CreateBeamGeometry() {
        // A unit cone: rings from the source (z = 0) to the end (z = 1) on the unit circle.
        constexpr int kSegments = 32;
        const std::array<float, 7> rings = {0.0f, 0.05f, 0.15f, 0.3f, 0.5f, 0.75f, 1.0f};
        std::vector<Vec3> vertices;
        for (std::size_t j = 0; j + 1 < rings.size(); ++j) {
            for (int i = 0; i < kSegments; ++i) {
                const float a0 = static_cast<float>(i) / kSegments * 2.0f * kPi;
                const float a1 = static_cast<float>(i + 1) / kSegments * 2.0f * kPi;
                const Vec3 p00(std::cos(a0), std::sin(a0), rings[j]);
                const Vec3 p10(std::cos(a1), std::sin(a1), rings[j]);
                const Vec3 p01(std::cos(a0), std::sin(a0), rings[j + 1]);
                const Vec3 p11(std::cos(a1), std::sin(a1), rings[j + 1]);
                vertices.insert(vertices.end(), {p00, p10, p11, p00, p11, p01});
            }
        }
        beamVertexCount = static_cast<GLsizei>(vertices.size());
        glGenVertexArrays(1, &beamVao);
        glBindVertexArray(beamVao);
        glGenBuffers(1, &beamBuffer);
        glBindBuffer(GL_ARRAY_BUFFER, beamBuffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vec3)),
                     vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vec3), nullptr);
        glBindVertexArray(0);
    }

    void UploadSoft(const std::vector<RibbonVertex>& vertices) {
        glBindBuffer(GL_ARRAY_BUFFER, softBuffer);
        const std::size_t bytes = vertices.size() * sizeof(RibbonVertex);
        if (bytes > softCapacity) {
            softCapacity = std::max(bytes, softCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(softCapacity), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    }

    void Release() {
        for (auto& [key, gpu] : gpuMeshes) {
            glDeleteVertexArrays(1, &gpu.vao);
            glDeleteBuffers(1, &gpu.vbo);
            glDeleteBuffers(1, &gpu.ebo);
        }
        gpuMeshes.clear();
        for (auto& [path, texture] : textures) {
            glDeleteTextures(1, &texture);
        }
        textures.clear();
        for (ShadowMap* map : {&directionalShadow, &spotShadow}) {
            if (map->framebuffer != 0) {
                glDeleteFramebuffers(1, &map->framebuffer);
                glDeleteTextures(1, &map->texture);
            }
        }
        glDeleteBuffers(1, &instanceBuffer);
        glDeleteVertexArrays(1, &softVao);
        glDeleteBuffers(1, &softBuffer);
        glDeleteVertexArrays(1, &beamVao);
        glDeleteBuffers(1, &beamBuffer);
        if (framebuffer != 0) {
            glDeleteFramebuffers(1, &framebuffer);
            glDeleteTextures(1, &colorTexture);
            glDeleteRenderbuffers(1, &depthBuffer);
        }
        lit.reset();
        soft.reset();
        beam.reset();
        depth.reset();
    }

    // Frame stages, in the order RenderFrame runs them.
    FrameView MakeView(const Camera& camera, int width, int height, float now);
    LightSet GatherLights(const FrameView& view);
    void PlanShadows(const FrameView& view, const Camera& camera, const LightSet& lights);
    void BuildBatches(const FrameView& view);
    void AddGizmos(Engine& engine, const FrameView& view);
    void UploadInstances(Renderer::FrameStats& stats);
    void DrawShadows(const ShadowMap& map, Renderer::FrameStats& stats);
    void DrawMeshes(const FrameView& view, const LightSet& lights, Renderer::FrameStats& stats);
    void DrawBeams(const FrameView& view, Renderer::FrameStats& stats);
    void BuildStrips(const FrameView& view);
    void DrawStrips(const FrameView& view, Renderer::FrameStats& stats);
    Batch& BatchFor(const GpuMesh& mesh, Blend blend, int group = 0, GLuint texture = 0);

    Camera* MainCamera() {
        Camera* fallback = nullptr;
        for (auto& e : cameras.all()) {
            if (e.item->gameObject().CompareTag("MainCamera")) {
                return e.item;
            }
            if (fallback == nullptr) {
                fallback = e.item;
            }
        }
        if (fallback != nullptr && !warnedUntagged) {
            warnedUntagged = true;
            Log::Info("No camera is tagged MainCamera; drawing from " +
                      fallback->gameObject().name);
        }
        return fallback;
    }
};

// ---- Construction and tracking ------------------------------------------------------------

Renderer::Renderer(Engine& engine, Window& window)
    : owner(engine), window(window), impl(std::make_unique<Impl>()) {
    Impl& m = *impl;
    m.lit = std::make_unique<GlProgram>("lit", shaders::kLitVertex, shaders::kLitFragment);
    m.soft = std::make_unique<GlProgram>("soft", shaders::kSoftVertex, shaders::kSoftFragment);
    m.beam = std::make_unique<GlProgram>("beam", shaders::kBeamVertex, shaders::kBeamFragment);
    m.depth = std::make_unique<GlProgram>("depth", shaders::kDepthVertex, shaders::kDepthFragment);
    m.resources = &engine.resources();
    glGenBuffers(1, &m.instanceBuffer);
    m.CreateSoftBuffers();
    m.CreateBeamGeometry();

    Screen& screen = Screen::Of(engine);
    screen.SetHasWindow(true);
    screen.SetWindowSize(window.drawableWidth(), window.drawableHeight(), window.fullscreen());

    m.listenerId = WindowEvents::Of(engine).AddListener([this](const SDL_Event& event) {
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0 && event.key.keysym.sym == SDLK_F3) {
            gizmos = !gizmos;
        }
        return false;
    });
    hookId = engine.AddHook(FramePhase::Render, [this] { RenderFrame(); });

    // Components already running (a renderer attached to a live scene) are picked up.
    for (const auto& object : engine.scene().objects()) {
        for (const auto& component : object->components()) {
            if (component->IsRunning()) {
                Add(*component);
            }
        }
    }
}

Renderer::~Renderer() {
    owner.RemoveHook(hookId);
    if (auto* events = owner.FindExtension<WindowEvents>()) {
        events->RemoveListener(impl->listenerId);
    }
    impl->Release();
}

void Renderer::Track(Component& drawable) {
    if (!drawable.HasEngine()) {
        return;
    }
    if (Renderer* renderer = Find(drawable.engine())) {
        renderer->Add(drawable);
    }
}

void Renderer::Untrack(Component& drawable) {
    if (!drawable.HasEngine()) {
        return;
    }
    if (Renderer* renderer = Find(drawable.engine())) {
        renderer->Remove(drawable);
    }
}

void Renderer::Add(Component& c) {
    Impl& m = *impl;
    if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
        m.meshes.Add(*r);
    } else if (auto* l = dynamic_cast<Light*>(&c)) {
        m.lights.Add(*l);
    } else if (auto* line = dynamic_cast<LineRenderer*>(&c)) {
        m.lines.Add(*line);
    } else if (auto* t = dynamic_cast<TrailRenderer*>(&c)) {
        m.trails.Add(*t);
    } else if (auto* p = dynamic_cast<ParticleBurst*>(&c)) {
        m.bursts.Add(*p);
    } else if (auto* b = dynamic_cast<VolumetricBeam*>(&c)) {
        m.beams.Add(*b);
    } else if (auto* s = dynamic_cast<RenderSettings*>(&c)) {
        m.environments.Add(*s);
    } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
        m.cameras.Add(*cam);
    }
}

void Renderer::Remove(Component& c) {
    Impl& m = *impl;
    if (auto* r = dynamic_cast<MeshRenderer*>(&c)) {
        m.meshes.Remove(*r);
    } else if (auto* l = dynamic_cast<Light*>(&c)) {
        m.lights.Remove(*l);
    } else if (auto* line = dynamic_cast<LineRenderer*>(&c)) {
        m.lines.Remove(*line);
    } else if (auto* t = dynamic_cast<TrailRenderer*>(&c)) {
        m.trails.Remove(*t);
    } else if (auto* p = dynamic_cast<ParticleBurst*>(&c)) {
        m.bursts.Remove(*p);
    } else if (auto* b = dynamic_cast<VolumetricBeam*>(&c)) {
        m.beams.Remove(*b);
    } else if (auto* s = dynamic_cast<RenderSettings*>(&c)) {
        m.environments.Remove(*s);
    } else if (auto* cam = dynamic_cast<Camera*>(&c)) {
        m.cameras.Remove(*cam);
    }
}

int Renderer::AddOverlayPass(std::function<void()> pass, int order) {
    Impl& m = *impl;
    const int id = m.nextOverlayId++;
    auto at = std::upper_bound(m.overlays.begin(), m.overlays.end(), order,
                               [](int o, const Impl::Overlay& e) { return o < e.order; });
    m.overlays.insert(at, Impl::Overlay{id, order, std::move(pass)});
    return id;
}

void Renderer::RemoveOverlayPass(int id) {
    std::erase_if(impl->overlays, [id](const Impl::Overlay& o) { return o.id == id; });
}

int Renderer::AddGizmoSource(std::function<void(GizmoDrawer& gizmos)> source) {
    const int id = impl->nextOverlayId++;
    impl->gizmoSources.push_back({id, std::move(source)});
    return id;
}

void Renderer::RemoveGizmoSource(int id) {
    std::erase_if(impl->gizmoSources, [id](const Impl::GizmoSource& s) { return s.id == id; });
}

// ---- The frame ----------------------------------------------------------------------------

namespace {

// The state the overlay contract promises; also where the scene passes start from.
void BaselineState(GLuint framebuffer, int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_STENCIL_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    glBindVertexArray(0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
}

void WriteScreenshot(const std::string& path, GLuint framebuffer, int width, int height) {
    // Read as RGBA (the one format every GL dialect reads), kept as RGB.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // GL rows run bottom to top; PNG rows top to bottom.
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> flipped(row * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* from =
            pixels.data() + static_cast<std::size_t>(width) * 4 * (height - 1 - y);
        unsigned char* to = flipped.data() + row * y;
        for (int x = 0; x < width; ++x) {
            std::copy_n(from + 4 * x, 3, to + 3 * x);
        }
    }
    std::error_code ec;
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    if (stbi_write_png(path.c_str(), width, height, 3, flipped.data(), static_cast<int>(row)) ==
        0) {
        Log::Error("Cannot write screenshot " + path);
        return;
    }
    Log::Info("Screenshot saved to " + path);
}

}  // namespace

FrameView Renderer::Impl::MakeView(const Camera& camera, int width, int height, float now) {
    FrameView view;
    view.width = width;
    view.height = height;
    view.now = now;
    const Mat4 projection =
        camera.ProjectionMatrix(static_cast<float>(width) / static_cast<float>(height));
    view.viewProjection = projection * camera.ViewMatrix();
    view.planes = FrustumPlanes(view.viewProjection);
    view.eye = camera.transform().position();
    view.right = camera.transform().right();
    view.up = camera.transform().up();
    // About one and a half pixels at any distance.
    view.minLineWidthPerMetre =
        1.5f * 2.0f * std::tan(camera.fieldOfView * 0.5f * kDeg2Rad) / static_cast<float>(height);
    for (auto& e : environments.all()) {
        view.ambient = Rgb(e.item->ambientColor);
        if (e.item->fog) {
            view.fogColor = Rgb(e.item->fogColor);
            view.fogDensity = e.item->fogDensity;
        }
        break;
    }
    return view;
}

LightSet Renderer::Impl::GatherLights(const FrameView& view) {
    // Every directional light up to the limit; the spots and points nearest the eye.
    LightSet set;
    std::vector<std::pair<float, PointLight>> points;
    std::vector<std::pair<float, SpotLight>> spots;
    for (auto& e : lights.all()) {
        const Light& light = *e.item;
        if (light.intensity <= 0.0f) {
            continue;
        }
        const Vec3 color = Rgb(light.color, light.intensity);
        const Vec3 position = light.transform().position();
        const float distance = Magnitude(position - view.eye) - light.range;
        switch (light.type()) {
            case LightType::Directional:
                set.directional.emplace_back(light.transform().forward(), color);
                break;
            case LightType::Point:
                points.push_back({distance, {position, light.range, color}});
                break;
            case LightType::Spot:
                spots.push_back({distance,
                                 {position, light.range, light.transform().forward(),
                                  std::cos(light.spotAngle * 0.5f * kDeg2Rad), color}});
                break;
        }
    }
    // A playing burst's flash lights its surroundings, fading with the burst.
    for (auto& e : bursts.all()) {
        const ParticleBurst& burst = *e.item;
        if (burst.flashIntensity > 0.0f && burst.IsPlaying(view.now)) {
            const float fade = 1.0f - (view.now - burst.playTime()) / burst.lifetime;
            const Vec3 position = burst.transform().position();
            points.push_back(
                {Magnitude(position - view.eye) - burst.flashRange,
                 {position, burst.flashRange, Rgb(burst.color, burst.flashIntensity * fade)}});
        }
    }
    const auto nearest = [](const auto& a, const auto& b) { return a.first < b.first; };
    std::stable_sort(points.begin(), points.end(), nearest);
    std::stable_sort(spots.begin(), spots.end(), nearest);
    set.directional.resize(std::min<std::size_t>(set.directional.size(), shaders::kMaxDirectional));
    for (std::size_t i = 0; i < points.size() && i < shaders::kMaxPoint; ++i) {
        set.points.push_back(points[i].second);
    }
    float brightest = 0.0f;
    for (std::size_t i = 0; i < spots.size() && i < shaders::kMaxSpot; ++i) {
        set.spots.push_back(spots[i].second);
        const Vec3 c = spots[i].second.color;
        if (c.x + c.y + c.z > brightest) {
            brightest = c.x + c.y + c.z;
            set.shadowSpot = static_cast<int>(i);
        }
    }
    return set;
}

void Renderer::Impl::PlanShadows(const FrameView& view, const Camera& camera, const LightSet& set) {
    directionalShadow.active = false;
    spotShadow.active = false;
    EnsureShadowMaps();
    if (quality == ShadowQuality::Off) {
        return;
    }
    if (!set.directional.empty()) {
        // Fitted to what the camera sees of the ground and of anything up to a tall zombie's
        // height above it: the frustum's corner rays cut at y = 0 and y = 2.5 (or at 60 m).
        // The light's view is anchored at the world origin and the box snapped to whole
        // texels in it, so the map does not shimmer as the camera moves.
        constexpr float kReach = 60.0f;
        constexpr float kCasterReach = 80.0f;  // towards the light, for tall or far casters
        const Mat4 inverse = glm::inverse(view.viewProjection);
        const Vec3 direction = Normalized(set.directional[0].first);
        const Vec3 up = std::abs(direction.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Up();
        const Mat4 lightView = glm::lookAt(-direction * 100.0f, Vec3(0.0f), up);
        Vec3 low(1e30f);
        Vec3 high(-1e30f);
        for (int corner = 0; corner < 4; ++corner) {
            const Vec4 ndc(corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, 1.0f, 1.0f);
            const Vec4 far = inverse * ndc;
            const Vec3 ray = Normalized(Vec3(far) / far.w - view.eye);
            for (float height : {0.0f, 2.5f}) {
                float t = kReach;
                if (ray.y < -1e-4f) {
                    t = std::clamp((height - view.eye.y) / ray.y, camera.nearClipPlane, kReach);
                }
                const Vec3 p(lightView * Vec4(view.eye + ray * t, 1.0f));
                low = glm::min(low, p);
                high = glm::max(high, p);
            }
        }
        ShadowMap& map = directionalShadow;
        const float extent =
            std::ceil((std::max(high.x - low.x, high.y - low.y) + 2.0f) / 4.0f) * 4.0f;
        const float texel = extent / static_cast<float>(map.size);
        const float cx = std::floor((low.x + high.x) * 0.5f / texel) * texel;
        const float cy = std::floor((low.y + high.y) * 0.5f / texel) * texel;
        const float half = extent * 0.5f;
        const Mat4 projection = glm::ortho(cx - half, cx + half, cy - half, cy + half,
                                           -high.z - kCasterReach, -low.z + 1.0f);
        map.viewProjection = projection * lightView;
        map.planes = FrustumPlanes(map.viewProjection);
        map.normalOffset = texel * 1.5f;
        map.bias = 0.0005f;
        map.active = true;
    }
    if (quality == ShadowQuality::High && set.shadowSpot >= 0) {
        const SpotLight& spot = set.spots[static_cast<std::size_t>(set.shadowSpot)];
        const Vec3 up = std::abs(spot.direction.y) > 0.99f ? Vec3(0.0f, 0.0f, 1.0f) : Up();
        const float angle =
            std::min(std::acos(spot.cosOuter) * 2.0f + 4.0f * kDeg2Rad, 170.0f * kDeg2Rad);
        ShadowMap& map = spotShadow;
        map.viewProjection = glm::perspective(angle, 1.0f, 0.2f, std::max(spot.range, 0.5f)) *
                             glm::lookAt(spot.position, spot.position + spot.direction, up);
        map.planes = FrustumPlanes(map.viewProjection);
        // About one and a half texels at any distance.
        map.normalOffset = 1.5f * 2.0f * std::tan(angle * 0.5f) / static_cast<float>(map.size);
        map.bias = 0.00005f;
        map.active = true;
    }
}

Batch& Renderer::Impl::BatchFor(const GpuMesh& mesh, Blend blend, int group, GLuint texture) {
    const auto key = std::make_tuple(&mesh, static_cast<int>(blend) + 16 * group, texture);
    auto it = batchIndex.find(key);
    if (it == batchIndex.end()) {
        it = batchIndex.emplace(key, batches.size()).first;
        Batch batch;
        batch.mesh = &mesh;
        batch.blend = blend;
        batch.texture = texture;
        // Scene meshes that are opaque cast shadows; gizmos and see-through meshes do not.
        batch.casts = group == 0 && blend == Blend::Opaque;
        batches.push_back(std::move(batch));
    }
    return batches[it->second];
}

void Renderer::Impl::BuildBatches(const FrameView& view) {
    // One batch per mesh, blend mode and texture; instances outside the view are left out,
    // unless they are opaque and inside a shadow map's volume (they may cast into view).
    batches.clear();
    batchIndex.clear();
    for (auto& e : meshes.all()) {
        const MeshRenderer& r = *e.item;
        const GpuMesh& gpu = Resolve(e);
        const Mat4& model = r.transform().localToWorldMatrix();
        const Vec3 centre(model[3]);
        const float scale = std::max(
            {Magnitude(Vec3(model[0])), Magnitude(Vec3(model[1])), Magnitude(Vec3(model[2]))});
        const float radius = gpu.radius * scale;
        const Material& mat = r.material;
        const Blend blend = mat.additive      ? Blend::Additive
                            : mat.transparent ? Blend::Transparent
                                              : Blend::Opaque;
        const bool visible = SphereVisible(view.planes, centre, radius);
        if (!visible &&
            (blend != Blend::Opaque ||
             !((directionalShadow.active &&
                SphereVisible(directionalShadow.planes, centre, radius)) ||
               (spotShadow.active && SphereVisible(spotShadow.planes, centre, radius))))) {
            continue;
        }
        const GLuint texture = mat.texture.empty() ? 0 : Texture(mat.texture);
        Batch& batch = BatchFor(gpu, blend, 0, texture);
        const float alpha = blend == Blend::Opaque ? 1.0f : mat.color.a;
        const InstanceData instance{model, Vec4(mat.color.r, mat.color.g, mat.color.b, alpha),
                                    Vec4(mat.emissive.r, mat.emissive.g, mat.emissive.b,
                                         texture != 0 ? mat.textureTiling : 0.0f)};
        if (visible) {
            batch.instances.push_back(instance);
            batch.depths.push_back(SqrMagnitude(centre - view.eye));
        } else {
            batch.casters.push_back(instance);
        }
    }
}

void Renderer::Impl::AddGizmos(Engine& engine, const FrameView& view) {
    // Every component of every active object draws; spheres join the mesh batches (flat,
    // in their colour), lines and wire spheres go to the line list.
    GizmoDrawer& drawer = gizmoDrawer;
    drawer.Clear();
    drawer.color = {1.0f, 1.0f, 1.0f, 1.0f};
    for (const auto& object : engine.scene().objects()) {
        if (!object->activeInHierarchy() || object->IsDestroying()) {
            continue;
        }
        for (const auto& component : object->components()) {
            Component& c = *component;
            engine.SafeCall(c, "OnDrawGizmos", [&] { c.OnDrawGizmos(drawer); });
        }
    }
    for (const GizmoSource& source : gizmoSources) {
        source.draw(drawer);
    }
    const auto addLine = [&](Vec3 a, Vec3 b, Color color) {
        const Vec4 c(color.r * color.a, color.g * color.a, color.b * color.a, color.a);
        gizmoLines.push_back({a, c, {0.0f, 0.0f}});
        gizmoLines.push_back({b, c, {0.0f, 0.0f}});
    };
    const GpuMesh& sphere = Primitive("Sphere");
    for (const GizmoDrawer::Sphere& s : drawer.spheres()) {
        if (s.wire) {
            constexpr int kSteps = 32;
            for (int axis = 0; axis < 3; ++axis) {
                const auto at = [&](int k) {
                    const float a = static_cast<float>(k) / kSteps * 2.0f * kPi;
                    const float c = std::cos(a) * s.radius;
                    const float d = std::sin(a) * s.radius;
                    return s.center + (axis == 0   ? Vec3(c, d, 0.0f)
                                       : axis == 1 ? Vec3(c, 0.0f, d)
                                                   : Vec3(0.0f, c, d));
                };
                for (int i = 0; i < kSteps; ++i) {
                    addLine(at(i), at(i + 1), s.color);
                }
            }
            continue;
        }
        const Blend blend = s.color.a < 1.0f ? Blend::Transparent : Blend::Opaque;
        Batch& batch = BatchFor(sphere, blend, 1);
        const Mat4 model = glm::scale(glm::translate(Mat4(1.0f), s.center), Vec3(s.radius * 2.0f));
        batch.instances.push_back({model, Vec4(0.0f, 0.0f, 0.0f, s.color.a),
                                   Vec4(s.color.r, s.color.g, s.color.b, 0.0f)});
        batch.depths.push_back(SqrMagnitude(s.center - view.eye));
    }
    for (const GizmoDrawer::Line& l : drawer.lines()) {
        addLine(l.from, l.to, l.color);
    }
}

void Renderer::Impl::UploadInstances(Renderer::FrameStats& stats) {
    // Opaque batches first, each near to far so that hidden pixels fail the depth test
    // before they are shaded; then transparent ones far to near; then additive ones.
    std::stable_sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        return static_cast<int>(a.blend) < static_cast<int>(b.blend);
    });
    instanceUpload.clear();
    for (Batch& batch : batches) {
        if (batch.blend != Blend::Additive) {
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
        batch.firstInstance = instanceUpload.size();
        instanceUpload.insert(instanceUpload.end(), batch.instances.begin(), batch.instances.end());
        instanceUpload.insert(instanceUpload.end(), batch.casters.begin(), batch.casters.end());
        stats.meshInstances += static_cast<int>(batch.instances.size());
        stats.triangles += static_cast<int>(batch.instances.size()) * batch.mesh->indexCount / 3;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const std::size_t bytes = instanceUpload.size() * sizeof(InstanceData);
    if (bytes > instanceCapacity) {
        instanceCapacity = std::max(bytes, instanceCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instanceUpload.data());
    }
}

void Renderer::Impl::DrawShadows(const ShadowMap& map, Renderer::FrameStats& stats) {
    // Depth only, back faces (seen from the light) only: the lit side of a closed mesh is
    // never compared with itself, which keeps acne off without a large bias; the polygon
    // offset covers the slopes. Our light views do not mirror, so fronts stay CCW.
    glBindFramebuffer(GL_FRAMEBUFFER, map.framebuffer);
    glViewport(0, 0, map.size, map.size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.0f, 2.0f);
    GlProgram& p = *depth;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(map.viewProjection));
    for (const Batch& batch : batches) {
        const std::size_t count = batch.instances.size() + batch.casters.size();
        if (!batch.casts || count == 0) {
            continue;
        }
        glBindVertexArray(batch.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        SetInstanceAttributes(batch.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(count));
        ++stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glCullFace(GL_BACK);
}

void Renderer::Impl::DrawMeshes(const FrameView& view, const LightSet& set,
                                Renderer::FrameStats& stats) {
    // The view mirrors Z, which turns the counter-clockwise front faces of our meshes
    // clockwise on screen.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    GlProgram& p = *lit;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(view.eye));
    glUniform3fv(p.Uniform("uAmbient"), 1, glm::value_ptr(view.ambient));
    glUniform3fv(p.Uniform("uFogColor"), 1, glm::value_ptr(view.fogColor));
    glUniform1f(p.Uniform("uFogDensity"), view.fogDensity);
    const auto at = [](const char* name, std::size_t i) {
        return std::string(name) + "[" + std::to_string(i) + "]";
    };
    glUniform1i(p.Uniform("uDirectionalCount"), static_cast<GLint>(set.directional.size()));
    for (std::size_t i = 0; i < set.directional.size(); ++i) {
        glUniform3fv(p.Uniform(at("uDirectionalDirection", i).c_str()), 1,
                     glm::value_ptr(set.directional[i].first));
        glUniform3fv(p.Uniform(at("uDirectionalColor", i).c_str()), 1,
                     glm::value_ptr(set.directional[i].second));
    }
    glUniform1i(p.Uniform("uPointCount"), static_cast<GLint>(set.points.size()));
    for (std::size_t i = 0; i < set.points.size(); ++i) {
        const PointLight& l = set.points[i];
        glUniform4f(p.Uniform(at("uPointPositionRange", i).c_str()), l.position.x, l.position.y,
                    l.position.z, l.range);
        glUniform3fv(p.Uniform(at("uPointColor", i).c_str()), 1, glm::value_ptr(l.color));
    }
    glUniform1i(p.Uniform("uSpotCount"), static_cast<GLint>(set.spots.size()));
    for (std::size_t i = 0; i < set.spots.size(); ++i) {
        const SpotLight& l = set.spots[i];
        glUniform4f(p.Uniform(at("uSpotPositionRange", i).c_str()), l.position.x, l.position.y,
                    l.position.z, l.range);
        glUniform4f(p.Uniform(at("uSpotDirectionCos", i).c_str()), l.direction.x, l.direction.y,
                    l.direction.z, l.cosOuter);
        glUniform3fv(p.Uniform(at("uSpotColor", i).c_str()), 1, glm::value_ptr(l.color));
    }
    // Texture units: 0 the batch's texture, 1 and 2 the shadow maps.
    glUniform1i(p.Uniform("uAlbedo"), 0);
    glUniform1i(p.Uniform("uDirShadowMap"), 1);
    glUniform1i(p.Uniform("uSpotShadowMap"), 2);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, directionalShadow.texture);
    glActiveTexture(GL_TEXTURE2);
    glBindTexture(GL_TEXTURE_2D, spotShadow.texture);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(p.Uniform("uShadowTaps"), quality == ShadowQuality::High ? 3 : 2);
    glUniform1i(p.Uniform("uDirShadowOn"), directionalShadow.active ? 1 : 0);
    glUniform1f(p.Uniform("uShadowAmbient"), 0.45f);
    glUniformMatrix4fv(p.Uniform("uDirShadowMatrix"), 1, GL_FALSE,
                       glm::value_ptr(directionalShadow.viewProjection));
    glUniform3f(p.Uniform("uDirShadowParams"), 1.0f / static_cast<float>(directionalShadow.size),
                directionalShadow.normalOffset, directionalShadow.bias);
    glUniform1i(p.Uniform("uSpotShadowIndex"), spotShadow.active ? set.shadowSpot : -1);
    glUniformMatrix4fv(p.Uniform("uSpotShadowMatrix"), 1, GL_FALSE,
                       glm::value_ptr(spotShadow.viewProjection));
    glUniform3f(p.Uniform("uSpotShadowParams"), 1.0f / static_cast<float>(spotShadow.size),
                spotShadow.normalOffset, spotShadow.bias);
    Blend current = Blend::Opaque;
    GLuint boundTexture = 0;
    glBindTexture(GL_TEXTURE_2D, 0);
    glUniform1i(p.Uniform("uAdditive"), 0);
    for (const Batch& batch : batches) {
        if (batch.instances.empty()) {
            continue;
        }
        if (batch.texture != boundTexture) {
            boundTexture = batch.texture;
            glBindTexture(GL_TEXTURE_2D, boundTexture);
        }
        if (batch.blend != current) {
            current = batch.blend;
            glEnable(GL_BLEND);
            glDepthMask(GL_FALSE);
            if (current == Blend::Additive) {
                glBlendFunc(GL_ONE, GL_ONE);
                glUniform1i(p.Uniform("uAdditive"), 1);
            } else {
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
        }
        glBindVertexArray(batch.mesh->vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
        SetInstanceAttributes(batch.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, batch.mesh->indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instances.size()));
        ++stats.drawCalls;
    }
}

void Renderer::Impl::DrawBeams(const FrameView& view, Renderer::FrameStats& stats) {
    // Additive over everything solid, seen from inside and out.
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    if (beams.all().empty()) {
        return;
    }
    GlProgram& p = *beam;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(view.eye));
    glUniform1f(p.Uniform("uFogDensity"), view.fogDensity * 0.5f);
    glBindVertexArray(beamVao);
    for (auto& e : beams.all()) {
        const VolumetricBeam& b = *e.item;
        if (b.intensity <= 0.0f || b.length <= 0.0f) {
            continue;
        }
        const Mat4 model = glm::translate(Mat4(1.0f), b.transform().position()) *
                           glm::mat4_cast(b.transform().rotation());
        glUniformMatrix4fv(p.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
        glUniform1f(p.Uniform("uStartRadius"), b.startRadius);
        glUniform1f(p.Uniform("uEndRadius"), b.EndRadius());
        glUniform1f(p.Uniform("uLength"), b.length);
        glUniform3fv(p.Uniform("uColor"), 1, glm::value_ptr(Rgb(b.color, b.color.a)));
        glUniform1f(p.Uniform("uIntensity"), b.intensity);
        glDrawArrays(GL_TRIANGLES, 0, beamVertexCount);
        ++stats.drawCalls;
    }
}

void Renderer::Impl::BuildStrips(const FrameView& view) {
    // Lines, trails and particles as camera-facing strips and sprites, by blend mode.
    softAlpha.clear();
    softAdditive.clear();
    std::vector<Vec3> points;
    std::vector<float> widths;
    std::vector<Color> colors;
    for (auto& e : lines.all()) {
        const LineRenderer& line = *e.item;
        points = line.WorldPositions();
        widths.assign(points.size(), line.width);
        colors.assign(points.size(), line.color);
        RibbonBuilder::AddStrip(line.additive ? softAdditive : softAlpha, points, widths, colors,
                                view.eye, view.minLineWidthPerMetre);
    }
    for (auto& e : trails.all()) {
        const TrailRenderer& trail = *e.item;
        if (trail.time <= 0.0f) {
            continue;
        }
        points.clear();
        widths.clear();
        colors.clear();
        const auto add = [&](Vec3 p, float age) {
            const float t = std::clamp(age / trail.time, 0.0f, 1.0f);
            points.push_back(p);
            widths.push_back(Lerp(trail.width, trail.endWidth, t));
            Color c = trail.color;
            c.a *= 1.0f - t;
            colors.push_back(c);
        };
        for (const TrailRenderer::Point& p : trail.points()) {
            if (view.now - p.time <= trail.time) {
                add(p.position, view.now - p.time);
            }
        }
        const Vec3 head = trail.transform().position();
        if (points.empty() || Magnitude(head - points.back()) > 1e-4f) {
            add(head, 0.0f);
        }
        RibbonBuilder::AddStrip(trail.additive ? softAdditive : softAlpha, points, widths, colors,
                                view.eye, view.minLineWidthPerMetre);
    }
    for (auto& e : bursts.all()) {
        const ParticleBurst& burst = *e.item;
        if (!burst.IsPlaying(view.now)) {
            continue;
        }
        const float age = view.now - burst.playTime();
        const float t = std::clamp(age / burst.lifetime, 0.0f, 1.0f);
        Color c = burst.color;
        c.a *= 1.0f - t;
        for (const ParticleBurst::Particle& p : burst.particles()) {
            RibbonBuilder::AddBillboard(
                burst.additive ? softAdditive : softAlpha, burst.PositionAt(p, age),
                burst.size * p.sizeScale * (1.0f - 0.6f * t), c, view.right, view.up);
        }
    }
}

void Renderer::Impl::DrawStrips(const FrameView& view, Renderer::FrameStats& stats) {
    GlProgram& p = *soft;
    p.Use();
    glUniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.viewProjection));
    glUniform3fv(p.Uniform("uCameraPosition"), 1, glm::value_ptr(view.eye));
    glUniform1f(p.Uniform("uFogDensity"), view.fogDensity);
    glUniform1i(p.Uniform("uSoft"), 1);
    glBindVertexArray(softVao);
    const auto draw = [&](const std::vector<RibbonVertex>& vertices, GLenum mode) {
        if (vertices.empty()) {
            return;
        }
        UploadSoft(vertices);
        glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
        ++stats.drawCalls;
    };
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    draw(softAlpha, GL_TRIANGLES);
    glBlendFunc(GL_ONE, GL_ONE);
    draw(softAdditive, GL_TRIANGLES);
    if (!gizmoLines.empty()) {
        glUniform1i(p.Uniform("uSoft"), 0);
        glUniform1f(p.Uniform("uFogDensity"), 0.0f);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        draw(gizmoLines, GL_LINES);
    }
}

void Renderer::RenderFrame() {
    Impl& m = *impl;
    FrameStats stats;
    Screen& screen = Screen::Of(owner);
    const int width = screen.width();
    const int height = screen.height();
    m.EnsureTarget(width, height);
    BaselineState(m.framebuffer, width, height);

    Camera* camera = m.MainCamera();
    const Color clear = camera != nullptr ? camera->backgroundColor : Color{0, 0, 0, 1};
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    if (camera == nullptr) {
        if (!m.warnedNoCamera) {
            m.warnedNoCamera = true;
            Log::Info("Nothing to draw: the scene has no enabled Camera");
        }
    } else {
        m.warnedNoCamera = false;
        const FrameView view = m.MakeView(*camera, width, height, owner.time().time);
        const LightSet lights = m.GatherLights(view);
        m.quality = shadows;
        m.PlanShadows(view, *camera, lights);
        m.BuildBatches(view);
        m.gizmoLines.clear();
        if (gizmos) {
            m.AddGizmos(owner, view);
        }
        m.UploadInstances(stats);
        for (const ShadowMap* map : {&m.directionalShadow, &m.spotShadow}) {
            if (map->active) {
                m.DrawShadows(*map, stats);
            }
        }
        BaselineState(m.framebuffer, width, height);
        m.DrawMeshes(view, lights, stats);
        m.DrawBeams(view, stats);
        m.BuildStrips(view);
        m.DrawStrips(view, stats);
    }

    // Overlays (UI) on the finished scene.
    for (std::size_t i = 0; i < m.overlays.size(); ++i) {
        BaselineState(m.framebuffer, width, height);
        const auto pass = m.overlays[i].pass;
        pass();
    }
    BaselineState(m.framebuffer, width, height);

    for (const std::string& path : screen.TakeScreenshotRequests()) {
        WriteScreenshot(path, m.framebuffer, width, height);
    }

    // Scale into the window, aspect kept, black bars around.
    const Screen::Viewport v = screen.WindowViewport();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, window.drawableWidth(), window.drawableHeight());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    const bool sameSize = v.width == width && v.height == height;
    glBlitFramebuffer(0, 0, width, height, v.x, v.y, v.x + v.width, v.y + v.height,
                      GL_COLOR_BUFFER_BIT, sameSize ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    window.Present();
    lastStats = stats;
}

}  // namespace engine
