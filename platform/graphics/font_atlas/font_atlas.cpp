// SPDX-License-Identifier: MIT
// The device font for the web build: metrics and coverage from the glyph atlas built into the program.
#include "platform/graphics/font/font_raster.h"
#include "platform/graphics/font_atlas/atlas.h"

namespace platform::font {

namespace {

// Only an exact size matches; there is no scaling from a near one. Null makes the functions below
// answer with zeros or an empty result.
const atlas::Face* FaceOf(int pixelHeight)
{
    for (const atlas::Face& face : atlas::BuiltInFaces())
        if (face.pixelHeight == pixelHeight)
            return &face;
    return nullptr;
}

}

int LineHeight(int pixelHeight)
{
    const atlas::Face* face = FaceOf(pixelHeight);
    return face ? face->lineHeight : 0;
}

int TextWidth(int pixelHeight, std::u16string_view text)
{
    const atlas::Face* face = FaceOf(pixelHeight);
    // Uses the same Layout as Render, so the measured width equals the width of the drawn line.
    return face && !text.empty() ? atlas::Layout(*face, text).width : 0;
}

Coverage Render(int pixelHeight, std::u16string_view text)
{
    Coverage out;
    const atlas::Face* face = FaceOf(pixelHeight);
    if (!face || text.empty())
        return out;
    atlas::LineLayout layout = atlas::Layout(*face, text);
    // Text can still come out with no width, for instance when the atlas holds none of its
    // characters; the result then keeps zero height too.
    if (layout.width <= 0)
        return out;
    out.width = layout.width;
    out.height = face->lineHeight;
    out.alpha = atlas::Draw(*face, layout);
    return out;
}

}
