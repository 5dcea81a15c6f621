// SPDX-License-Identifier: MIT
// The game screen's construction, start-up (pictures, views, command bar, saved game) and destruction.
#include "screen/game_dlg.h"

#include "platform/system/language.h"
#include "store/program_dir.h"

namespace {

// Builds the game screen and takes it down again. OnInitDialog settles the folders first, since
// the pictures and the saved game are found through them, then creates the views and loads the
// pictures. The tile pictures must be in place before RestoreGame, which copies them onto the
// cells. OnDestroy releases the images once the window goes, while the object itself may live on.
constexpr int kLabels[] = { IDC_REMOVED, IDC_SCORE };

}

BEGIN_MESSAGE_MAP(CGameDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_LBUTTONUP()
    ON_WM_KEYDOWN()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_COMMAND(ID_GAME_NEW, OnNewGame)
    ON_COMMAND(ID_GAME_RECORDS, OnRecords)
    ON_COMMAND(ID_HELP_RULES, OnRules)
    ON_COMMAND(ID_HELP_ABOUT, OnAbout)
    ON_COMMAND(ID_HINT, OnHint)
END_MESSAGE_MAP()

CGameDlg::CGameDlg(CWnd* pParent, std::optional<CString> dataDir) : CDialog(IDD, pParent), m_dataDir(std::move(dataDir))
{
    m_state.m_strRemoved.Empty();
    m_state.m_strScore.Empty();
    CWinApp* app = AfxGetApp();
    m_hIcon = app ? app->LoadIcon(IDR_MAINFRAME) : HICON();
}

CGameDlg::~CGameDlg() = default;

void CGameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // UpdateData(FALSE) comes through here to copy the strings to the labels, so a changed counter
    // shows only after that call.
    DDX_Text(pDX, IDC_REMOVED, m_state.m_strRemoved);
    DDX_Text(pDX, IDC_SCORE, m_state.m_strScore);
}

BOOL CGameDlg::OnInitDialog()
{
    // The empty strings replace the template's placeholder text before the screen is first shown.
    CDialog::OnInitDialog();

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    CenterWindow();

    m_wndCommandBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, IDC_COMMAND_BAR);
    m_wndCommandBar.InsertMenuBar(IDR_MENU);

    m_szModulePath = ProgramDir();
    // A given folder is used exactly as passed, so it must already end in a separator.
    m_szDataPath = m_dataDir.value_or(m_szModulePath);

    HDC hScreenDC = CreateCompatibleDC(HDC());

    m_backdrop.Load(this, platform::system::LanguageFile(m_szModulePath, u"main.jpg"), kLabels);

    // Children created later lie below earlier ones: cursor over marker over cells over background.
    m_wndCursor.Create(this);
    m_wndHint.Create(CRect(0, 0, CPictureView::kSize, CPictureView::kSize), this, false);
    for (int c = 0; c < 36; ++c)
        m_wndCell[c].Create(rules::CellRect(c), this, true);
    m_wndBackground.Create(CRect(0, 0, 240, 268), this, true);
    m_wndBackground.SetPicture(m_backdrop.Picture());

    // Cell value v uses index v - 1: value 3 shows m_picTile[2], loaded from arrow3.png.
    for (int i = 0; i < 8; ++i)
        (void)m_picTile[i].Load(hScreenDC, m_szModulePath + u"arrow" + IntToString(i + 1) + u".png");
    (void)m_picFire.Load(hScreenDC, m_szModulePath + u"fire.gif");
    // The marker's pictures are numbered from 11, so value 3 uses m_picTileHi[2], from
    // arrow13.png.
    for (int i = 0; i < 8; ++i)
        (void)m_picTileHi[i].Load(hScreenDC, m_szModulePath + u"arrow" + IntToString(i + 11) + u".png");
    DeleteDC(hScreenDC);

    rules::SetGameTimer(m_requests, rules::kTimerIdle, 10000);

    // False also covers a save that could not be read; m_bSaveUnreadable is then already set, so
    // the ForgetSavedGame inside OnNewGame leaves that file alone.
    if (!RestoreGame())
        OnNewGame();

    return TRUE;
}

void CGameDlg::OnDestroy()
{
    CDialog::OnDestroy();

    m_backdrop.Release();
    m_picFire.Release();
    for (int i = 0; i < 8; ++i) {
        // The views show copies of their own, so this takes no bitmap away from them.
        m_picTile[i].Release();
        m_picTileHi[i].Release();
    }
}
