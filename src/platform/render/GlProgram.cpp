/*
 * Builds a GL program from a vertex and a fragment source, each compiled by Compile before the
 * constructor links them. Uniform then asks the driver once per name and answers repeats from its
 * map.
 */
#include "platform/render/GlProgram.h"

#include <stdexcept>
#include <vector>

namespace engine {
namespace {

GLuint Compile(const char* name, GLenum stage, const char* source) {
    const GLuint shader = glCreateShader(stage);
    const char* parts[2] = {gl::kShaderHeader, source};
    // The header goes first because #version must precede the rest of a shader; null lengths mean
    // both strings are zero-terminated.
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so the log reads as an empty string when the driver reports
        // length 0.
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("shader ") + name +
                                 (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + ": " +
                                 log.data());
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion here; GL frees them along with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
        glGetProgramInfoLog(program, length, nullptr, log.data());
        // The destructor does not run when the constructor throws, so the program is released
        // here.
        glDeleteProgram(program);
        throw std::runtime_error(std::string("shader ") + name + " (link): " + log.data());
    }
}

GlProgram::~GlProgram() {
    glDeleteProgram(program);
}

GLint GlProgram::Uniform(const char* name) {
    auto it = locations.find(name);
    if (it == locations.end()) {
        // A location of -1 is cached too, so an absent uniform is looked up once.
        it = locations.emplace(name, glGetUniformLocation(program, name)).first;
    }
    return it->second;
}

}  // namespace engine
