// SPDX-License-Identifier: MIT
// zellik-glyph-atlas: rasterises the device font with the desktop's own text code into a C++ glyph atlas for the web
// build.
//
// Usage: zellik-glyph-atlas OUTPUT.cpp             writes the atlas of the sizes the game uses
//        zellik-glyph-atlas --check [FILE...]      compares every pair of glyphs and each line of the FILEs, drawn from
//                                                  the atlas, with the desktop's drawing (exit 1 when any differs)
#include "platform/graphics/font/font_raster.h"
#include "platform/graphics/font_atlas/atlas.h"
#include "platform/base/cstring.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::font::atlas::Face;
using platform::font::atlas::Glyph;
using platform::font::atlas::Ligature;
using platform::font::atlas::PairStep;

// The sizes the game's dialogs, menus and message boxes use (8 and 10 points).
constexpr int kSizes[] = { 10, 12 };

std::vector<char16_t> Characters()
{
    std::vector<char16_t> out;
    for (char16_t c = 0x20; c <= 0x7E; ++c)
        out.push_back(c);
    for (char16_t c = 0xA0; c <= 0xFF; ++c)
        out.push_back(c);
    for (char16_t c = 0x400; c <= 0x45F; ++c)
        out.push_back(c);
    // Ukrainian Ґ and ґ: in a translation and in a name the table can hold.
    for (char16_t c : { u'\u0490', u'\u0491' })
        out.push_back(c);
    for (char16_t c :
         { u'\u2013', u'\u2014', u'\u2018', u'\u2019', u'\u201C', u'\u201D', u'\u201E', u'\u2026', u'\u2116' })
        out.push_back(c);
    return out;
}

// A glyph with straight stems and no kerning: lines are measured between two of them, so no overhang of the
// glyph measured reaches past the line's ends.
constexpr char16_t kFrame = u'H';

std::u16string Str(std::initializer_list<char16_t> cs)
{
    return std::u16string(cs);
}

struct Built {
    int pixelHeight = 0;
    int lineHeight = 0;
    std::vector<Glyph> glyphs;
    std::vector<PairStep> pairs;
    std::vector<std::uint8_t> alpha;
    std::vector<Ligature> ligatures;

    Face View() const { return { pixelHeight, lineHeight, glyphs, pairs, alpha, ligatures }; }
};

// The pen step from `a` to `b` as the desktop lays out a line: the width of "H a b H" less that of "H b H".
int Step(int px, char16_t a, char16_t b)
{
    using platform::font::TextWidth;
    return TextWidth(px, Str({ kFrame, a, b, kFrame })) - TextWidth(px, Str({ kFrame, b, kFrame }));
}

bool SameCoverage(const platform::font::Coverage& want, int width, const std::vector<std::uint8_t>& alpha)
{
    if (want.width != width || want.alpha.size() != alpha.size())
        return false;
    return want.alpha == alpha;
}

void AddGlyph(Built& face, char16_t code, const std::u16string& text);

std::optional<Built> BuildFace(int px)
{
    using namespace platform::font;
    Built face;
    face.pixelHeight = px;
    face.lineHeight = LineHeight(px);
    if (face.lineHeight <= 0)
        return std::nullopt;
    const std::vector<char16_t> chars = Characters();
    // The frame glyph first: every other glyph is placed against it.
    AddGlyph(face, kFrame, std::u16string(1, kFrame));
    for (char16_t c : chars)
        if (c != kFrame)
            AddGlyph(face, c, std::u16string(1, c));
    // Kerning keeps its fractions along a line, so it is measured over 64 repeats of "a b H": the whole
    // pixels gained are its 64ths.
    const int frameAdvance = Step(px, kFrame, kFrame);
    for (const Glyph& a : face.glyphs)
        for (const Glyph& b : face.glyphs) {
            std::u16string line(1, kFrame);
            for (int i = 0; i < 64; ++i)
                line += Str({ a.ch, b.ch, kFrame });
            const int plain = 65 * frameAdvance + a.advance + b.advance;
            const int extra = TextWidth(px, line) - plain;
            if (extra != 0)
                face.pairs.push_back({ a.ch, b.ch, static_cast<std::int16_t>(extra) });
        }
    // A pair that still differs is drawn as one glyph by the desktop (a ligature such as "fi").
    std::vector<std::pair<char16_t, char16_t>> joined;
    for (char16_t a : chars)
        for (char16_t b : chars) {
            const Face view = face.View();
            const auto layout = atlas::Layout(view, Str({ a, b }));
            if (!SameCoverage(Render(px, Str({ a, b })), layout.width, atlas::Draw(view, layout)))
                joined.emplace_back(a, b);
        }
    for (auto [a, b] : joined) {
        const auto code = static_cast<char16_t>(0xE000 + face.ligatures.size());
        face.ligatures.push_back({ a, b, code });
        AddGlyph(face, code, Str({ a, b }));
    }
    return face;
}

// Measures one glyph, drawn by the desktop from `text` (one character, or the two of a ligature).
void AddGlyph(Built& face, char16_t code, const std::u16string& text)
{
    using namespace platform::font;
    const int px = face.pixelHeight;
    auto frameAnd = [&](const std::u16string& tail) { return std::u16string(1, kFrame) + tail; };
    Coverage alone = Render(px, text);
    Glyph g;
    g.ch = code;
    // The pen step in 64ths, as the whole pixels that 64 repeats of "text H" add beyond their H's.
    std::u16string repeats(1, kFrame);
    for (int i = 0; i < 64; ++i)
        repeats += text + std::u16string(1, kFrame);
    g.advance = static_cast<std::int16_t>(TextWidth(px, repeats) - 65 * Step(px, kFrame, kFrame));
    g.width = static_cast<std::int16_t>(alone.width);
    g.alphaOffset = static_cast<std::uint32_t>(face.alpha.size());
    if (alone.height != face.lineHeight)
        g.width = 0;
    else
        face.alpha.insert(face.alpha.end(), alone.alpha.begin(), alone.alpha.end());
    // How far the glyph moves its line down: how much lower "H" stands in "H text" than alone. Only H's own
    // columns are compared, short of its last, which a glyph reaching back over its pen could touch.
    const Coverage frame = Render(px, std::u16string(1, kFrame));
    const int frameColumns = std::max(1, std::min<int>(frame.width, Step(px, kFrame, kFrame)) - 1);
    const Coverage pair = Render(px, frameAnd(text));
    for (int lift = 0; lift < face.lineHeight / 2; ++lift) {
        bool same = pair.height == frame.height;
        for (int y = 0; same && y < frame.height; ++y)
            for (int x = 0; same && x < frameColumns; ++x) {
                const int moved = y - lift;
                const int want = moved >= 0 ? frame.alpha[static_cast<std::size_t>(moved * frame.width + x)] : 0;
                same = pair.alpha[static_cast<std::size_t>(y * pair.width + x)] == want;
            }
        if (same) {
            g.lift = static_cast<std::int16_t>(lift);
            break;
        }
    }
    // Where the coverage starts against the pen: the offset at which "H" and the glyph, drawn from the atlas,
    // match the desktop's "H text". The glyph goes in first, so the layout can find it.
    const auto at = std::lower_bound(face.glyphs.begin(), face.glyphs.end(), code,
                                     [](const Glyph& x, char16_t c) { return x.ch < c; });
    Glyph& stored = *face.glyphs.insert(at, g);
    for (int left : { 0, -1, -2, -3, 1, -4, 2, -5, 3, -6 }) {
        stored.left = static_cast<std::int16_t>(left);
        Face view = face.View();
        auto layout = atlas::Layout(view, frameAnd(std::u16string(1, code)));
        if (SameCoverage(pair, layout.width, atlas::Draw(view, layout)))
            return;
    }
    stored.left = 0;
}

int Write(const char* path)
{
    std::vector<Built> faces;
    for (int px : kSizes)
        if (auto face = BuildFace(px))
            faces.push_back(std::move(*face));
    if (faces.empty()) {
        std::fprintf(stderr, "zellik-glyph-atlas: the desktop rasteriser drew no font; is a font installed?\n");
        return 1;
    }
    std::string out;
    out += "// The device font's glyph atlas, made by zellik-glyph-atlas from the desktop's rasteriser.\n";
    out += "#include \"platform/graphics/font_atlas/atlas.h\"\n\nnamespace platform::font::atlas {\nnamespace {\n";
    for (const Built& f : faces) {
        const std::string n = std::to_string(f.pixelHeight);
        out += "const Glyph kGlyphs" + n + "[] = {\n";
        for (const Glyph& g : f.glyphs)
            out += "    { " + std::to_string(g.ch) + ", " + std::to_string(g.advance) + ", " + std::to_string(g.left)
                + ", " + std::to_string(g.width) + ", " + std::to_string(g.lift) + ", " + std::to_string(g.alphaOffset)
                + " },\n";
        out += "};\nconst PairStep kPairs" + n + "[] = {\n";
        for (const PairStep& p : f.pairs)
            out += "    { " + std::to_string(p.first) + ", " + std::to_string(p.second) + ", " + std::to_string(p.step)
                + " },\n";
        if (f.pairs.empty())
            out += "    { 0, 0, 0 },\n";
        out += "};\nconst Ligature kLigatures" + n + "[] = {\n";
        for (const Ligature& l : f.ligatures)
            out += "    { " + std::to_string(l.first) + ", " + std::to_string(l.second) + ", " + std::to_string(l.glyph)
                + " },\n";
        if (f.ligatures.empty())
            out += "    { 0, 0, 0 },\n";
        out += "};\nconst std::uint8_t kAlpha" + n + "[] = {";
        for (std::size_t i = 0; i < f.alpha.size(); ++i)
            out += (i % 32 == 0 ? "\n    " : "") + std::to_string(f.alpha[i]) + ",";
        out += "\n};\n";
    }
    out += "const Face kFaces[] = {\n";
    for (const Built& f : faces) {
        const std::string n = std::to_string(f.pixelHeight);
        out += "    { " + n + ", " + std::to_string(f.lineHeight) + ", kGlyphs" + n + ", "
            + (f.pairs.empty() ? "{}" : "kPairs" + n) + ", kAlpha" + n + ", "
            + (f.ligatures.empty() ? "{}" : "kLigatures" + n) + " },\n";
    }
    out += "};\n}\n\nstd::span<const Face> BuiltInFaces() { return kFaces; }\n\n}\n";
    const std::string temporary = std::string(path) + ".tmp";
    {
        std::ofstream file(temporary, std::ios::binary);
        file << out;
        if (!file.flush()) {
            std::fprintf(stderr, "zellik-glyph-atlas: cannot write %s\n", temporary.c_str());
            return 1;
        }
    }
    return std::rename(temporary.c_str(), path) == 0 ? 0 : 1;
}

// Lines the game shows, and words that put every kind of neighbour next to each other.
std::vector<std::u16string> CheckLines(const std::vector<const char*>& files)
{
    std::vector<std::u16string> lines;
    for (const char* file : files) {
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            if (!line.empty())
                lines.push_back(CString::FromUtf8(line).str());
    }
    // Every ordered pair of neighbours.
    const std::vector<char16_t> chars = Characters();
    for (char16_t a : chars)
        for (char16_t b : chars)
            lines.push_back(Str({ a, b }));
    return lines;
}

int Check(const std::vector<const char*>& files)
{
    int lines = 0, exactLines = 0, widthsWrong = 0;
    long differing = 0, total = 0;
    int worst = 0;
    int reported = 0;
    for (int px : kSizes) {
        auto built = BuildFace(px);
        if (!built)
            return 1;
        Face face = built->View();
        for (const std::u16string& text : CheckLines(files)) {
            platform::font::Coverage want = platform::font::Render(px, text);
            const int wantWidth = platform::font::TextWidth(px, text);
            auto layout = platform::font::atlas::Layout(face, text);
            auto got = platform::font::atlas::Draw(face, layout);
            ++lines;
            widthsWrong += layout.width != wantWidth;
            const int w = std::max(want.width, layout.width);
            int lineDiff = 0;
            for (int y = 0; y < face.lineHeight; ++y)
                for (int x = 0; x < w; ++x) {
                    const int a = x < want.width && y < want.height
                        ? want.alpha[static_cast<std::size_t>(y * want.width + x)]
                        : 0;
                    const int b = x < layout.width ? got[static_cast<std::size_t>(y * layout.width + x)] : 0;
                    ++total;
                    if (a != b) {
                        ++lineDiff;
                        worst = std::max(worst, std::abs(a - b));
                    }
                }
            differing += lineDiff;
            exactLines += lineDiff == 0 && layout.width == wantWidth;
            if ((lineDiff != 0 || layout.width != wantWidth) && ++reported <= 20)
                std::printf("differs at %d px (%d pixels, width %d, desktop %d): %s\n", px, lineDiff, layout.width,
                            wantWidth, CString(text).ToUtf8().c_str());
        }
    }
    std::printf("glyph atlas: %d of %d lines exact; %d widths differ; %ld of %ld coverage pixels differ, by at most %d "
                "of 255\n",
                exactLines, lines, widthsWrong, differing, total, worst);
    return exactLines == lines ? 0 : 1;
}

}

int main(int argc, char** argv)
{
    if (argc >= 2 && std::string(argv[1]) == "--check")
        return Check(std::vector<const char*>(argv + 2, argv + argc));
    if (argc != 2) {
        std::fprintf(stderr, "usage: zellik-glyph-atlas OUTPUT.cpp | --check [LINES-FILE...]\n");
        return 2;
    }
    return Write(argv[1]);
}
