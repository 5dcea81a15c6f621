// SPDX-License-Identifier: MIT
// Colours and the font that the command bar and its drop-down menus share.
#pragma once

#include "platform/base/types.h"
#include "platform/graphics/gdi_objects.h"

namespace platform::commandbar {

constexpr COLORREF kBarGrey = RGB(192, 192, 192);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kHighlight = RGB(0, 0, 128);
constexpr COLORREF kHighlightText = RGB(255, 255, 255);
constexpr COLORREF kSeparator = RGB(128, 128, 128);
constexpr int kFontPixels = 12;

// Width of `text` in the bar's font.
int TextWidth(const CString& text);
using gdi::FillSolid;
// Draws one line of text left-aligned (or centred) in `rect`, vertically centred, transparent.
void DrawLabel(HDC dc, const CString& text, CRect rect, COLORREF color, bool centred);

}
