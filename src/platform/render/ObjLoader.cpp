/*
 * Turns the text of an OBJ model into a Mesh. Load finds and reads the file and hands the whole
 * text to Parse, which walks it once from top to bottom, gathering positions, normals and texture
 * coordinates and building triangles as soon as a face line appears. A face can therefore refer
 * only to attributes written above it. Whatever is malformed ends in an ObjError, which Load turns
 * into a log line and a box, while direct callers of Parse receive the exception itself.
 */
#include "platform/render/ObjLoader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/NumberText.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {

// Parse cuts lines at '\n' only, so the '\r' of a CRLF file is still at the end of the line and
// has to go here. The result is a view into the caller's text, valid only as long as that text
// lives.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
        s.remove_prefix(1);
    }
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

// Runs of blanks count as one separator, so no word is ever empty: "f  1 2 3" gives four words. An
// empty input gives an empty list.
std::vector<std::string_view> SplitWords(std::string_view s) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < s.size() && s[i] != ' ' && s[i] != '\t') {
            ++i;
        }
        if (i > start) {
            words.push_back(s.substr(start, i - start));
        }
    }
    return words;
}

[[noreturn]] void Fail(int line, const std::string& what) {
    throw ObjError("line " + std::to_string(line) + ": " + what);
}

float ParseFloat(std::string_view word, int line) {
    float value = 0.0f;
    auto [ptr, ec] = FromChars(word.data(), word.data() + word.size(), value);
    // The whole word has to be used up, so "1.5x" is refused instead of being read as 1.5.
    // Infinities and NaN are refused too, because they would spread through normals and positions.
    if (ec != std::errc() || ptr != word.data() + word.size() || !std::isfinite(value)) {
        Fail(line, "expected a number, got \"" + std::string(word) + "\"");
    }
    return value;
}

// A 1-based (or negative, counted from the end) OBJ index to a 0-based one.
int ResolveIndex(std::string_view word, std::size_t count, int line, const char* what) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
    // An empty word fails here as well, which is how a corner such as "/2" is rejected. Zero is
    // never valid, since OBJ counts from 1.
    if (ec != std::errc() || ptr != word.data() + word.size() || value == 0) {
        Fail(line, std::string("bad ") + what + " index \"" + std::string(word) + "\"");
    }
    // With 8 entries, 3 becomes 2, -1 becomes 7 and -8 becomes 0, while -9 gives -1 and fails the
    // range check. The count is made signed first so that adding a negative index works.
    const long long resolved = value > 0 ? value - 1 : static_cast<long long>(count) + value;
    if (resolved < 0 || resolved >= static_cast<long long>(count)) {
        Fail(line, std::string(what) + " index " + std::to_string(value) + " out of range");
    }
    return static_cast<int>(resolved);
}

}  // namespace

std::shared_ptr<Mesh> ObjLoader::Parse(std::string_view text) {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    auto mesh = std::make_shared<Mesh>();
    // Shared vertices for corners that carry a normal; flat faces get their own vertices.
    std::map<std::tuple<int, int, int>, std::uint32_t> shared;

    int lineNumber = 0;
    std::size_t pos = 0;
    // The comparison includes the end so that a last line without '\n' is still read; pos then
    // becomes size + 1 and the loop stops. Empty text makes one pass over an empty line.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        std::string_view line = Trim(text.substr(pos, end - pos));
        pos = end + 1;
        // Counted before any line is skipped, so blank and comment lines keep the numbers in error
        // messages in step with the file.
        ++lineNumber;
        if (const auto hash = line.find('#'); hash != std::string_view::npos) {
            line = Trim(line.substr(0, hash));
        }
        // Past this check the line holds at least one word, which words[0] relies on.
        if (line.empty()) {
            continue;
        }
        const std::vector<std::string_view> words = SplitWords(line);
        const std::string_view key = words[0];
        if (key == "v" || key == "vn") {
            // Words after the third number are ignored.
            if (words.size() < 4) {
                Fail(lineNumber, std::string(key) + " needs three numbers");
            }
            const Vec3 v(ParseFloat(words[1], lineNumber), ParseFloat(words[2], lineNumber),
                         ParseFloat(words[3], lineNumber));
            (key == "v" ? positions : normals).push_back(key == "v" ? v : Normalized(v));
        } else if (key == "vt") {
            if (words.size() < 3) {
                Fail(lineNumber, "vt needs two numbers");
            }
            uvs.emplace_back(ParseFloat(words[1], lineNumber), ParseFloat(words[2], lineNumber));
        } else if (key == "f") {
            if (words.size() < 4) {
                Fail(lineNumber, "a face needs at least three corners");
            }
            // Indices are 0-based here; -1 in t or n means the corner has none.
            struct Corner {
                int v, t, n;
            };
            std::vector<Corner> corners;
            for (std::size_t i = 1; i < words.size(); ++i) {
                const std::string_view w = words[i];
                // For "3//5" the rest is "/5", so the texture part is empty and the normal is 5.
                // Without a slash, substr takes the whole word as the vertex index.
                const auto s1 = w.find('/');
                Corner c{ResolveIndex(w.substr(0, s1), positions.size(), lineNumber, "vertex"), -1,
                         -1};
                if (s1 != std::string_view::npos) {
                    const std::string_view rest = w.substr(s1 + 1);
                    const auto s2 = rest.find('/');
                    const std::string_view t = rest.substr(0, s2);
                    if (!t.empty()) {
                        c.t = ResolveIndex(t, uvs.size(), lineNumber, "texture");
                    }
                    // A second slash demands a normal: "3/4/" is an error, while "3/" passes as a
                    // corner without texture.
                    if (s2 != std::string_view::npos) {
                        c.n =
                            ResolveIndex(rest.substr(s2 + 1), normals.size(), lineNumber, "normal");
                    }
                }
                corners.push_back(c);
            }
            const Vec3 a = positions[static_cast<std::size_t>(corners[0].v)];
            Vec3 faceNormal(0.0f);
            for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
                // Each cross product is twice its triangle's area long, so large triangles weigh
                // more and a degenerate one adds nothing. Corners (0,0,0), (1,0,0), (0,1,0) give
                // (0,0,1), towards the side that sees them counter-clockwise.
                faceNormal += glm::cross(positions[static_cast<std::size_t>(corners[i].v)] - a,
                                         positions[static_cast<std::size_t>(corners[i + 1].v)] - a);
            }
            faceNormal = Normalized(faceNormal);
            std::vector<std::uint32_t> ids;
            for (const Corner& c : corners) {
                const Vec2 uv = c.t >= 0 ? uvs[static_cast<std::size_t>(c.t)] : Vec2(0.0f);
                const Vec3 p = positions[static_cast<std::size_t>(c.v)];
                if (c.n >= 0) {
                    // Corners share a vertex only if all three indices match. Two quads that meet
                    // at an edge with the same normal and texture indices need 6 vertices, not 8.
                    const auto k = std::make_tuple(c.v, c.t, c.n);
                    auto it = shared.find(k);
                    if (it == shared.end()) {
                        it = shared
                                 .emplace(k, mesh->AddVertex(
                                                 p, normals[static_cast<std::size_t>(c.n)], uv))
                                 .first;
                    }
                    ids.push_back(it->second);
                } else {
                    ids.push_back(mesh->AddVertex(p, faceNormal, uv));
                }
            }
            // The file's winding is kept as written (counter-clockwise is the front).
            for (std::size_t i = 1; i + 1 < ids.size(); ++i) {
                // A fan around the first corner: a quad gives (0,1,2) and (0,2,3), and n corners
                // give n - 2 triangles.
                mesh->indices.insert(mesh->indices.end(), {ids[0], ids[i], ids[i + 1]});
            }
        } else if (key == "o" || key == "g" || key == "s" || key == "usemtl" || key == "mtllib" ||
                   key == "l" || key == "p") {
            continue;
        } else {
            Fail(lineNumber, "unknown statement \"" + std::string(key) + "\"");
        }
    }
    if (mesh->indices.empty()) {
        throw ObjError("no faces");
    }
    return mesh;
}

std::shared_ptr<Mesh> ObjLoader::Load(Resources& resources, const std::string& path) {
    const auto file = resources.Resolve(path, {".obj"});
    if (!file) {
        return nullptr;
    }
    try {
        std::ifstream in(*file, std::ios::binary);
        if (!in) {
            throw ObjError("cannot be read");
        }
        std::ostringstream text;
        text << in.rdbuf();
        // Parse works on views into this temporary string, which lives until the call returns; the
        // mesh keeps numbers, not views.
        return Parse(text.str());
    } catch (const ObjError& e) {
        Log::Error(file->lexically_relative(resources.root()).string() + ": " + e.what() +
                   "; drawing a box instead");
        return Mesh::CreateBox();
    }
}

}  // namespace engine
