// SPDX-License-Identifier: MIT
// CPicture: one picture file decoded into a bitmap, handing out independent copies and drawing itself.
#pragma once

#include "platform/base/cstring.h"
#include "platform/graphics/gdi.h"
#include "platform/imagedec/image_decoder.h"

#include <cstdint>

// Every decoded picture alive at once stays within this many bytes (4 per pixel): 64 MiB, one picture of the
// decoder's largest pixel count. A picture past it is refused as damaged: the picture stays empty.
constexpr std::int64_t kPictureBudgetBytes = std::int64_t(64) << 20;
// The bytes of decoded pictures alive now.
std::int64_t DecodedPictureBytes();

// The one memory DC that every picture works in: made by the first load, kept for the whole run.
extern HDC g_hMemDC;

class CPicture {
public:
    CPicture() = default;
    virtual ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // False only when the file cannot be opened; a file that does not decode leaves the picture empty.
    [[nodiscard]] bool Load(HDC hdcRef, const CString& strPath);
    // A new bitmap owned by the caller, or none for an empty picture.
    HBITMAP CopyBitmap();
    // Width and height both -1: the picture's own size; anything else stretches it into exactly that rectangle.
    BOOL Draw(HDC hDC, int x, int y, int nWidth = -1, int nHeight = -1);
    void Release();

    int GetWidth() const { return m_nWidth; }
    int GetHeight() const { return m_nHeight; }
    bool IsLoaded() const { return static_cast<bool>(m_hBitmap); }

protected:
    int m_nHeight = 0;
    int m_nWidth = 0;
    HBITMAP m_hBitmap;
    std::int64_t m_nBudgetBytes = 0;  // what this picture's bitmap counts against the budget

private:
    void Decode(HDC hdcRef, BYTE* pBuffer, LPARAM lUser, ImageDataCallback pfnGetData);
    // After a decode: keeps the bitmap only if it fits the budget of decoded pictures.
    void Admit();
    // After a decode: the sizes of the bitmap it wrote, if any.
    void ReadSize();
};

// The decoder's data callback: the user value is the open file's handle.
DWORD GetFileData(BYTE* pBuffer, DWORD dwCapacity, LPARAM lUser);
