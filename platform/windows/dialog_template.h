// SPDX-License-Identifier: MIT
// Dialog templates as data, the registry the layer finds them in, and the fixed conversion of dialog units to pixels.
#pragma once

#include "platform/base/types.h"

#include <span>

namespace platform {

enum class ControlKind { Static, Button, Edit };

// Control styles inside a template: the window styles of wnd.h plus the kind's own (static.h, edit.h, button.h).
struct DialogItem {
    ControlKind kind = ControlKind::Static;
    UINT id = 0xFFFF;
    DWORD style = 0;
    int x = 0;  // dialog units
    int y = 0;
    int cx = 0;
    int cy = 0;
    const char16_t* text = u"";  // initial text; "&&" shows as one ampersand
    UINT iconId = 0;             // for an SS_ICON static: the icon resource
};

struct DialogTemplate {
    UINT id = 0;
    DWORD style = 0;    // WS_POPUP, WS_CAPTION, WS_SYSMENU, WS_BORDER, DS_MODALFRAME, WS_VISIBLE, ...
    DWORD exStyle = 0;  // WS_EX_CAPTIONOKBTN, WS_EX_APPWINDOW
    int x = 0;          // dialog units
    int y = 0;
    int cx = 0;
    int cy = 0;
    const char16_t* caption = u"";
    const char16_t* fontFace = u"System";
    int fontPoints = 10;
    std::span<const DialogItem> items;
};

// The application's table of templates, given once at start-up; the table must outlive the run.
void RegisterDialogTemplates(std::span<const DialogTemplate> table);
// Single templates added and removed at run time (tests, the demonstration); an added id hides a template of the
// application's table with the same id.
void RegisterDialogTemplate(const DialogTemplate& dialogTemplate);
void UnregisterDialogTemplate(UINT id);
const DialogTemplate* FindDialogTemplate(UINT id);

// px = floor(units * 6 / 4 + 1/2) across and floor(units * 13 / 8 + 1/2) down, whatever the dialog's font.
constexpr int DialogUnitsToPixelsX(int units)
{
    return (units * 6 + 2) / 4;
}
constexpr int DialogUnitsToPixelsY(int units)
{
    return (units * 13 + 4) / 8;
}
// Font points to pixel heights: 10 pt -> 12 px, 8 pt -> 10 px.
constexpr int FontPointsToPixels(int points)
{
    return points == 8 ? 10 : points == 10 ? 12 : (points * 6 + 2) / 5;
}

}
