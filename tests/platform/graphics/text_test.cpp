// SPDX-License-Identifier: MIT
// Text output on pixels: colours, background mode, alignment, word wrap and clipping.
#include "canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The bounding box of every pixel that differs from `background`.
CRect InkBox(const Canvas& c, platform::Pixel background)
{
    const auto& s = c.pixels();
    // The box starts inside out, so the first ink pixel sets all four sides. If nothing is drawn
    // it stays that way, with left at the width and right at -1.
    CRect box(s.width, s.height, -1, -1);
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            if (s.at(x, y) != background) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                // Right and bottom are exclusive, as in other CRects: a single ink pixel at (3, 4)
                // gives the box 3, 4, 4, 5.
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
    return box;
}

// White transparent text on black means that a pixel other than 0 is ink, which is what lets the
// tests call InkBox(canvas, 0).
struct TextCanvas : Canvas {
    TextCanvas(int w, int h) : Canvas(w, h, RGB(0, 0, 0))
    {
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(255, 255, 255));
    }
};

TEST(GdiText, AlignmentPlacesTheLineInTheRect)
{
    struct Case {
        UINT format;
        const char* name;
    } cases[] = { { DT_LEFT, "left" }, { DT_CENTER, "centre" }, { DT_RIGHT, "right" } };
    for (auto c : cases) {
        TextCanvas canvas(120, 30);
        CRect rect(10, 5, 110, 25);
        // The expected edges are built from the measured width, so the test does not depend on
        // exact font metrics. With a width of 30 in the 100 pixel rect, the line would start at
        // 10, 80 or 45 for left, right and centre.
        int width = GetTextExtent(canvas.dc, u"Hello").cx;
        ASSERT_GT(width, 10);
        // DrawText returns the height of the text it laid out, which for a single line is the line
        // height from GetTextExtent and not the 20 pixels of the rect.
        int height = DrawText(canvas.dc, u"Hello", &rect, c.format);
        EXPECT_EQ(height, GetTextExtent(canvas.dc, u"Hello").cy) << c.name;
        CRect ink = InkBox(canvas, 0);
        int expectedLeft = c.format == DT_LEFT ? 10 : c.format == DT_RIGHT ? 110 - width : 10 + (100 - width) / 2;
        // Glyph side bearings keep the ink a pixel or two inside the advance box.
        EXPECT_NEAR(ink.left, expectedLeft, 2) << c.name;
        EXPECT_NEAR(ink.right, expectedLeft + width, 2) << c.name;
        EXPECT_GE(ink.top, 5) << c.name;
    }
}

TEST(GdiText, WordBreakWrapsOnlyAtSpacesAndClipsToTheRect)
{
    // A 1x1 canvas is enough, since this one is only used for measuring and nothing is drawn on
    // it.
    TextCanvas probe(1, 1);
    const int line = GetTextExtent(probe.dc, u"W").cy;
    const int wide = GetTextExtent(probe.dc, u"Wwwwwwwwwwwwwww").cx;
    // Despite its name this is the width of two words with the space between them. The first cases
    // add 2 pixels to it, so "one two" fits and a third word does not.
    const int word = GetTextExtent(probe.dc, u"one two").cx;
    ASSERT_GT(line, 0);

    struct Case {
        const char16_t* text;
        int rectWidth;
        int lines;
    } cases[] = {
        { u"one two", word + 2, 1 },              // fits: one line
        { u"one two three", word + 2, 2 },        // breaks after "two"
        { u"one\ntwo", 200, 2 },                  // an explicit break
        { u"Wwwwwwwwwwwwwww", wide / 2, 1 },      // a word wider than the rect stays whole
        { u"a Wwwwwwwwwwwwwww b", wide / 2, 3 },  // ... on a line of its own
    };
    for (auto c : cases) {
        TextCanvas canvas(300, 100);
        CRect rect(20, 10, 20 + c.rectWidth, 90);
        // The returned height counts whole lines, including a line whose word is wider than the
        // rect and gets cut at its edge.
        EXPECT_EQ(DrawText(canvas.dc, c.text, &rect, DT_LEFT | DT_WORDBREAK), c.lines * line)
            << CString(c.text).ToUtf8();
        CRect ink = InkBox(canvas, 0);
        EXPECT_GE(ink.left, rect.left);
        EXPECT_LE(ink.right, rect.right) << "ink outside the rect";
        // The ink has to reach into the last line: with two lines of 14 pixels it must end below
        // 24 and, by the next check, no lower than 38. A wrong wrap or a lost line breaks one of
        // the two bounds.
        EXPECT_GT(ink.bottom, 10 + (c.lines - 1) * line) << "last line missing";
        EXPECT_LE(ink.bottom, 10 + c.lines * line);
    }
}

TEST(GdiText, WrapParagraphBreaksOrKeepsLeadingSpacesAsAsked)
{
    using platform::gdi::LeadingSpaces;
    using Lines = std::vector<std::u16string>;
    TextCanvas probe(1, 1);
    // Taking the widths from the font puts the cases exactly on the limit: a line as wide as the
    // limit still fits, and one pixel less does not.
    const int word = GetTextExtent(probe.dc, u"Wwwww").cx;
    const int pair = GetTextExtent(probe.dc, u"one two").cx;
    // If a space had no width, " Wwwww" would fit into the width of "Wwwww" and both modes would
    // give a single line, leaving nothing to tell them apart.
    ASSERT_LT(word, GetTextExtent(probe.dc, u" Wwwww").cx) << "a space must take room for the cases below";

    struct Case {
        const char16_t* paragraph;
        int width = 0;
        // Both results are listed for the same paragraph and width. They differ only in the first
        // case, where the space leads the line; an empty paragraph still yields one empty line.
        Lines broken;  // LeadingSpaces::Break, as DrawText wraps
        Lines kept;    // LeadingSpaces::Keep, as a message box wraps
    } cases[] = {
        // A line that holds only a space so far: DrawText gives the space a line; a box keeps it with the word.
        { u" Wwwww", word, { u"", u"Wwwww" }, { u" Wwwww" } },
        { u"one two three", pair, { u"one two", u"three" }, { u"one two", u"three" } },
        { u"a Wwwww b", word - 1, { u"a", u"Wwwww", u"b" }, { u"a", u"Wwwww", u"b" } },
        { u"", 10, { u"" }, { u"" } },
    };
    for (const Case& c : cases) {
        const std::string name = CString(c.paragraph).ToUtf8();
        // The two calls differ only in the LeadingSpaces argument, so a difference in the result
        // comes from that choice alone.
        EXPECT_EQ(platform::gdi::WrapParagraph(probe.dc, c.paragraph, c.width, LeadingSpaces::Break), c.broken) << name;
        EXPECT_EQ(platform::gdi::WrapParagraph(probe.dc, c.paragraph, c.width, LeadingSpaces::Keep), c.kept) << name;
    }
    // A width of 1 would force a break at each space if anything were measured, so getting the
    // paragraph back whole shows that the null DC is handled before wrapping.
    EXPECT_EQ(platform::gdi::WrapParagraph(HDC(), u"one two three", 1, LeadingSpaces::Break),
              Lines { u"one two three" })
        << "no DC: nothing to measure with, one line";
}

TEST(GdiText, LineWiderThanTheRectKeepsItsStartWhateverTheAlignment)
{
    // A number too long for its label shows its first digits, cut at the right edge, never its last ones.
    for (UINT align : { DT_LEFT, DT_CENTER, DT_RIGHT }) {
        // The reference canvas receives the same number by plain TextOut from the rect's left
        // edge. The two must then agree inside the rect, and outside it the tested canvas must
        // stay black.
        TextCanvas canvas(200, 30);
        TextCanvas reference(200, 30);
        const int width = GetTextExtent(canvas.dc, u"2147483647").cx;
        // The rect is half as wide as the number, so it overflows in each alignment: a width of 60
        // gives a rect from 50 to 80.
        CRect rect(50, 0, 50 + width / 2, 30);
        DrawText(canvas.dc, u"2147483647", &rect, align | DT_WORDBREAK);
        TextOut(reference.dc, rect.left, 0, u"2147483647");
        // The comparison asserts instead of expecting, so one misplaced glyph ends the test at its
        // first wrong pixel rather than reporting up to 6000 of them.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 200; ++x)
                ASSERT_EQ(canvas.at(x, y), rect.PtInRect({ x, y }) ? reference.at(x, y) : 0u)
                    << "align " << align << " at " << x << "," << y;
    }
}

TEST(GdiText, LinesBelowTheRectAreClipped)
{
    TextCanvas canvas(200, 100);
    const int line = GetTextExtent(canvas.dc, u"W").cy;
    // The rect holds one and a half lines. The second line is cut through the middle and the third
    // lies wholly below: with a line of 14 pixels the bottom is 21.
    CRect rect(0, 0, 200, line + line / 2);
    DrawText(canvas.dc, u"one\ntwo\nthree", &rect, DT_LEFT);
    EXPECT_LE(InkBox(canvas, 0).bottom, rect.bottom);
}

TEST(GdiText, OpaqueFillsTheCellTransparentBlendsOntoWhatIsUnder)
{
    // Each colour has its own channel: blue is the canvas, red the text and green the cell
    // background, so a pixel's value tells where it came from. A plain Canvas is used because
    // TextCanvas would already have switched to transparent mode.
    Canvas canvas(100, 30, RGB(0, 0, 255));
    SetTextColor(canvas.dc, RGB(255, 0, 0));
    SetBkColor(canvas.dc, RGB(0, 255, 0));
    // SetBkMode returns the mode that was set before, so this line checks the default as well as
    // setting it.
    EXPECT_EQ(SetBkMode(canvas.dc, OPAQUE), OPAQUE);  // the device's default
    CSize extent = GetTextExtent(canvas.dc, u"Hi");
    TextOut(canvas.dc, 10, 5, u"Hi");
    // The corners of the cell are background, the pixels beside it untouched.
    EXPECT_EQ(canvas.at(10, 5), 0x00FF00u);
    // The cell is half open, so its last column is at 10 + cx - 1 and the pixel at 10 + cx already
    // belongs to the canvas.
    EXPECT_EQ(canvas.at(10 + extent.cx - 1, 5 + extent.cy - 1), 0x00FF00u);
    EXPECT_EQ(canvas.at(9, 5), 0x0000FFu);
    EXPECT_EQ(canvas.at(10 + extent.cx, 5), 0x0000FFu);

    Canvas clear(100, 30, RGB(0, 0, 255));
    SetTextColor(clear.dc, RGB(255, 0, 0));
    SetBkMode(clear.dc, TRANSPARENT);
    TextOut(clear.dc, 10, 5, u"Hi");
    bool fullInk = false;
    bool blended = false;
    // Mixing red text onto blue can give only red and blue, so any green would come from a
    // background fill.
    for (platform::Pixel p : clear.pixels().pixels) {
        EXPECT_EQ(p & 0x00FF00, 0u) << "no green may appear";
        // Pure red is a pixel fully covered by a glyph. A pixel with both red and blue in it is a
        // partly covered edge, and both sorts must occur.
        fullInk |= p == 0xFF0000;
        blended |= (p >> 16) > 0 && (p & 0xFF) > 0;
    }
    EXPECT_TRUE(fullInk);
    EXPECT_TRUE(blended) << "edges are antialiased onto the blue under them";
}

TEST(GdiText, FontSizeChangesTheLineHeight)
{
    TextCanvas canvas(10, 10);
    int small = GetTextExtent(canvas.dc, u"Ag").cy;
    HFONT big = CreateFontPixels(24);
    HGDIOBJ old = SelectObject(canvas.dc, big);
    // Asking for more than 8 extra pixels makes sure that the selected size took effect, where a
    // difference of one or two could be rounding.
    EXPECT_GT(GetTextExtent(canvas.dc, u"Ag").cy, small + 8);
    // The old font goes back before the delete, so that big is no longer selected when its handle
    // dies.
    SelectObject(canvas.dc, old);
    DeleteObject(big);
}

TEST(GdiText, StripPrefixesDropsMnemonicsAndHalvesDoubledAmpersands)
{
    // A doubled ampersand turns into one and a single one is dropped, reading from the left: in
    // "&&&x" the first two give "&" and the third disappears, leaving "&x". A single ampersand at
    // the very end is dropped too.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        { u"&File", u"File" }, { u"Salt && pepper", u"Salt & pepper" }, { u"&&&x", u"&x" }, { u"end&", u"end" },
        { u"", u"" },
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(platform::gdi::StripPrefixes(text), shown) << CString(text).ToUtf8();
}

TEST(GdiText, PrefixAmpersandsAreHiddenUnlessAsked)
{
    TextCanvas canvas(10, 10);
    CRect rect(0, 0, 300, 20);
    TextCanvas a(300, 20), b(300, 20);
    DrawText(a.dc, u"&File", &rect, DT_LEFT);
    DrawText(b.dc, u"File", &rect, DT_LEFT);
    // Comparing whole canvases shows more than a missing ampersand: the letters must also sit
    // exactly where they do for plain "File", with no gap left for the prefix.
    EXPECT_EQ(a.pixels().pixels, b.pixels().pixels);
    TextCanvas c(300, 20);
    DrawText(c.dc, u"&File", &rect, DT_LEFT | DT_NOPREFIX);
    EXPECT_NE(c.pixels().pixels, b.pixels().pixels);
}

}
