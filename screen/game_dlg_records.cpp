// SPDX-License-Identifier: MIT
// The game screen's best-results methods: entering a finished game's score into "score.scr" and showing the table.
#include "screen/game_dlg.h"

#include "dialogs/new_record_dlg.h"
#include "platform/base/program_text.h"
#include "screen/file_boxes.h"
#include "store/best_results.h"
#include "store/data_files.h"
#include "store/write_in_place.h"

#include <vector>

namespace {

constexpr const char16_t* kOpenFailed = N_(u"File could not be opened,\n reinstall program, please");
constexpr char16_t kDefaultName[] = u"ZellikMaster";

}

bool CGameDlg::InsertRecord(int score)
{
    const CString path = datafiles::ScoreFilePath(m_szDataPath, m_szModulePath);

    // A table too short to hold ten records is as unusable as a missing one; it is never written. Only the
    // table is read: whatever follows it, however large, stays as it is.
    BYTE bytes[records::kTableSize] = {};
    UINT got = 0;
    if (m_fileScores.Open(path, CFile::modeReadWrite))
        got = m_fileScores.Read(bytes, records::kTableSize);
    const std::optional<records::Table> table = records::ParseTable(std::span<const BYTE>(bytes, got));
    if (!m_fileScores.IsOpen() || !table) {
        m_fileScores.Close();
        MessageBox(CString(kOpenFailed), nullptr, MB_OK);
        OnCancel();
        return false;
    }

    const int place = records::FindPlace(*table, score);
    if (place == 0) {
        m_fileScores.Close();
        return false;
    }

    // The file stays open while the player types, as it did on the device.
    CNewRecordDlg dlg;
    dlg.m_strName = kDefaultName;
    dlg.m_strPlace = IntToString(place) + u" place";
    dlg.DoModal();

    // The whole shifted table goes over the old one in one write, as the device's in-place shifting would
    // leave it, so a crash never leaves it half shifted; a full disk does not stop it, since it takes no
    // new block.
    const std::vector<BYTE> updated = records::InsertBytes(bytes, place, dlg.m_strName, score);
    const bool written = datafiles::WriteOverStart(m_fileScores, updated).Ok();
    m_fileScores.Close();
    if (!written) {
        // The old table stays whole; the player is told that the new record was not kept.
        ShowSaveFailedBox(*this, SaveFailed::Records);
        return false;
    }
    return true;
}

void CGameDlg::OnRecords()
{
    const CString path = datafiles::ScoreFilePath(m_szDataPath, m_szModulePath);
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
    const std::optional<records::Table> table = records::ParseTable(std::span<const BYTE>(bytes, got));
    if (!table)
        return;
    for (int k = 1; k <= records::kRecordCount; ++k) {
        m_dlgRecords.m_strName[k - 1] = records::RowName(k, (*table)[size_t(k - 1)]);
        m_dlgRecords.m_strScore[k - 1] = records::RowScore((*table)[size_t(k - 1)]);
    }
}
