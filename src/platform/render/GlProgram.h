#pragma once
// A linked GL shader program with cached uniform locations. Internal to the render module
// (needs a current GL context); compile and link errors throw with the driver's log.

#include "platform/render/GlDialect.h"

#include <string>
#include <unordered_map>

namespace engine {

class GlProgram {
  public:
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(program); }
    // -1 for a uniform the driver optimised away (setting it is then a no-op).
    GLint Uniform(const char* name);

  private:
    GLuint program = 0;
    std::unordered_map<std::string, GLint> locations;
};

}  // namespace engine
