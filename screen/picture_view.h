// SPDX-License-Identifier: MIT
// CPictureView: a child picture static of the game screen that owns the bitmap copy it shows.
#pragma once

#include "platform/windows/static.h"
#include "rules/board_geometry.h"

class CPicture;

class CPictureView : public CStatic {
public:
    CPictureView() = default;
    ~CPictureView() override;

    // A child picture control with the text "my static" and no control id.
    BOOL Create(const CRect& rect, CWnd* parent, bool visible);

    void MoveTo(int x, int y);  // 30 by 30 at (x, y), repainted at once
    void Show();
    void Hide();
    void SetPicture(CPicture& picture);  // shows a fresh copy of its bitmap, releasing the old copy

    static constexpr int kSize = rules::kCellSize;

private:
    void ReleaseCopy();

    HBITMAP m_hCopy = nullptr;
};
