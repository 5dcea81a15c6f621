// SPDX-License-Identifier: MIT
// Backdrops and transparent labels: a label brush cut from a dialog's picture, the backdrop paint and the colour
// answer.
#pragma once

#include "platform/graphics/gdi.h"

class CWnd;

// A pattern brush made of exactly the backdrop pixels under control nID of pDialog, or none when the dialog has
// no such control. The caller owns the brush.
HBRUSH MakeLabelBrush(CWnd* pDialog, int nID, HBITMAP hBackdrop);

// The body of a backdrop dialog's OnPaint: begins painting pDialog and copies the whole backdrop to the client
// area at (0, 0). Without a backdrop nothing is copied.
void PaintBackdrop(CWnd* pDialog, HBITMAP hBackdrop);

// The colour answer of a backdrop dialog for one static control: transparent text background, the dialog's text
// colour. Returns hBrush (the control's label brush, or none).
HBRUSH AnswerLabelColor(HDC hDC, COLORREF crText, HBRUSH hBrush);
