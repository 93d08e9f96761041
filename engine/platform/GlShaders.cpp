#include "engine/platform/GlShaders.h"

namespace hg::engine {

namespace {

// Lighting and fog per vertex keep the fragment work of the software rasteriser to a multiply and a mix.
// Meshes are expected to be finely divided where fog matters (terrain, not one quad to the horizon).
// The rasteriser runs both sides of a branch, so the untextured variant has no texture read at all and
// gets its fog mixed in per vertex: its fragments only write the interpolated colour.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec3 uCameraPos;
uniform vec4 uColor;
uniform vec3 uSunDir;   // towards the sun
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform float uLit;     // 1 lit, 0 unlit
uniform vec4 uFog;      // mode (0 off, 1 linear, 2 exp, 3 exp2), density, start, end
uniform vec3 uFogColor;
out vec4 vColor;
#ifdef TEXTURED
out vec2 vUv;
out float vFog;
#endif
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vec3 n = normalize(uNormalMat * aNormal);
    float ndl = max(dot(n, uSunDir), 0.0);
    // Sky above, bounce below: flat ambient makes low-poly shapes read as cut-outs.
    vec3 ambient = uAmbient * (0.75 + 0.35 * n.y);
    vec3 light = mix(vec3(1.0), ambient + uSunColor * ndl, uLit);
    vec4 c = vec4(light, 1.0) * aColor * uColor;
    float d = distance(world.xyz, uCameraPos);
    float f = 1.0;
    if (uFog.x > 2.5) {
        float k = uFog.y * d;
        f = exp(-k * k);
    } else if (uFog.x > 1.5) {
        f = exp(-uFog.y * d);
    } else if (uFog.x > 0.5) {
        f = (uFog.w - d) / max(uFog.w - uFog.z, 0.001);
    }
    f = clamp(f, 0.0, 1.0);
#ifdef TEXTURED
    vColor = c;
    vUv = aUv;
    vFog = f;
#else
    vColor = vec4(mix(uFogColor, c.rgb, f), c.a);
#endif
    gl_Position = uViewProj * world;
}
)";

constexpr const char* kMeshFragment = R"(
in vec4 vColor;
#ifdef TEXTURED
in vec2 vUv;
in float vFog;
uniform sampler2D uTex;
uniform vec3 uFogColor;
#endif
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef TEXTURED
    vec4 c = vColor * texture(uTex, vUv);
    fragColor = vec4(mix(uFogColor, c.rgb, vFog), c.a);
#else
    fragColor = vColor;
#endif
}
)";

// The sky is a dome of directions round the camera, painted first in place of a colour clear. Its colours
// are worked out per vertex (the rows are dense near the horizon, where the gradient turns fastest), so a
// sky pixel costs no more than a clear. The sun's disc is the only per-pixel part, on a small quad of its
// own added on top.
constexpr const char* kSkyVertex = R"(
uniform mat4 uViewRotProj; // projection times the view's rotation
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uBottom;
uniform float uExponent;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec4 uFogColor; // rgb, how much of the fog the horizon takes
out vec3 vColor;
uniform float uRows[15]; // elevations of the rows' edges, degrees, bottom to top
uniform int uFirstRow;   // rows below it are left out (the ground always covers them)
const int kAround = 48;
void main() {
    int quad = gl_VertexID / 6;
    int corner = gl_VertexID - quad * 6;
    int row = quad / kAround + uFirstRow;
    int col = quad - (row - uFirstRow) * kAround;
    // Two triangles per quad.
    int dc = (corner == 1 || corner == 2 || corner == 4) ? 1 : 0;
    int dr = (corner == 2 || corner == 4 || corner == 5) ? 1 : 0;
    float a = radians(float(col + dc) * (360.0 / float(kAround)));
    float e = radians(uRows[row + dr]);
    vec3 d = vec3(cos(e) * sin(a), sin(e), cos(e) * cos(a));
    vec3 c;
    if (d.y >= 0.0) {
        c = mix(uHorizon, uTop, pow(d.y, uExponent));
    } else {
        c = mix(uHorizon, uBottom, clamp(-d.y * 5.0, 0.0, 1.0));
    }
    float haze = (1.0 - smoothstep(0.0, 0.18, abs(d.y))) * uFogColor.a;
    c = mix(c, uFogColor.rgb, haze);
    float s = max(dot(d, uSunDir), 0.0);
    float s2 = s * s;
    float s4 = s2 * s2;
    c += uSunColor * (s4 * s4 * s4 * 0.22);
    vColor = c;
    vec4 p = uViewRotProj * vec4(d, 1.0);
    gl_Position = p.xyww;
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)";

// The sun's disc: a quad round the sun's direction, added to the sky where nothing stands in front.
constexpr const char* kSunVertex = R"(
uniform mat4 uViewRotProj;
uniform vec3 uSunDir;
uniform vec3 uSide;  // across the quad, scaled to its half size
uniform vec3 uUpDir;
out vec3 vDir;
void main() {
    vec2 p = vec2(float(gl_VertexID == 1 || gl_VertexID == 2 || gl_VertexID == 4 ? 1 : -1),
                  float(gl_VertexID == 2 || gl_VertexID == 4 || gl_VertexID == 5 ? 1 : -1));
    vDir = uSunDir + p.x * uSide + p.y * uUpDir;
    vec4 q = uViewRotProj * vec4(vDir, 1.0);
    gl_Position = q.xyww;
}
)";

constexpr const char* kSunFragment = R"(
in vec3 vDir;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uSunSize;
layout(location = 0) out vec4 fragColor;
void main() {
    float s = dot(normalize(vDir), uSunDir);
    float disc = smoothstep(1.0 - 0.0006 * uSunSize, 1.0 - 0.0003 * uSunSize, s);
    fragColor = vec4(uSunColor * disc * 1.5, 1.0);
}
)";

// A view drawn at a lower scale, stretched over the whole target with linear filtering.
constexpr const char* kViewVertex = R"(
uniform vec2 uPart; // the share of the texture the view fills, from its lower left corner
out vec2 vUv;
void main() {
    vec2 p = vec2(float(gl_VertexID == 1 || gl_VertexID == 2 || gl_VertexID == 4 ? 1 : -1),
                  float(gl_VertexID == 2 || gl_VertexID == 4 || gl_VertexID == 5 ? 1 : -1));
    vUv = (p * 0.5 + 0.5) * uPart;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

constexpr const char* kViewFragment = R"(
in vec2 vUv;
uniform sampler2D uView;
uniform vec2 uPart;
layout(location = 0) out vec4 fragColor;
void main() {
    // Never filtered across the view's far edges into the unused part of the texture.
    vec2 edge = uPart - 0.5 / vec2(textureSize(uView, 0));
    fragColor = vec4(texture(uView, min(vUv, edge)).rgb, 1.0);
}
)";

// Every UI quad carries its shape: a rounded box as a distance field (antialiased edges, soft shadows),
// optionally textured, a distance-field glyph, or a radial fill cut by angle.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aMode;
uniform vec2 uScreen;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShape;
out vec4 vMode;
void main() {
    vLocal = aLocal;
    vUv = aUv;
    vColor = aColor;
    vShape = aShape;
    vMode = aMode;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One variant per kind of quad (UI_KIND: 0 shape, 1 textured shape, 2 glyph, 3 plain texture; UI_FILL for a
// radial fill), since the rasteriser would pay for every branch of a shader that held them all.
constexpr const char* kUiFragment = R"(
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShape; // half width, half height, corner radius, edge softness (pixels)
in vec4 vMode;  // kind, fill amount, fill start angle, fill direction
uniform sampler2D uTex;
layout(location = 0) out vec4 fragColor;
float roundBox(vec2 p, vec2 b, float r) {
    vec2 q = abs(p) - b + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
    vec4 c = vColor;
#if UI_KIND == 3
    c *= texture(uTex, vUv);
#elif UI_KIND == 2
    float d = texture(uTex, vUv).r;
    float w = max(fwidth(d) * 0.7, 0.001);
    c.a *= smoothstep(0.5 - w, 0.5 + w, d + vShape.w);
#else
#if UI_KIND == 1
    c *= texture(uTex, vUv);
#endif
    float soft = max(vShape.w, 1.0);
    float dist = roundBox(vLocal, vShape.xy, vShape.z);
    c.a *= 1.0 - smoothstep(-0.5 * soft, 0.5 * soft, dist);
#ifdef UI_FILL
    float a = atan(vLocal.y, vLocal.x) - vMode.z;
    float t = fract(a * vMode.w / 6.2831853);
    if (t > vMode.y) {
        discard;
    }
#endif
#endif
    if (c.a < 0.003) {
        discard;
    }
    fragColor = c;
}
)";

// Plain colour for the solid parts of big UI images (an overlay's black surround): no shape, no texture.
constexpr const char* kUiFlatVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
uniform float uDepth;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, uDepth, 1.0);
}
)";

constexpr const char* kUiFlatFragment = R"(
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

struct Body {
    const char* name;
    const char* defines;
    const char* vertex;
    const char* fragment;
};
constexpr Body kBodies[] = {
    {"mesh", "", kMeshVertex, kMeshFragment},
    {"meshtex", "#define TEXTURED\n", kMeshVertex, kMeshFragment},
    {"sky", "", kSkyVertex, kSkyFragment},
    {"sun", "", kSunVertex, kSunFragment},
    {"view", "", kViewVertex, kViewFragment},
    {"ui", "#define UI_KIND 0\n", kUiVertex, kUiFragment},
    {"uifill", "#define UI_KIND 0\n#define UI_FILL\n", kUiVertex, kUiFragment},
    {"uitexshape", "#define UI_KIND 1\n", kUiVertex, kUiFragment},
    {"uitexfill", "#define UI_KIND 1\n#define UI_FILL\n", kUiVertex, kUiFragment},
    {"uiglyph", "#define UI_KIND 2\n", kUiVertex, kUiFragment},
    {"uitexture", "#define UI_KIND 3\n", kUiVertex, kUiFragment},
    {"uiflat", "", kUiFlatVertex, kUiFlatFragment},
};

} // namespace

std::string GlShaders::header(Dialect d) {
    return d == Dialect::Es300 ? "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n"
                               : "#version 330 core\n";
}

std::vector<GlShaders::Program> GlShaders::All(Dialect d) {
    std::vector<Program> out;
    const std::string h = header(d);
    for (const auto& b : kBodies) {
        out.push_back({b.name, h + b.defines + b.vertex, h + b.defines + b.fragment});
    }
    return out;
}

GlShaders::Program GlShaders::get(std::string_view name, Dialect d) {
    for (auto& p : All(d)) {
        if (p.name == name) {
            return p;
        }
    }
    return {};
}

} // namespace hg::engine
