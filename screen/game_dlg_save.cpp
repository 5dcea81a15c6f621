// SPDX-License-Identifier: MIT
// The game screen's saved game: OnOK writes "lastg.sav" as the player leaves, RestoreGame reads it back once.
#include "screen/game_dlg.h"

#include "platform/base/crt_rand.h"
#include "screen/save_failed_box.h"
#include "store/data_files.h"
#include "store/saved_game.h"
#include "store/write_in_place.h"

namespace {

static_assert(savegame::kMaxCount == rules::kMaxCount, "the counters stop where the reader still takes them");

}

void CGameDlg::OnOK()
{
    // A committed move whose refill has not come yet would be restored as a turn without its new tiles.
    if (!m_state.m_bGameOver)
        rules::SettleTurn(m_state, m_requests, crt::rand);
    if (!m_state.m_bGameOver) {
        savegame::SavedGame game;
        for (int i = 0; i < savegame::kCellCount; ++i)
            game.cells[size_t(i)] = m_state.m_nCell[i];
        game.score = m_state.m_nScore;
        game.removed = m_state.m_nRemoved;
        game.moves = m_state.m_nMoves;
        const auto bytes = savegame::Encode(game);
        // Before the initial fill the board has no tile: such a save could never be played, so none is written.
        // Written in place in one write, so a crash never leaves half a save, and a full disk does not stop it.
        if (savegame::HasTile(game) && !datafiles::WriteWholeFile(datafiles::SaveFilePath(m_szDataPath), bytes))
            ShowSaveFailedBox(*this, SaveFailed::Game);
    }
    // The cancel operation, not the base OK: the labels are never read back into the strings.
    OnCancel();
}

bool CGameDlg::RestoreGame()
{
    const CString path = datafiles::SaveFilePath(m_szDataPath);
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return false;

    BYTE bytes[savegame::kFileSize] = {};
    const UINT got = file.Read(bytes, sizeof bytes);
    file.Close();
    const auto game = savegame::Decode(std::span<const BYTE>(bytes, got));
    if (!game) {
        // A damaged save would come back at every start: it goes, and a new game begins.
        (void)CFile::Remove(path);
        return false;
    }

    for (int i = 0; i < savegame::kCellCount; ++i) {
        const CellValue v = game->cells[size_t(i)];
        m_state.m_nCell[i] = v;
        if (v != 0) {
            m_wndCell[i].SetPicture(m_picTile[v - 1]);
            m_wndCell[i].Show();
        } else {
            m_wndCell[i].Hide();
        }
    }
    m_state.m_nScore = game->score;
    m_state.m_nRemoved = game->removed;
    m_state.m_nMoves = game->moves;

    m_state.m_strRemoved = IntToString(m_state.m_nRemoved);
    m_state.m_strScore = IntToString(m_state.m_nScore);
    UpdateData(FALSE);

    rules::PutTurnAtRest(m_state);

    // A save that stays behind would be restored again at the next start: when it cannot be deleted it is
    // emptied, which makes it a damaged save that the next start throws away.
    if (!CFile::Remove(path)) {
        CFile truncate;
        (void)truncate.Open(path, CFile::modeCreate | CFile::modeWrite);
    }
    return true;
}
