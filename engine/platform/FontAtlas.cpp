/*
 * Turns two typefaces into one texture of signed distance glyphs and lays out text as quads that
 * point into it. Shared gives out a single atlas, read from the cache folder when a file with a
 * matching key is there and otherwise built from the fonts and stored. Metrics are kept in pixels
 * at kBaseSize and multiplied by size / kBaseSize on use. Measure and Layout both decode UTF-8 and
 * break lines through the same helpers, so a measured text takes the same lines when it is laid
 * out with the same width.
 */
#include "engine/platform/FontAtlas.h"

#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

#include <fmt/format.h>

// Kept private to this file, so no other part of the program can clash with these symbols.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <mutex>

namespace hg::engine {

namespace {

// Both files are required: build fails if either cannot be read, and Shared then returns null.
constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kAtlasWidth = 1024;

// What the game's texts use: Latin-1, typographic punctuation and a few symbols for the UI.
std::vector<char32_t> charset() {
    // 95 ASCII, 96 Latin-1 and 19 extra characters, 210 in all; the control codes 127 to 159 are
    // left out. The list also goes into atlasKey, so editing it gives the cache file a new name.
    std::vector<char32_t> out;
    for (char32_t c = 32; c < 127; ++c) {
        out.push_back(c);
    }
    for (char32_t c = 160; c < 256; ++c) {
        out.push_back(c);
    }
    for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2190, 0x2191,
                       0x2192, 0x2193, 0x2605, 0x2606, 0x2713, 0x2715, 0x25B6, 0x2764}) {
        out.push_back(c);
    }
    return out;
}

// The first character takes the high half, so the order counts: 'A' then 'V' gives
// 0x0000004100000056, and "VA" is another key.
std::uint64_t pairKey(char32_t a, char32_t b) {
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// A rendered glyph waiting for its place in the atlas. Width and height stay 0 for a character
// without an outline, which still carries its advance.
struct Bitmap {
    char32_t codepoint;
    int face;
    int w, h, xoff, yoff;
    float advance;
    std::vector<unsigned char> pixels;
};

} // namespace

namespace {
std::filesystem::path& cacheFolder() {
    static std::filesystem::path folder;
    return folder;
}
} // namespace

// Has to be called before the first Shared, which reads the folder once and keeps its result. With
// an empty path the atlas is built without a cache.
void FontAtlas::SetCacheFolder(std::filesystem::path folder) {
    cacheFolder() = std::move(folder);
}

namespace {

// Bumped whenever the way an atlas is built or stored changes.
constexpr std::uint32_t kCacheFormat = 1;

// What the atlas is made from: the font files' bytes, the glyph settings and the characters.
std::uint64_t atlasKey(const std::vector<unsigned char>& regular, const std::vector<unsigned char>& bold) {
    // A running hash, one byte at a time, so the order of the mix calls is part of the key.
    // Reordering them makes existing cache files unreachable.
    std::uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            h = (h ^ p[i]) * 1099511628211ull;
        }
    };
    const std::uint32_t settings[] = {kCacheFormat, FontAtlas::kBaseSize, FontAtlas::kPadding,
                                      static_cast<std::uint32_t>(kAtlasWidth)};
    mix(settings, sizeof(settings));
    mix(&FontAtlas::kDistancePerPixel, sizeof(float));
    const auto chars = charset();
    mix(chars.data(), chars.size() * sizeof(char32_t));
    // The lengths fix where one font ends and the next begins; otherwise moving bytes from the end
    // of one to the start of the other would give the same key.
    const std::uint64_t sizes[] = {regular.size(), bold.size()};
    mix(sizes, sizeof(sizes));
    mix(regular.data(), regular.size());
    mix(bold.data(), bold.size());
    return h;
}

class Writer {
public:
    // Copies the value's bytes as they lie in memory, so T must be trivially copyable and the
    // result follows this machine's byte order and struct layout.
    template <class T> void Put(const T& v) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        out.insert(out.end(), p, p + sizeof(T));
    }
    std::vector<std::uint8_t> out;
};

class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& b) : bytes(b) {}
    // `at` never passes the end, so the subtraction cannot wrap. A failed read leaves both v and
    // the position as they were.
    template <class T> bool get(T& v) {
        if (bytes.size() - at < sizeof(T)) {
            return false;
        }
        std::memcpy(&v, bytes.data() + at, sizeof(T));
        at += sizeof(T);
        return true;
    }
    const std::vector<std::uint8_t>& bytes;
    std::size_t at = 0;
};

} // namespace

// Field order and types must match Deserialize exactly, since nothing in the stream marks them. A
// change here calls for a new kCacheFormat, which also changes the file name through atlasKey.
std::vector<std::uint8_t> FontAtlas::Serialize() const {
    Writer w;
    w.Put(kCacheFormat);
    w.Put(width_);
    w.Put(height_);
    w.out.insert(w.out.end(), pixels_.begin(), pixels_.end());
    for (const FaceData& f : faces_) {
        w.Put(f.ascent);
        w.Put(f.descent);
        w.Put(f.lineGap);
        w.Put(static_cast<std::uint32_t>(f.glyphs.size()));
        for (const auto& [c, g] : f.glyphs) {
            w.Put(c);
            w.Put(g);
        }
        w.Put(static_cast<std::uint32_t>(f.kerning.size()));
        for (const auto& [pair, k] : f.kerning) {
            w.Put(pair);
            w.Put(k);
        }
    }
    return std::move(w.out);
}

// Fills a separate atlas and moves it into this one only at the end, so a false return leaves this
// object untouched.
bool FontAtlas::Deserialize(const std::vector<std::uint8_t>& bytes) {
    Reader r(bytes);
    std::uint32_t format = 0;
    int w = 0, h = 0;
    // The limits on w and h come before the multiplication, which keeps the product small, and the
    // pixel bytes must really be there before they are copied.
    if (!r.get(format) || format != kCacheFormat || !r.get(w) || !r.get(h) || w <= 0 || h <= 0 || w > 16384 ||
        h > 16384 || bytes.size() - r.at < static_cast<std::size_t>(w) * static_cast<std::size_t>(h)) {
        return false;
    }
    FontAtlas a;
    a.width_ = w;
    a.height_ = h;
    a.pixels_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(r.at),
                     bytes.begin() + static_cast<std::ptrdiff_t>(r.at + static_cast<std::size_t>(w) * h));
    r.at += static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    for (FaceData& f : a.faces_) {
        std::uint32_t glyphs = 0, pairs = 0;
        if (!r.get(f.ascent) || !r.get(f.descent) || !r.get(f.lineGap) || !r.get(glyphs)) {
            return false;
        }
        for (std::uint32_t i = 0; i < glyphs; ++i) {
            char32_t c = 0;
            Glyph g;
            if (!r.get(c) || !r.get(g)) {
                return false;
            }
            f.glyphs[c] = g;
        }
        if (!r.get(pairs)) {
            return false;
        }
        for (std::uint32_t i = 0; i < pairs; ++i) {
            std::uint64_t pair = 0;
            float k = 0;
            if (!r.get(pair) || !r.get(k)) {
                return false;
            }
            f.kerning[pair] = k;
        }
    }
    // Leftover bytes mean the counts do not fit the data, so the file is refused as a whole.
    if (r.at != bytes.size()) {
        return false;
    }
    *this = std::move(a);
    return true;
}

// The lock is held through loading and building, so a second thread waits for the finished atlas
// instead of building its own.
std::shared_ptr<const FontAtlas> FontAtlas::Shared() {
    static std::mutex m;
    static std::shared_ptr<const FontAtlas> atlas;
    static bool tried = false;
    std::lock_guard lock(m);
    if (tried) {
        return atlas;
    }
    // Set before the work starts: a failure is remembered too, and later calls return null without
    // reading the fonts again.
    tried = true;
    auto a = std::make_shared<FontAtlas>();
    std::filesystem::path cached;
    if (!cacheFolder().empty()) {
        const auto regular = readFileBytes(kRegularPath), bold = readFileBytes(kBoldPath);
        if (!regular.empty() && !bold.empty()) {
            // The key is in the name, so changed fonts or settings look for a different file and a
            // stale atlas is not picked up.
            cached = cacheFolder() / fmt::format("font-atlas-{:016x}.bin", atlasKey(regular, bold));
            const auto bytes = readFileBytes(cached);
            if (!bytes.empty()) {
                if (a->Deserialize(bytes)) {
                    atlas = std::move(a);
                    return atlas;
                }
                Debug::Log(
                    fmt::format("Fonts: the cached atlas {} is damaged; building it again", cached.string()));
            }
        }
    }
    if (a->build(kRegularPath, kBoldPath)) {
        atlas = std::move(a);
        // `cached` stays empty when there is no cache folder or a font was unreadable. A failed
        // write is only logged; the atlas in memory is still returned.
        if (!cached.empty()) {
            if (!replaceFileBytes(cached, atlas->Serialize())) {
                Debug::Log(
                    fmt::format("Fonts: could not keep the atlas in {}", cached.parent_path().string()));
            }
        }
    }
    return atlas;
}

// Works in three passes: render each glyph of both faces, assign places, then copy the pixels and
// record texture coordinates. Places come second because the atlas height is known only after
// packing.
bool FontAtlas::build(const std::string& regularPath, const std::string& boldPath) {
    const std::string paths[2] = {regularPath, boldPath};
    std::vector<Bitmap> bitmaps;
    const auto chars = charset();
    for (int f = 0; f < 2; ++f) {
        const auto data = readFileBytes(paths[f]);
        stbtt_fontinfo info;
        // stb_truetype keeps pointing into `data` rather than copying it, so the buffer has to
        // outlive every use of `info` in this pass.
        if (data.empty() ||
            stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
            Debug::Log(fmt::format("Font: cannot read the typeface {}; texts are not drawn", paths[f]));
            return false;
        }
        const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(kBaseSize));
        int ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
        FaceData& face = faces_[static_cast<std::size_t>(f)];
        face.ascent = static_cast<float>(ascent) * scale;
        face.descent = static_cast<float>(descent) * scale;
        face.lineGap = static_cast<float>(gap) * scale;
        for (char32_t c : chars) {
            const int g = stbtt_FindGlyphIndex(&info, static_cast<int>(c));
            // Index 0 is the font's missing-glyph box. Skipping it lets lookups fall back to '?';
            // the space is kept regardless.
            if (g == 0 && c != ' ') {
                continue;
            }
            int adv = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&info, g, &adv, &lsb);
            Bitmap b{c, f, 0, 0, 0, 0, static_cast<float>(adv) * scale, {}};
            // The outline edge is stored as 128, with higher values inside. kDistancePerPixel is a
            // fraction of the full range, hence the factor 255 to get byte steps.
            unsigned char* sdf = stbtt_GetGlyphSDF(&info, scale, g, kPadding, 128, kDistancePerPixel * 255.0f,
                                                   &b.w, &b.h, &b.xoff, &b.yoff);
            // Null for glyphs without an outline, such as the space; the entry is still added for
            // its advance.
            if (sdf) {
                b.pixels.assign(sdf, sdf + static_cast<std::ptrdiff_t>(b.w) * b.h);
                stbtt_FreeSDF(sdf, nullptr);
            }
            bitmaps.push_back(std::move(b));
        }
        // Kerning among the printable ASCII, where pairs like "AV" and "To" show.
        for (char32_t a = 33; a < 127; ++a) {
            const int ga = stbtt_FindGlyphIndex(&info, static_cast<int>(a));
            for (char32_t b = 33; b < 127; ++b) {
                const int k =
                    stbtt_GetGlyphKernAdvance(&info, ga, stbtt_FindGlyphIndex(&info, static_cast<int>(b)));
                // Only non-zero pairs are stored, so AdvanceOf reads a missing pair as no
                // adjustment.
                if (k != 0) {
                    face.kerning[pairKey(a, b)] = static_cast<float>(k) * scale;
                }
            }
        }
    }

    // Shelf packing, tallest first, one pixel apart.
    std::vector<Bitmap*> order;
    // These pointers, and the index computed from them below, hold only while `bitmaps` does not
    // grow.
    for (auto& b : bitmaps) {
        order.push_back(&b);
    }
    // Similar heights on one shelf waste little room, and the stable sort keeps equal heights in
    // their original order.
    std::stable_sort(order.begin(), order.end(),
                     [](const Bitmap* a, const Bitmap* b) { return a->h > b->h; });
    struct Place {
        int x, y;
    };
    std::vector<Place> places(bitmaps.size());
    int x = 1, y = 1, shelf = 0;
    for (Bitmap* b : order) {
        // A 40 pixel glyph at x = 980 fits, as 980 + 40 + 1 = 1021; at x = 990 it would reach 1031
        // and opens a new shelf below the tallest glyph of this one.
        if (x + b->w + 1 > kAtlasWidth) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        places[static_cast<std::size_t>(b - bitmaps.data())] = {x, y};
        x += b->w + 1;
        shelf = std::max(shelf, b->h);
    }
    width_ = kAtlasWidth;
    height_ = 1;
    // Rounds up to a power of two: y = 400 with a shelf of 60 needs 461 rows and gets 512.
    while (height_ < y + shelf + 1) {
        height_ *= 2;
    }
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), 0);
    const float iw = 1.0f / static_cast<float>(width_);
    const float ih = 1.0f / static_cast<float>(height_);
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        const Bitmap& b = bitmaps[i];
        const Place p = places[i];
        for (int row = 0; row < b.h; ++row) {
            std::copy_n(b.pixels.data() + static_cast<std::ptrdiff_t>(row) * b.w, b.w,
                        pixels_.data() + static_cast<std::ptrdiff_t>(p.y + row) * width_ + p.x);
        }
        Glyph g;
        // uv0 is the top left and uv1 the bottom right, as atlas rows run downwards. The offset
        // runs from the pen on the baseline, also with y down.
        g.uv0 = {static_cast<float>(p.x) * iw, static_cast<float>(p.y) * ih};
        g.uv1 = {static_cast<float>(p.x + b.w) * iw, static_cast<float>(p.y + b.h) * ih};
        g.offset = {static_cast<float>(b.xoff), static_cast<float>(b.yoff)};
        g.size = {static_cast<float>(b.w), static_cast<float>(b.h)};
        g.advance = b.advance;
        faces_[static_cast<std::size_t>(b.face)].glyphs[b.codepoint] = g;
    }
    return true;
}

// Falls back to '?' and returns null only if that is missing too. The pointer leads into this
// atlas, so the caller must keep the atlas alive.
const FontAtlas::Glyph* FontAtlas::glyph(Face f, char32_t c) const {
    const auto& glyphs = faces_[static_cast<std::size_t>(f)].glyphs;
    if (auto it = glyphs.find(c); it != glyphs.end()) {
        return &it->second;
    }
    auto q = glyphs.find(U'?');
    return q == glyphs.end() ? nullptr : &q->second;
}

// The descent is negative below the baseline, so subtracting it adds: 45 - (-12) + 3 = 60 at the
// base size, 30 at half of it.
float FontAtlas::LineHeight(Face f, float size) const {
    const FaceData& d = faces_[static_cast<std::size_t>(f)];
    return (d.ascent - d.descent + d.lineGap) * size / static_cast<float>(kBaseSize);
}

// Each malformed byte becomes a '?', so broken input still gives visible text and the loop moves
// on by at least one byte.
std::u32string FontAtlas::DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + static_cast<std::size_t>(extra) >= s.size())) {
            out.push_back(U'?'); // a stray byte: show it rather than drop the rest
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 following bytes. E2
        // 82 AC starts with 2, becomes 0x82 and ends as 0x20AC, the euro sign.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((n & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (n & 0x3F);
        }
        out.push_back(ok ? cp : U'?');
        // After a bad sequence only the lead byte is skipped, so a valid character right behind it
        // is still decoded.
        i += ok ? static_cast<std::size_t>(extra) + 1 : 1;
    }
    return out;
}

// Result is in base-size pixels, before scaling. A missing character advances like the '?' that
// glyph() substitutes, keeping pen and picture in step; next = 0 marks the end of a line and skips
// kerning.
float FontAtlas::AdvanceOf(const FaceData& face, char32_t c, char32_t next) const {
    float a = 0;
    if (auto it = face.glyphs.find(c); it != face.glyphs.end()) {
        a = it->second.advance;
    } else if (auto q = face.glyphs.find(U'?'); q != face.glyphs.end()) {
        a = q->second.advance;
    }
    if (next != 0) {
        if (auto k = face.kerning.find(pairKey(c, next)); k != face.kerning.end()) {
            a += k->second;
        }
    }
    return a;
}

// Splits at newlines, then fills each paragraph greedily with words. Widths come back scaled, and
// a wrapWidth of 0 or less turns wrapping off.
std::vector<FontAtlas::Line> FontAtlas::BreakLines(const std::u32string& text, const FaceData& face,
                                                   float scale, float wrapWidth) const {
    std::vector<Line> lines;
    auto widthOf = [&](const std::u32string& s) {
        float w = 0;
        for (std::size_t i = 0; i < s.size(); ++i) {
            w += AdvanceOf(face, s[i], i + 1 < s.size() ? s[i + 1] : 0);
        }
        return w * scale;
    };
    std::size_t start = 0;
    // The <= is deliberate in effect: an empty text gives one empty line, and "a\n" gives "a" plus
    // an empty line.
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) {
            end = text.size();
        }
        std::u32string para = text.substr(start, end - start);
        if (para.empty() || wrapWidth <= 0 || widthOf(para) <= wrapWidth) {
            lines.push_back({para, widthOf(para)});
        } else {
            std::u32string line;
            std::size_t i = 0;
            while (i < para.size()) {
                std::size_t sp = para.find(U' ', i);
                if (sp == std::u32string::npos) {
                    sp = para.size();
                }
                std::u32string word = para.substr(i, sp - i);
                std::u32string candidate = line.empty() ? word : line + U' ' + word;
                // A word wider than the limit gets a line of its own and sticks out, since words
                // are not split. The space at a break is dropped.
                if (!line.empty() && widthOf(candidate) > wrapWidth) {
                    lines.push_back({line, widthOf(line)});
                    line = word;
                } else {
                    line = std::move(candidate);
                }
                i = sp + 1;
            }
            lines.push_back({line, widthOf(line)});
        }
        start = end + 1;
    }
    return lines;
}

// Width of the widest line by the height of all lines; an empty text still measures one line high.
glm::vec2 FontAtlas::Measure(std::string_view text, Face f, float size, float wrapWidth) const {
    const FaceData& face = faces_[static_cast<std::size_t>(f)];
    const auto lines = BreakLines(DecodeUtf8(text), face, size / static_cast<float>(kBaseSize), wrapWidth);
    float w = 0;
    for (const auto& l : lines) {
        w = std::max(w, l.width);
    }
    return {w, LineHeight(f, size) * static_cast<float>(lines.size())};
}

std::vector<FontAtlas::Quad> FontAtlas::Layout(std::string_view text, Face f, float size, const Rect& box,
                                               TextAnchor anchor, bool wrap) const {
    std::vector<Quad> quads;
    if (text.empty() || size <= 0 || !std::isfinite(size) || width_ == 0) {
        return quads;
    }
    const FaceData& face = faces_[static_cast<std::size_t>(f)];
    const float scale = size / static_cast<float>(kBaseSize);
    const auto lines = BreakLines(DecodeUtf8(text), face, scale, wrap ? box.width : 0.0f);
    const float lh = LineHeight(f, size);
    const float blockH = lh * static_cast<float>(lines.size());
    // The anchor's number counts row by row in threes: 5 gives column 2 (right) and row 1
    // (middle).
    const int column = static_cast<int>(anchor) % 3; // left, centre, right
    const int row = static_cast<int>(anchor) / 3;    // upper, middle, lower
    // The box has y pointing up, so text starts at the top and goes down. In a box from 0 to 100 a
    // 40 high block in the middle starts at 70 and ends at 30.
    const float top = row == 0   ? box.YMax()
                      : row == 1 ? box.y + (box.height + blockH) * 0.5f
                                 : box.y + blockH;
    // Centre the ink of a line in its line box: the gap goes half above, half below.
    float baseline = top - (face.ascent + face.lineGap * 0.5f) * scale;
    for (const auto& line : lines) {
        float x = column == 0   ? box.x
                  : column == 1 ? box.x + (box.width - line.width) * 0.5f
                                : box.XMax() - line.width;
        x = std::round(x);
        for (std::size_t i = 0; i < line.text.size(); ++i) {
            const char32_t c = line.text[i];
            if (const Glyph* g = glyph(f, c); g && c != U' ' && g->size.x > 0) {
                Quad q;
                // Flips the glyph's downward y into the box's upward y. With baseline 100, scale
                // 0.5, offset -40 and height 50, the quad runs from 95 to 120; its lower edge
                // therefore takes the larger v.
                q.min = {x + g->offset.x * scale, baseline - (g->offset.y + g->size.y) * scale};
                q.max = {x + (g->offset.x + g->size.x) * scale, baseline - g->offset.y * scale};
                q.uvMin = {g->uv0.x, g->uv1.y};
                q.uvMax = {g->uv1.x, g->uv0.y};
                quads.push_back(q);
            }
            // Runs for skipped characters as well, so spaces move the pen without a quad, by the
            // same advances BreakLines measured.
            x += AdvanceOf(face, c, i + 1 < line.text.size() ? line.text[i + 1] : 0) * scale;
        }
        baseline -= lh;
    }
    return quads;
}

} // namespace hg::engine
