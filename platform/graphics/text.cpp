// SPDX-License-Identifier: MIT
// Text state and output: colours, background mode, fonts, DrawText with alignment and word wrap, TextOut.
#include "platform/graphics/font/font_raster.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/graphics/object_table.h"

#include <string>
#include <vector>

using platform::Pixel;
using platform::gdi::detail::DcData;
using platform::gdi::detail::DrawTarget;
using platform::gdi::detail::FindDc;
using platform::gdi::detail::Target;

namespace {

// Adding 127 rounds to the nearest value instead of down. Black under white at alpha 128 gives (0
// + 32640 + 127) / 255 = 128; alpha 0 and 255 return `under` and `over` exactly.
std::uint8_t Mix(std::uint32_t under, std::uint32_t over, std::uint32_t alpha)
{
    return static_cast<std::uint8_t>((under * (255 - alpha) + over * alpha + 127) / 255);
}

// Mixes each channel on its own, so nothing carries into its neighbour. The two early returns give
// the same colour as the formula and spare the work for pixels fully inside or outside a glyph.
Pixel Blend(Pixel under, Pixel over, std::uint8_t alpha)
{
    if (alpha == 255)
        return over;
    if (alpha == 0)
        return under;
    return (static_cast<Pixel>(Mix((under >> 16) & 0xFF, (over >> 16) & 0xFF, alpha)) << 16)
        | (static_cast<Pixel>(Mix((under >> 8) & 0xFF, (over >> 8) & 0xFF, alpha)) << 8)
        | Mix(under & 0xFF, over & 0xFF, alpha);
}

// Draws one line with its cell's top-left at (x, y) in surface coordinates, inside `clip`.
void DrawLine(const Target& t, const DcData& d, int x, int y, std::u16string_view text, CRect clip)
{
    // The target's clip lies inside the surface, so after this step the pixel loops below need no
    // bounds checks.
    clip = clip.Intersect(t.clip);
    if (clip.IsRectEmpty())
        return;
    const int height = platform::font::LineHeight(d.fontPixels);
    // The background must be filled before the glyphs, whose soft edges are blended with what is
    // already there. In the other mode they blend with the existing picture.
    if (d.bkMode == OPAQUE) {
        const int width = platform::font::TextWidth(d.fontPixels, text);
        CRect cell = CRect(x, y, x + width, y + height).Intersect(clip);
        const Pixel bk = platform::PixelFromColorRef(d.bkColor & 0xFFFFFF);
        for (int py = cell.top; py < cell.bottom; ++py)
            for (int px = cell.left; px < cell.right; ++px)
                t.surface->at(px, py) = bk;
    }
    platform::font::Coverage glyphs = platform::font::Render(d.fontPixels, text);
    const Pixel ink = platform::PixelFromColorRef(d.textColor & 0xFFFFFF);
    CRect area = CRect(x, y, x + glyphs.width, y + glyphs.height).Intersect(clip);
    for (int py = area.top; py < area.bottom; ++py) {
        for (int px = area.left; px < area.right; ++px) {
            // Coverage is indexed from the line's own corner, not from the clipped area. With x =
            // -3 and a clip starting at 0, the first pixel drawn reads column 3.
            std::uint8_t a = glyphs.alpha[static_cast<size_t>(py - y) * static_cast<size_t>(glyphs.width)
                                          + static_cast<size_t>(px - x)];
            Pixel& p = t.surface->at(px, py);
            p = Blend(p, ink, a);
        }
    }
}

// Greedy wrapping that appends to `lines`, at least one line per call. If "aa bb" fits but "aa bb
// cc" does not, the result is "aa bb" and "cc". Runs of spaces yield empty words, so "a  b" keeps
// both spaces when it fits on one line.
void WrapParagraph(int px, std::u16string_view paragraph, int width, platform::gdi::LeadingSpaces leading,
                   std::vector<std::u16string>& lines)
{
    std::u16string line;
    bool started = false;
    size_t start = 0;
    // `<=` lets an empty paragraph, or one ending in a space, yield a last empty word; "a " thus
    // keeps its space if it fits.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(u' ', start);
        if (end == std::u16string_view::npos)
            end = paragraph.size();
        std::u16string_view word = paragraph.substr(start, end - start);
        std::u16string candidate = started ? line + u' ' + std::u16string(word) : std::u16string(word);
        const bool keep = leading == platform::gdi::LeadingSpaces::Keep && line.empty();
        if (!started || keep || platform::font::TextWidth(px, candidate) <= width) {
            line = std::move(candidate);
        } else {
            // The space at the break belongs to neither line. The new word is taken unmeasured, so
            // one wider than `width` gets a line to itself.
            lines.push_back(std::move(line));
            line = std::u16string(word);
        }
        started = true;
        start = end + 1;
    }
    lines.push_back(std::move(line));
}

std::vector<std::u16string> SplitLines(int px, std::u16string_view text, UINT format, int width)
{
    std::vector<std::u16string> lines;
    // Takes precedence over DT_WORDBREAK. Line ends vanish without a space in their place:
    // "ab\r\ncd" becomes "abcd".
    if (format & DT_SINGLELINE) {
        std::u16string line;
        for (char16_t c : text)
            if (c != u'\r' && c != u'\n')
                line += c;
        lines.push_back(std::move(line));
        return lines;
    }
    // A trailing newline counts: "a\n" gives "a" and an empty line, which adds to the height
    // DrawText returns.
    size_t start = 0;
    while (true) {
        size_t end = text.find(u'\n', start);
        std::u16string_view paragraph
            = text.substr(start, end == std::u16string_view::npos ? std::u16string_view::npos : end - start);
        // Drops the carriage return of a CR LF pair; one in the middle of a paragraph stays.
        if (!paragraph.empty() && paragraph.back() == u'\r')
            paragraph.remove_suffix(1);
        if (format & DT_WORDBREAK)
            WrapParagraph(px, paragraph, width, platform::gdi::LeadingSpaces::Break, lines);
        else
            lines.emplace_back(paragraph);
        if (end == std::u16string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

}

namespace platform::gdi {

std::u16string StripPrefixes(std::u16string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // Skips the ampersand and copies the next character whatever it is, so "&&" needs no case
        // of its own. "A&&B&C&" becomes "A&BC", the last ampersand falling to the branch below.
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        else if (text[i] == u'&')
            continue;
        out += text[i];
    }
    return out;
}

std::vector<std::u16string> WrapParagraph(HDC dc, std::u16string_view paragraph, int width, LeadingSpaces leading)
{
    std::vector<std::u16string> lines;
    // The leading `::` reaches the helper at the top of this file; a plain call would find this
    // function's own name first.
    if (const DcData* d = FindDc(dc))
        ::WrapParagraph(d->fontPixels, paragraph, width, leading, lines);
    else
        lines.emplace_back(paragraph);
    return lines;
}

}

// Returns the old colour for restoring, or 0xFFFFFFFF for an unknown DC. The value is stored as
// given; DrawLine masks the top byte when it draws.
COLORREF SetTextColor(HDC dc, COLORREF color)
{
    DcData* d = FindDc(dc);
    if (!d)
        return 0xFFFFFFFF;
    COLORREF previous = d->textColor;
    d->textColor = color;
    return previous;
}

// Has a visible effect only while the background mode is OPAQUE.
COLORREF SetBkColor(HDC dc, COLORREF color)
{
    DcData* d = FindDc(dc);
    if (!d)
        return 0xFFFFFFFF;
    COLORREF previous = d->bkColor;
    d->bkColor = color;
    return previous;
}

// An unknown mode is refused and leaves the current one in place.
int SetBkMode(HDC dc, int mode)
{
    DcData* d = FindDc(dc);
    if (!d || (mode != TRANSPARENT && mode != OPAQUE))
        return 0;
    int previous = d->bkMode;
    d->bkMode = mode;
    return previous;
}

// Each call gives a new handle, even for a size already in use, and the caller deletes it. A
// height of 0 or less gives a null handle.
HFONT CreateFontPixels(int pixelHeight)
{
    // A font of its own (deletable), unlike the shared device font of that size.
    return pixelHeight > 0 ? platform::gdi::detail::NewFont(pixelHeight) : HFONT();
}

// Returns the height of all lines, including those that did not fit, and leaves `rect` unchanged.
int DrawText(HDC dc, const CString& text, CRect* rect, UINT format)
{
    DcData* d = FindDc(dc);
    auto t = DrawTarget(dc);
    if (!d || !t || !rect)
        return 0;
    // Done before measuring, so removed ampersands take no part in wrapping or alignment.
    std::u16string visible = (format & DT_NOPREFIX) ? text.str() : platform::gdi::StripPrefixes(text.str());
    const int lineHeight = platform::font::LineHeight(d->fontPixels);
    std::vector<std::u16string> lines = SplitLines(d->fontPixels, visible, format, rect->Width());
    CRect clip = *rect;
    // `rect` is relative to the DC, while DrawLine works in surface coordinates. The clip and `y`
    // are shifted here, `x` only at the call.
    clip.OffsetRect(t->origin.x, t->origin.y);
    int y = rect->top + t->origin.y;
    for (const auto& line : lines) {
        int width = platform::font::TextWidth(d->fontPixels, line);
        // A line too wide for the rect starts at its left edge, so a long number loses its last digits rather
        // than its first ones, whatever the alignment.
        int x = rect->left;
        if (width <= rect->Width() && (format & DT_RIGHT))
            x = rect->right - width;
        else if (width <= rect->Width() && (format & DT_CENTER))
            x = rect->left + (rect->Width() - width) / 2;
        // Later lines would start lower still, so the loop can stop; the returned height uses the
        // full line count and is not affected.
        if (y >= clip.bottom)
            break;
        DrawLine(*t, *d, x + t->origin.x, y, line, clip);
        y += lineHeight;
    }
    return lineHeight * static_cast<int>(lines.size());
}

// Draws the string as a single line, with ampersands kept and no wrapping, bounded only by the
// DC's own clip.
BOOL TextOut(HDC dc, int x, int y, const CString& text)
{
    DcData* d = FindDc(dc);
    auto t = DrawTarget(dc);
    if (!d || !t)
        return FALSE;
    DrawLine(*t, *d, x + t->origin.x, y + t->origin.y, text.str(), t->clip);
    return TRUE;
}

// Measures the whole string as one line, without stripping ampersands, so it matches what TextOut
// draws and not always what DrawText does.
CSize GetTextExtent(HDC dc, const CString& text)
{
    DcData* d = FindDc(dc);
    if (!d)
        return {};
    return { platform::font::TextWidth(d->fontPixels, text.str()), platform::font::LineHeight(d->fontPixels) };
}
