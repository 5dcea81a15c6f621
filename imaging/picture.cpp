// SPDX-License-Identifier: MIT
// CPicture: decoding through the image decoder with a 1024-byte staging buffer, copies and draws in g_hMemDC.
#include "imaging/picture.h"

#include "platform/imagedec/image_size.h"
#include "platform/system/file_handle.h"

#include <cstring>

HDC g_hMemDC;

namespace {

std::int64_t g_nDecodedBytes = 0;

constexpr DWORD kStagingBytes = 1024;
constexpr int kScalePercent = 100;
constexpr int kMaxSide = 10000;

}

std::int64_t DecodedPictureBytes()
{
    return g_nDecodedBytes;
}

CPicture::~CPicture()
{
    Release();
}

void CPicture::Decode(HDC hdcRef, BYTE* pBuffer, LPARAM lUser, ImageDataCallback pfnGetData)
{
    // The header tells whether the picture could fit what is left of the budget: one that cannot is refused
    // before anything is decoded. Its first bytes stay in the staging buffer for the decoder.
    const DWORD dwHead = pfnGetData(pBuffer, kStagingBytes, lUser);
    const auto header = platform::imagedec::ReadImageHeader(std::span<const BYTE>(pBuffer, dwHead));
    if (header && std::int64_t(header->width) * header->height * 4 > kPictureBudgetBytes - g_nDecodedBytes)
        return;

    DecompressImageInfo dii;
    dii.size = sizeof(DecompressImageInfo);
    dii.buffer = pBuffer;
    dii.bufferCapacity = kStagingBytes;
    dii.bufferUsed = dwHead;
    dii.outBitmap = &m_hBitmap;
    dii.outRender = nullptr;
    dii.bitDepth = GetDeviceCaps(hdcRef, BITSPIXEL);
    dii.user = lUser;
    dii.dc = g_hMemDC;
    dii.scalePercent = kScalePercent;
    dii.maxWidth = kMaxSide;
    dii.maxHeight = kMaxSide;
    dii.getData = pfnGetData;
    dii.progress = nullptr;
    dii.transparentOverride = 0xFFFFFFFF;
    // Success shows as a bitmap written into m_hBitmap; the result adds nothing to that.
    (void)DecompressImageIndirect(&dii);
    Admit();
}

void CPicture::Admit()
{
    if (!m_hBitmap)
        return;
    BITMAP bm;
    GetObject(m_hBitmap, &bm);
    const std::int64_t bytes = std::int64_t(bm.bmWidth) * bm.bmHeight * 4;
    // Pictures that each pass the decoder's limits could still take memory without bound together.
    if (g_nDecodedBytes + bytes > kPictureBudgetBytes) {
        DeleteObject(m_hBitmap);
        m_hBitmap = nullptr;
        return;
    }
    g_nDecodedBytes += bytes;
    m_nBudgetBytes = bytes;
}

void CPicture::ReadSize()
{
    if (m_hBitmap) {
        BITMAP bm;
        GetObject(m_hBitmap, &bm);
        m_nWidth = bm.bmWidth;
        m_nHeight = bm.bmHeight;
    }
}

bool CPicture::Load(HDC hdcRef, const CString& strPath)
{
    if (m_hBitmap)
        Release();
    if (!g_hMemDC)
        g_hMemDC = CreateCompatibleDC(hdcRef);

    BYTE szBuffer[kStagingBytes];
    std::memset(szBuffer, 0, sizeof(szBuffer));

    HANDLE hFile
        = CreateFile(strPath, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return false;
    Decode(hdcRef, szBuffer, reinterpret_cast<LPARAM>(hFile), GetFileData);
    CloseHandle(hFile);

    ReadSize();
    return true;
}

HBITMAP CPicture::CopyBitmap()
{
    if (!m_hBitmap)
        return nullptr;
    // Selected first, so that bitmaps made compatible with g_hMemDC take this picture's format.
    SelectObject(g_hMemDC, m_hBitmap);
    BITMAP bm;
    GetObject(m_hBitmap, &bm);

    HDC hCopyDC = CreateCompatibleDC(g_hMemDC);
    HBITMAP hCopy = CreateCompatibleBitmap(g_hMemDC, bm.bmWidth, bm.bmHeight);
    HGDIOBJ hOld = SelectObject(hCopyDC, hCopy);
    BitBlt(hCopyDC, 0, 0, bm.bmWidth, bm.bmHeight, g_hMemDC, 0, 0, SRCCOPY);
    SelectObject(hCopyDC, hOld);
    DeleteDC(hCopyDC);
    return hCopy;
}

BOOL CPicture::Draw(HDC hDC, int x, int y, int nWidth, int nHeight)
{
    if (!m_hBitmap)
        return TRUE;
    HGDIOBJ hOld = SelectObject(g_hMemDC, m_hBitmap);
    BITMAP bm;
    GetObject(m_hBitmap, &bm);
    if (nWidth == -1 && nHeight == -1)
        BitBlt(hDC, x, y, bm.bmWidth, bm.bmHeight, g_hMemDC, 0, 0, SRCCOPY);
    else
        StretchBlt(hDC, x, y, nWidth, nHeight, g_hMemDC, 0, 0, bm.bmWidth, bm.bmHeight, SRCCOPY);
    SelectObject(g_hMemDC, hOld);
    return TRUE;
}

void CPicture::Release()
{
    if (m_hBitmap)
        DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    g_nDecodedBytes -= m_nBudgetBytes;
    m_nBudgetBytes = 0;
    m_nWidth = 0;
    m_nHeight = 0;
}

DWORD GetFileData(BYTE* pBuffer, DWORD dwCapacity, LPARAM lUser)
{
    HANDLE hFile = reinterpret_cast<HANDLE>(lUser);
    if (hFile == INVALID_HANDLE_VALUE)
        return 0;
    DWORD dwRead = 0;
    if (!ReadFile(hFile, pBuffer, dwCapacity, &dwRead, nullptr))
        return 0;
    return dwRead;
}
