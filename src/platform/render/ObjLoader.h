#pragma once
// Reads our own Wavefront OBJ models: v, vt, vn and f lines (v, v/vt, v//vn, v/vt/vn, negative
// indices, polygons as fans); o, g, s, usemtl, mtllib and comments are ignored. Faces without
// normals get flat normals. Errors name the line: "line 12: face index 9 out of range".

#include <memory>
#include <stdexcept>
#include <string_view>

#include "platform/render/Mesh.h"

namespace engine {

class Resources;

class ObjError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class ObjLoader {
  public:
    // Throws ObjError on a malformed file or one without faces.
    static std::shared_ptr<Mesh> Parse(std::string_view text);
    // The Mesh asset loader: "models/Zombie" finds models/Zombie.obj. A missing file gives
    // nullptr (the scene loader logs it); a malformed one logs one error line naming the
    // file and the line and gives a placeholder box.
    static std::shared_ptr<Mesh> Load(Resources& resources, const std::string& path);
};

}  // namespace engine
