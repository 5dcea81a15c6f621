// SPDX-License-Identifier: MIT
// The game screen's saved game: "lastg.sav" holds the board at its last rest, OnOK writes it as the player leaves,
// and RestoreGame reads it back at start.
#include "screen/game_dlg.h"

#include "platform/base/crt_rand.h"
#include "screen/file_boxes.h"
#include "store/data_files.h"
#include "store/saved_game.h"
#include "store/write_in_place.h"

#include <cerrno>

namespace {

static_assert(savegame::kMaxCount == rules::kMaxCount, "the counters stop where the reader still takes them");

}

datafiles::FileStatus CGameDlg::WriteSavedGame()
{
    savegame::SavedGame game;
    for (int i = 0; i < savegame::kCellCount; ++i)
        game.cells[size_t(i)] = m_state.m_nCell[i];
    game.score = m_state.m_nScore;
    game.removed = m_state.m_nRemoved;
    game.moves = m_state.m_nMoves;
    // Before the initial fill the board has no tile: such a save could never be played, so none is written.
    if (!savegame::HasTile(game))
        return datafiles::FileStatus::Done();
    // Written in place in one write, so a crash never leaves half a save, and a full disk does not stop it.
    return datafiles::WriteWholeFile(datafiles::SaveFilePath(m_szDataPath), savegame::Encode(game));
}

void CGameDlg::ForgetSavedGame()
{
    if (m_bSaveUnreadable)
        return;
    const CString path = datafiles::SaveFilePath(m_szDataPath);
    // A save that cannot be removed (a folder the player may not write) is emptied instead: the next start
    // then finds it damaged and begins a new game rather than the one that is over.
    if (!datafiles::RemoveFile(path))
        (void)datafiles::WriteWholeFile(path, {});
}

void CGameDlg::CRequests::TurnAtRest()
{
    // Silent: leaving writes the same bytes again and tells the player if that fails.
    if (!m_dlg.m_bSaveUnreadable)
        (void)m_dlg.WriteSavedGame();
}

void CGameDlg::CRequests::GameEnded()
{
    m_dlg.ForgetSavedGame();
}

void CGameDlg::OnOK()
{
    // A committed move whose refill has not come yet would be restored as a turn without its new tiles.
    if (!m_state.m_bGameOver)
        rules::SettleTurn(m_state, m_requests, crt::rand);
    if (!m_state.m_bGameOver && !WriteSavedGame())
        ShowSaveFailedBox(*this, SaveFailed::Game);
    // The cancel operation, not the base OK: the labels are never read back into the strings.
    OnCancel();
}

bool CGameDlg::SaveWithoutTheWindows()
{
    // Leaving's save, with the turn settled where no view shows it, so nothing here reaches a window.
    rules::NullScreen nowhere;
    if (!m_state.m_bGameOver)
        rules::SettleTurn(m_state, nowhere, crt::rand);
    return m_state.m_bGameOver || WriteSavedGame();
}

bool CGameDlg::RestoreGame()
{
    const CString path = datafiles::SaveFilePath(m_szDataPath);
    const auto bytes = datafiles::ReadStart(path, savegame::kFileSize);
    if (!bytes) {
        // A save that is there but cannot be read is not damaged: it stays as it is, and the player learns why.
        // A folder that is no folder holds no save (the start has named it already).
        if (bytes.Error() != ENOENT && bytes.Error() != ENOTDIR) {
            m_bSaveUnreadable = true;
            ShowUnreadableSaveBox(*this, path, bytes.Error());
        }
        return false;
    }
    // A damaged save goes with the new game that replaces it.
    const auto game = savegame::Decode(*bytes);
    if (!game)
        return false;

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
    // The file stays: it holds exactly this board until the next rest replaces it.
    return true;
}
