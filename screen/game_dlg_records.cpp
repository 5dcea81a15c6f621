// SPDX-License-Identifier: MIT
// The game screen's best-results methods: entering a finished game's score into "score.scr" and showing the table.
#include "screen/game_dlg.h"

#include "app/program_dir.h"
#include "dialogs/new_record_dlg.h"
#include "platform/system/replace_file.h"
#include "store/best_results.h"
#include "store/data_files.h"

#include <vector>

namespace {

constexpr char16_t kOpenFailed[] = u"File could not be opened,\n reinstall program, please";
constexpr char16_t kDefaultName[] = u"ZellikMaster";
constexpr char16_t kNotWritten[] = u"The best results could not be saved.";

}

bool CGameDlg::InsertRecord()
{
    const CString path = datafiles::ScoreFilePath(ProgramDir());

    // A table too short to hold ten records is as unusable as a missing one; it is never written. Only the
    // table is read: whatever follows it, however large, is copied over in pieces when the file is replaced.
    BYTE bytes[records::kTableSize] = {};
    UINT got = 0;
    records::Table table;
    if (m_fileScores.Open(path, CFile::modeReadWrite))
        got = m_fileScores.Read(bytes, records::kTableSize);
    if (!m_fileScores.IsOpen() || !records::ParseTable(std::span<const BYTE>(bytes, got), table)) {
        m_fileScores.Close();
        MessageBox(CString(kOpenFailed), nullptr, MB_OK);
        OnCancel();
        return false;
    }

    const int place = records::FindPlace(table, m_state.m_nScore);
    if (place == 0) {
        m_fileScores.Close();
        return false;
    }

    // The file stays open while the player types, as it did on the device.
    CNewRecordDlg dlg;
    dlg.m_strName = kDefaultName;
    dlg.m_strPlace = IntToString(place) + u" place";
    dlg.DoModal();

    // The new table goes to a temporary file renamed over the old one, so a crash or a full disk never leaves a
    // half-shifted table behind. Its bytes are those the in-place shifting would leave.
    const std::vector<BYTE> updated = records::InsertBytes(bytes, place, dlg.m_strName, m_state.m_nScore);
    const bool replaced = m_fileScores.Seek(records::kTableSize, CFile::begin) == records::kTableSize
        && ReplaceFileSafely(path, updated, &m_fileScores);
    m_fileScores.Close();
    if (!replaced) {
        // The old table stays whole; the player is told that the new record was not kept.
        MessageBox(CString(kNotWritten), nullptr, MB_OK);
        return false;
    }
    return true;
}

void CGameDlg::OnRecords()
{
    const CString path = datafiles::ScoreFilePath(ProgramDir());
    if (m_fileScores.Open(path, CFile::modeRead) && m_fileScores.GetLength() >= records::kTableSize) {
        ReadRecords();
    } else {
        // The game screen closes as the table demands, but through OnOK, so an unfinished game is saved
        // rather than lost with the table.
        MessageBox(CString(kOpenFailed), nullptr, MB_OK);
        OnOK();
    }
    m_fileScores.Close();
    // A new record can come while the table is already open (a turn's refill runs under it): it then
    // shows the new texts at once instead of opening a second time.
    if (m_dlgRecords.GetSafeHwnd())
        m_dlgRecords.UpdateData(FALSE);
    else
        m_dlgRecords.DoModal();
}

void CGameDlg::ReadRecords()
{
    BYTE bytes[records::kTableSize];
    const UINT got = m_fileScores.Read(bytes, records::kTableSize);
    records::Table table;
    if (!records::ParseTable(std::span<const BYTE>(bytes, got), table))
        return;
    for (int k = 1; k <= records::kRecordCount; ++k) {
        m_dlgRecords.NameText(k) = records::RowName(k, table[size_t(k - 1)]);
        m_dlgRecords.ScoreText(k) = records::RowScore(table[size_t(k - 1)]);
    }
}
