// SPDX-License-Identifier: MIT
// The game's dialog templates as data: styles, positions and sizes in dialog units, fonts, controls and texts.
#include "res/game_resources.h"

#include "platform/base/program_text.h"
#include "platform/windows/button.h"
#include "platform/windows/edit.h"
#include "platform/windows/static.h"
#include "res/resource.h"
#include "zellik_version.h"

#include <array>

namespace {

using platform::ControlKind;
using platform::DialogItem;
using platform::DialogTemplate;

// Constant tables for the game's six dialogs: each template ties an id, styles, a place, a caption
// and a font to a list of controls. The lists are defined first, kTemplates refers to them, and
// DialogTemplates hands the table to RegisterGameResources. Control ids repeat between templates
// (IDC_SCORE is in two, and IDC_NAME and IDC_RECORD_NAME2 are both 1032), so an id identifies a
// control only together with its dialog.
constexpr DWORD kLabel = WS_VISIBLE | WS_GROUP;

// Game screen: two right-aligned counters.
const std::array<DialogItem, 2> kGameItems { {
    { ControlKind::Static, IDC_REMOVED, kLabel | SS_RIGHT, 53, 138, 21, 8, u"99999" },
    { ControlKind::Static, IDC_SCORE, kLabel | SS_RIGHT, 115, 138, 21, 8, u"99999" },
} };

// Game over: the bitmap OK button and the centred score.
const std::array<DialogItem, 2> kGameOverItems { {
    { ControlKind::Button, IDOK, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, 30, 83, 33, 14, u"" },
    { ControlKind::Static, IDC_SCORE, kLabel | SS_CENTER, 41, 54, 20, 8, u"99999" },
} };

// Best results: ten rows of a name (left, never wrapped: a wide name is cut at the row's end) and a score
// (right); row 10's name starts further left.
constexpr DialogItem NameLabel(int row)
{
    return { ControlKind::Static,
             static_cast<UINT>(IDC_RECORD_NAME1 + 2 * (row - 1)),
             kLabel | SS_LEFTNOWORDWRAP,
             row == 10 ? 9 : 13,
             29 + 12 * (row - 1),
             80,
             8,
             u"Name" };
}
constexpr DialogItem ScoreLabel(int row)
{
    return { ControlKind::Static,
             static_cast<UINT>(IDC_RECORD_SCORE1 + 2 * (row - 1)),
             kLabel | SS_RIGHT,
             94,
             29 + 12 * (row - 1),
             28,
             8,
             u"Score" };
}
const std::array<DialogItem, 20> kRecordsItems { {
    NameLabel(1),  ScoreLabel(1), NameLabel(2),  ScoreLabel(2), NameLabel(3),  ScoreLabel(3),  NameLabel(4),
    ScoreLabel(4), NameLabel(5),  ScoreLabel(5), NameLabel(6),  ScoreLabel(6), NameLabel(7),   ScoreLabel(7),
    NameLabel(8),  ScoreLabel(8), NameLabel(9),  ScoreLabel(9), NameLabel(10), ScoreLabel(10),
} };

// New record: bitmap OK button, the name edit, the place label.
const std::array<DialogItem, 3> kNewRecordItems { {
    { ControlKind::Button, IDOK, WS_VISIBLE | BS_OWNERDRAW, 77, 89, 41, 14, u"OK" },
    { ControlKind::Edit, IDC_NAME, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 71, 70, 52, 12, u"" },
    { ControlKind::Static, IDC_PLACE, kLabel | SS_LEFT, 63, 35, 10, 8, u"10" },
} };

// About: the icon and the program's lines.
const std::array<DialogItem, 8> kAboutItems { {
    { ControlKind::Static, IDC_STATIC, WS_VISIBLE | SS_ICON, 18, 11, 20, 20, u"", IDR_MAINFRAME },
    { ControlKind::Static, IDC_STATIC, kLabel | SS_LEFT, 51, 6, 68, 8, N_(u"Зеллик Версия " ZELLIK_VERSION_U16) },
    { ControlKind::Static, IDC_STATIC, kLabel | SS_LEFT, 54, 16, 59, 8, N_(u"© 2026 Зеллик") },
    { ControlKind::Static, IDC_STATIC, kLabel | SS_LEFT, 59, 26, 48, 8, u"Zellik project" },
    { ControlKind::Static, IDC_STATIC, kLabel | SS_LEFT, 8, 73, 101, 8, N_(u"Программирование && дизайн:") },
    { ControlKind::Static, IDC_STATIC, kLabel | SS_LEFT, 83, 82, 47, 8, u"Zellik project" },
    { ControlKind::Static, IDC_WEB, kLabel | SS_LEFT, 28, 128, 79, 8, u"www.example.org" },
    { ControlKind::Static, IDC_MAIL, kLabel | SS_LEFT, 24, 138, 92, 8, u"support@example.org" },
} };

// The game's own window spells out its styles instead, as it has a caption but neither WS_SYSMENU
// nor DS_MODALFRAME.
constexpr DWORD kCaptionedPopup = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;

const std::array<DialogTemplate, 6> kTemplates { {
    { IDD_GAME, WS_POPUP | WS_VISIBLE | WS_CAPTION, WS_EX_CAPTIONOKBTN | WS_EX_APPWINDOW, 0, 0, 162, 194, u"Zellik",
      u"System", 10, kGameItems },
    { IDD_GAME_OVER, WS_POPUP | WS_VISIBLE | WS_BORDER, 0, 50, 50, 107, 104, u"", u"System", 8, kGameOverItems },
    { IDD_RECORDS, WS_POPUP | WS_VISIBLE | DS_MODALFRAME, 0, 0, 0, 141, 161, u"", u"System", 8, kRecordsItems },
    { IDD_NEW_RECORD, kCaptionedPopup, 0, 0, 0, 130, 115, N_(u"Enter You Name"), u"System", 10, kNewRecordItems },
    { IDD_RULES, kCaptionedPopup, 0, 0, 0, 166, 115, N_(u"Rules"), u"System", 8, {} },
    { IDD_ABOUT, kCaptionedPopup, 0, 0, 0, 141, 161, N_(u"About"), u"System", 8, kAboutItems },
} };

}

namespace res {

std::span<const DialogTemplate> DialogTemplates()
{
    // The span refers to a table with static storage, so it stays valid after the return.
    return kTemplates;
}

}
