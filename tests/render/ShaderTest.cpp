/*
 * Hands the engine's GLSL programs to the external glslangValidator tool, once per dialect, and
 * expects each vertex and fragment pair to compile and link. The sources go through temporary
 * files, and the tool's exit status is the verdict. Without the tool the tests are skipped.
 */
#include "engine/platform/GlShaders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

using hg::engine::GlShaders;
namespace fs = std::filesystem;

// Runs the reference compiler on a vertex and fragment pair and links them; true when both are valid.
bool validates(const std::string& vertex, const std::string& fragment, const std::string& tag) {
    const fs::path dir = fs::temp_directory_path() / "hg-shader-check";
    fs::create_directories(dir);
    // The validator tells the shader stage from the file extension. The tag keeps pairs apart, as
    // in mesh-es300.vert.
    const fs::path vs = dir / (tag + ".vert"), frag = dir / (tag + ".frag");
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // tool reads it.
    std::ofstream(vs) << vertex;
    std::ofstream(frag) << fragment;
    const std::string cmd = "glslangValidator -l " + vs.string() + " " + frag.string() + " > " +
                            (dir / (tag + ".log")).string() + " 2>&1";
    return std::system(cmd.c_str()) == 0;
}

bool haveValidator() {
    // The shell returns a non-zero status when the command is not found, so a missing tool gives
    // false.
    return std::system("glslangValidator --version > /dev/null 2>&1") == 0;
}

struct DialectCase {
    const char* name;
    GlShaders::Dialect dialect;
};
const DialectCase kDialects[] = {{"glsl330", GlShaders::Dialect::Desktop330},
                                 {"es300", GlShaders::Dialect::Es300}};

TEST(Shaders, EveryProgramValidatesAsDesktop330AndAsEs300) {
    if (!haveValidator()) {
        GTEST_SKIP() << "glslangValidator is not installed (package glslang-tools)";
    }
    for (const auto& d : kDialects) {
        const auto programs = GlShaders::All(d.dialect);
        std::set<std::string> names;
        for (const auto& p : programs) {
            names.insert(p.name);
        }
        // What the renderers build: a missing one would only show when a context starts.
        for (const char* needed : {"mesh", "meshtex", "sky", "sun", "ui", "uifill", "uitexshape", "uitexfill",
                                   "uiglyph", "uitexture", "uiflat"}) {
            EXPECT_TRUE(names.contains(needed)) << needed;
        }
        for (const auto& p : programs) {
            // EXPECT lets the loop go on after a failure, so one run reports every broken program.
            EXPECT_TRUE(validates(p.vertex, p.fragment, p.name + "-" + d.name)) << p.name << " as " << d.name;
        }
    }
}

TEST(Shaders, ValidatorRejectsAnEsFragmentShaderWithoutPrecision) {
    if (!haveValidator()) {
        GTEST_SKIP() << "glslangValidator is not installed (package glslang-tools)";
    }
    // The check above is only worth something if the ES rules are applied.
    const auto p = GlShaders::get("mesh", GlShaders::Dialect::Es300);
    std::string fragment = p.fragment;
    // 22 is the length of the searched text. If the shader lacked that exact line, find would
    // return npos and replace would throw, failing the test.
    fragment.replace(fragment.find("precision highp float;"), 22, "");
    EXPECT_FALSE(validates(p.vertex, fragment, "mesh-no-precision"));
}

} // namespace
