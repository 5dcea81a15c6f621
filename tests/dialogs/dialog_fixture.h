// SPDX-License-Identifier: MIT
// A program folder with the delivered pictures, the scripted backend, and pixel helpers for the dialog tests.
#pragma once

#include "imaging/picture.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/graphics/gdi_objects.h"
#include "platform/system/module_path.h"
#include "platform/windows/afxwin.h"
#include "tests/support/device_screen.h"
#include "tests/support/scripted_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

inline int ChannelDistance(COLORREF a, COLORREF b)
{
    return std::max({ std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                      std::abs(GetBValue(a) - GetBValue(b)) });
}

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/zellik-dialogs-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        for (const char* name : { "gameover.gif", "newrec.jpg", "records.jpg", "howto.gif" })
            fs::copy_file(fs::path(ZELLIK_ASSETS_DIR) / name, m_dir / name);
        SetModulePathOverride(CString::FromUtf8((m_dir / "zellik").string()));
        // The pictures' shared memory DC lives for the whole run: made here, before any test counts objects.
        Picture("howto.gif");
    }
    void TearDown() override
    {
        SetModulePathOverride(CString());
        fs::remove_all(m_dir);
    }

    void RemovePicture(const char* name) { fs::remove(m_dir / name); }

    // The pixels that a dialog's picture decodes to.
    platform::Surface Picture(const char* name)
    {
        CPicture picture;
        HDC ref = CreateCompatibleDC(HDC());
        EXPECT_TRUE(picture.Load(ref, CString::FromUtf8((m_dir / name).string())));
        DeleteDC(ref);
        HBITMAP copy = picture.CopyBitmap();
        platform::Surface pixels = copy ? *platform::gdi::BitmapPixels(copy) : platform::Surface();
        DeleteObject(copy);
        return pixels;
    }

    static CRect ScreenRect(CWnd& dlg, int id)
    {
        CRect r;
        dlg.GetDlgItem(id)->GetWindowRect(&r);
        return r;
    }

    // Screen points of the dialog's client area (where the picture reaches) that do not show the picture's pixel.
    static std::vector<CPoint> Differences(CWnd& dlg, const platform::Surface& picture)
    {
        CRect client;
        dlg.GetClientRect(&client);
        CPoint origin(0, 0);
        dlg.ClientToScreen(&origin);
        std::vector<CPoint> out;
        for (int y = 0; y < std::min(client.bottom, picture.height); ++y)
            for (int x = 0; x < std::min(client.right, picture.width); ++x)
                if (platform::DeviceScreen().at(origin.x + x, origin.y + y) != picture.at(x, y))
                    out.emplace_back(origin.x + x, origin.y + y);
        return out;
    }

    // Whether some pixel of `rect` on the screen has (nearly) the colour `c`.
    static bool Shows(const CRect& rect, COLORREF c, int tolerance = 8)
    {
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                if (ChannelDistance(testsupport::ScreenAt(x, y), c) <= tolerance)
                    return true;
        return false;
    }

    // Whether every pixel of `rect` on the screen matches the bitmap's pixels.
    static bool ShowsBitmap(const CRect& rect, HBITMAP bitmap)
    {
        const platform::Surface* pixels = platform::gdi::BitmapPixels(bitmap);
        if (!pixels || pixels->width != rect.Width() || pixels->height != rect.Height())
            return false;
        for (int y = 0; y < rect.Height(); ++y)
            for (int x = 0; x < rect.Width(); ++x)
                if (platform::DeviceScreen().at(rect.left + x, rect.top + y) != pixels->at(x, y))
                    return false;
        return true;
    }

    // With ZELLIK_TEST_SHOTS set, writes the device screen there as NAME.png, to look at.
    static void Shot(const std::string& name)
    {
        if (const char* dir = std::getenv("ZELLIK_TEST_SHOTS")) {
            std::string error;
            EXPECT_TRUE(platform::headless::WritePng(platform::DeviceScreen(), fs::path(dir) / (name + ".png"), error))
                << error;
        }
    }

    fs::path m_dir;
    testsupport::ScriptedBackend m_backend;
};
