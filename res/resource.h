// SPDX-License-Identifier: MIT
// Every id of the game's resources: templates, controls, commands, menus, toolbar, bitmaps, icon, sounds, strings.
#pragma once

// Dialog templates.
#define IDD_GAME 102
#define IDD_GAME_OVER 142
#define IDD_RECORDS 143
#define IDD_NEW_RECORD 144
#define IDD_RULES 150
#define IDD_ABOUT 151

// Controls. IDOK (1) is the window layer's; IDC_STATIC marks a control that nothing looks up.
#define IDC_STATIC 0xFFFF
#define IDC_REMOVED 1013
#define IDC_SCORE 1014
// Best results: row k's name label is IDC_RECORD_NAME1 + 2 * (k - 1), its score label the id after it.
#define IDC_RECORD_NAME1 1030
#define IDC_RECORD_SCORE1 1031
#define IDC_RECORD_NAME2 1032
#define IDC_RECORD_SCORE2 1033
#define IDC_RECORD_NAME3 1034
#define IDC_RECORD_SCORE3 1035
#define IDC_RECORD_NAME4 1036
#define IDC_RECORD_SCORE4 1037
#define IDC_RECORD_NAME5 1038
#define IDC_RECORD_SCORE5 1039
#define IDC_RECORD_NAME6 1040
#define IDC_RECORD_SCORE6 1041
#define IDC_RECORD_NAME7 1042
#define IDC_RECORD_SCORE7 1043
#define IDC_RECORD_NAME8 1044
#define IDC_RECORD_SCORE8 1045
#define IDC_RECORD_NAME9 1046
#define IDC_RECORD_SCORE9 1047
#define IDC_RECORD_NAME10 1048
#define IDC_RECORD_SCORE10 1049
#define IDC_NAME 1032
#define IDC_PLACE 1033
#define IDC_WEB 1040
#define IDC_MAIL 1041
#define IDC_COMMAND_BAR 59392

// Commands of menu 147 and toolbar 153; the menu bar's two buttons open its two pop-ups.
#define ID_MENU_GAME 32771
#define ID_GAME_NEW 32774
#define ID_GAME_RECORDS 32775
#define ID_HELP_RULES 32781
#define ID_HELP_ABOUT 32782
#define ID_HINT 32789
#define ID_MENU_HELP 57670

// The menu bar's captions.
#define IDS_HELP 32780
#define IDS_GAME 32791

// The menu with its menu bar, the hint toolbar with its bitmap, and the icon.
#define IDR_MENU 147
#define IDR_HINT_TOOLBAR 153
#define IDR_MAINFRAME 128

// The bitmap buttons' faces, looked up by name.
#define IDB_OK u"IDB_OK"
#define IDB_OK1 u"IDB_OK1"

// Sound cues, of type "SOUND".
#define IDR_SOUND_REFILL 138
#define IDR_SOUND_MOVE 140
#define IDR_SOUND_REMOVE 141
