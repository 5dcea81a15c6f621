// SPDX-License-Identifier: MIT
// CBackdrop: a picture dialog's decoded picture, the copy of it painted behind the labels, and the labels' brushes.
#pragma once

#include "imaging/picture.h"

#include <span>
#include <vector>

class CWnd;

// Everything a dialog makes from its picture for one showing, owned together: the dialog's OnDestroy releases it
// all with one Release(), and whatever is left goes with the object. Loading again releases what was there.
class CBackdrop {
public:
    CBackdrop() = default;
    ~CBackdrop();
    CBackdrop(const CBackdrop&) = delete;
    CBackdrop& operator=(const CBackdrop&) = delete;

    // Decodes the picture file alone; a missing or undecodable file leaves the picture empty, unreported.
    void LoadPicture(const CString& strPath);
    // The picture, its copy as the backdrop and, only when there is a copy, the brush of each label in `labels`
    // (control ids of pDialog), made in that order.
    void Load(CWnd* pDialog, const CString& strPath, std::span<const int> labels);

    CPicture& Picture() { return m_picture; }
    HBITMAP Bitmap() const { return m_hBackdrop; }
    // The brush of label nID, or none (no such label, or no backdrop).
    HBRUSH LabelBrush(int nID) const;

    // The body of the dialog's OnPaint: the backdrop at the client origin, nothing without one.
    void Paint(CWnd* pDialog) const;
    // The colour answer for static control nID: transparent text background, crText, the label's brush or none.
    HBRUSH AnswerColor(HDC hDC, COLORREF crText, int nID) const;

    void Release();

private:
    struct Label {
        int id = 0;
        HBRUSH brush = HBRUSH();
    };

    CPicture m_picture;
    HBITMAP m_hBackdrop = HBITMAP();
    std::vector<Label> m_labels;
};
