#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace hg::engine {

// The renderer's shader programs as source text. Each body is written in the common subset of GLSL 3.30
// core and GLSL ES 3.00, so the same program runs on the desktop and on phones; only the version line and
// the precision lines differ.
class GlShaders {
public:
    enum class Dialect { Desktop330, Es300 };

    struct Program {
        std::string name;
        std::string vertex;
        std::string fragment;
    };

    // "mesh" and "meshtex" (every lit and unlit surface, without and with a texture), "sky" (the gradient
    // behind the scene) and "sun" (its disc), "view" (a view drawn at a lower scale, stretched), the "ui"
    // family (panels, images and text of both UI systems, one variant per kind of quad) and "uiflat" (plain
    // colour).
    static std::vector<Program> All(Dialect d);
    static Program get(std::string_view name, Dialect d);
    // The lines every stage starts with for the dialect.
    static std::string header(Dialect d);
};

} // namespace hg::engine
