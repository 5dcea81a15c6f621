// SPDX-License-Identifier: MIT
// CPicture: loading files, empty pictures from bad data, copies, drawing, release and the two data callbacks.
#include "fixtures.h"
#include "imaging/picture.h"
#include "platform/system/file_handle.h"
#include "res/resource.h"
#include "tests/support/live_objects.h"

#include <gtest/gtest.h>

#include <unistd.h>

using platform::gdi::LiveObjects;
using platform::gdi::ObjectKind;

namespace {

// Loads small image files into a CPicture and reads the pixels back, either from a Target it draws
// into or from a bitmap it copies out. Each test gets its own memory DC as the reference for Load,
// and byte sequences that no data file holds go through temporary files. Load's result and
// IsLoaded are checked separately: the first says the file opened, the second that it decoded. The
// counts of live bitmaps and decoded bytes are shared across tests, so a picture left loaded by
// one test can upset another.
class PictureTest : public ::testing::Test {
protected:
    // Initialised before the constructor body runs, so the first load there already has its DC.
    HDC m_hScreen = CreateCompatibleDC(nullptr);
    // The pictures' shared memory DC lives for the whole run: a first load makes it before any test counts objects.
    PictureTest() { EXPECT_TRUE(CPicture().Load(m_hScreen, CString::FromUtf8(DataPath("rgb3x2.png")))); }
    ~PictureTest() override { DeleteDC(m_hScreen); }

    std::string Temp(const std::string& name, const std::vector<BYTE>& bytes)
    {
        // The process id keeps test processes running side by side from overwriting each other's
        // files.
        std::string path = ::testing::TempDir() + "zellik-picture-" + std::to_string(getpid()) + "-" + name;
        // The stream is a temporary: it is flushed and closed at the end of this statement, so the
        // file is complete before Load opens it.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        m_temps.push_back(path);
        return path;
    }
    void TearDown() override
    {
        for (const auto& p : m_temps)
            std::filesystem::remove(p);
    }

private:
    std::vector<std::string> m_temps;
};

CString Path(const std::string& s)
{
    return CString::FromUtf8(s);
}

TEST_F(PictureTest, DecodedPicturesStayWithinTheirBudget)
{
    // 2048 x 2048 decodes to 16 MiB: four fit the 64 MiB, a fifth is refused as damaged until one goes.
    const std::int64_t before = DecodedPictureBytes();
    // The sums below count from zero, so the test stops here if anything is still loaded.
    ASSERT_EQ(before, 0) << "a picture of another test is still loaded";
    const CString big = Path(DataPath("black2048x2048.png"));
    CPicture pics[5];
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(pics[i].Load(m_hScreen, big));
        EXPECT_TRUE(pics[i].IsLoaded()) << i;
    }
    // The limit is inclusive: the fourth picture reaches 4 x 16 MiB = 64 MiB exactly and is still
    // accepted.
    EXPECT_EQ(DecodedPictureBytes(), kPictureBudgetBytes);
    const int bitmaps = LiveObjects(ObjectKind::Bitmap);
    // The file itself opens, so Load returns true; the refusal shows in IsLoaded and the zero
    // width.
    EXPECT_TRUE(pics[4].Load(m_hScreen, big));
    EXPECT_FALSE(pics[4].IsLoaded());
    EXPECT_EQ(pics[4].GetWidth(), 0);
    EXPECT_EQ(LiveObjects(ObjectKind::Bitmap), bitmaps) << "the refused bitmap is given back";

    // Loading again over a loaded picture counts it once.
    EXPECT_TRUE(pics[0].Load(m_hScreen, big));
    // The budget is full at this point, so the reload succeeds only if the old 16 MiB are not
    // counted beside the new ones.
    EXPECT_TRUE(pics[0].IsLoaded());
    pics[1].Release();
    EXPECT_TRUE(pics[4].Load(m_hScreen, big));
    EXPECT_TRUE(pics[4].IsLoaded());
    // pics[1] is already empty here, so this also releases an empty picture.
    for (CPicture& p : pics)
        p.Release();
    EXPECT_EQ(DecodedPictureBytes(), 0);
}

TEST_F(PictureTest, MissingFileLeavesItEmpty)
{
    CPicture pic;
    EXPECT_FALSE(pic.Load(m_hScreen, Path(DataPath("no-such.png"))));
    EXPECT_FALSE(pic.IsLoaded());
    EXPECT_EQ(pic.GetWidth(), 0);
    EXPECT_FALSE(pic.CopyBitmap());
    Target t(2, 2, RGB(1, 2, 3));
    // Drawing an empty picture counts as success and leaves the target's pixels as they were.
    EXPECT_TRUE(pic.Draw(t.dc, 0, 0));
    EXPECT_EQ(t.at(0, 0), 0x010203u);
}

TEST_F(PictureTest, FilesThatDoNotDecodeOpenButStayEmpty)
{
    std::vector<BYTE> png = DataBytes("rgb3x2.png");
    std::vector<BYTE> absurd = png;
    // A PNG has 8 signature bytes, then a 4-byte length and a 4-byte type, so offset 16 is the
    // high byte of the big-endian width: 3 becomes 0x7F000003.
    absurd[16] = 0x7F;  // width 0x7F000003 in the header
    // The truncated case keeps the signature (8 bytes) and the whole header chunk (25), then 7
    // bytes of what follows: the size can be read, the pixels cannot.
    struct Case {
        const char* name;
        std::vector<BYTE> bytes;
    } cases[] = {
        { "empty", {} },
        { "truncated", std::vector<BYTE>(png.begin(), png.begin() + 40) },
        { "text", { 'h', 'e', 'l', 'l', 'o', '\n' } },
        { "absurd", absurd },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPicture pic;
        // Locals are destroyed in reverse order, so the guard has to be declared after pic;
        // otherwise pic's destructor could free a leftover bitmap before the count.
        testsupport::LiveObjectsGuard guard;  // checks while the picture still lives
        EXPECT_TRUE(pic.Load(m_hScreen, Path(Temp(c.name, c.bytes))));
        EXPECT_FALSE(pic.IsLoaded());
        EXPECT_EQ(pic.GetWidth(), 0);
    }
}

TEST_F(PictureTest, TooLargePicturesAreRefused)
{
    // A 10001 x 1 picture needs only about 40 KB, so the memory budget is not what refuses it.
    // 4100 x 4100 at four bytes a pixel is 67,240,000 bytes, more than the 67,108,864 of the
    // budget on its own.
    for (const char* name : { "wide10001x1.png", "many4100x4100.png" }) {
        CPicture pic;
        EXPECT_TRUE(pic.Load(m_hScreen, Path(DataPath(name)))) << name;
        EXPECT_FALSE(pic.IsLoaded()) << name;
    }
}

TEST_F(PictureTest, DecodesEachFormatAtItsOwnSize)
{
    struct Case {
        const char* name;
        int width, height;
        platform::Pixel topLeft;
        platform::Pixel last;  // the rightmost pixel of the top row
    } cases[] = {
        { "rgb3x2.png", 3, 2, 0xFF0000, 0x0000FF },
        // Transparency is blended onto black: clear, half and opaque pixels.
        { "alpha3x1.png", 3, 1, 0x000000, 0xFF0000 },
        { "transparent2x1.gif", 2, 1, 0x000000, 0xFF0000 },
    };
    for (const auto& c : cases) {
        CPicture pic;
        ASSERT_TRUE(pic.Load(m_hScreen, Path(DataPath(c.name))));
        ASSERT_TRUE(pic.IsLoaded()) << c.name;
        EXPECT_EQ(pic.GetWidth(), c.width) << c.name;
        EXPECT_EQ(pic.GetHeight(), c.height) << c.name;
        // The fill differs from every expected colour, so a pixel that Draw missed cannot pass.
        Target t(c.width, c.height, RGB(9, 9, 9));
        pic.Draw(t.dc, 0, 0);
        EXPECT_EQ(t.at(0, 0), c.topLeft) << c.name;
        EXPECT_EQ(t.at(c.width - 1, 0), c.last) << c.name;
    }

    CPicture half;
    ASSERT_TRUE(half.Load(m_hScreen, Path(DataPath("alpha3x1.png"))));
    Target t(3, 1, 0);
    half.Draw(t.dc, 0, 0);
    // 255 x 128 / 255 = 128, which is 0x80 in each channel.
    EXPECT_EQ(t.at(1, 0), 0x808080u) << "white at alpha 128 over black";

    CPicture jpeg;
    ASSERT_TRUE(jpeg.Load(m_hScreen, Path(DataPath("grey16x8.jpg"))));
    EXPECT_EQ(jpeg.GetWidth(), 16);
    EXPECT_EQ(jpeg.GetHeight(), 8);
    Target g(16, 8, 0);
    jpeg.Draw(g.dc, 0, 0);
    // JPEG is lossy, so the grey is compared with a tolerance, and on the lowest channel alone.
    EXPECT_NEAR(static_cast<int>(g.at(5, 5) & 0xFF), 128, 3);
}

TEST_F(PictureTest, GifFramesMatchTheSamePixelsAsPng)
{
    // Noise fills the decoder's code table again and again; interlaced rows must land in their places.
    CPicture reference;
    ASSERT_TRUE(reference.Load(m_hScreen, Path(DataPath("noise64.png"))));
    // CopyBitmap hands over a bitmap that the caller must delete, here and in the loop.
    HBITMAP expected = reference.CopyBitmap();
    for (const char* name : { "noise64-plain.gif", "noise64-interlaced.gif" }) {
        CPicture pic;
        ASSERT_TRUE(pic.Load(m_hScreen, Path(DataPath(name))));
        HBITMAP copy = pic.CopyBitmap();
        ASSERT_TRUE(copy) << name;
        EXPECT_EQ(platform::gdi::BitmapPixels(copy)->pixels, platform::gdi::BitmapPixels(expected)->pixels) << name;
        DeleteObject(copy);
    }
    DeleteObject(expected);
}

TEST_F(PictureTest, BitmapTakesTheReferenceDepth)
{
    // A reference DC whose selected bitmap records 8 bits, as on a 256-colour display.
    HBITMAP eight = platform::gdi::CreateBitmapFromSurface(platform::Surface(1, 1), 8);
    HGDIOBJ old = SelectObject(m_hScreen, eight);
    CPicture pic;
    ASSERT_TRUE(pic.Load(m_hScreen, Path(DataPath("rgb3x2.png"))));
    HBITMAP copy = pic.CopyBitmap();
    BITMAP bm;
    GetObject(copy, &bm);
    EXPECT_EQ(bm.bmBitsPixel, 8) << "the copy has the picture's format";
    DeleteObject(copy);
    // The 8-bit bitmap has to leave the DC before it is deleted, as GDI does not delete a bitmap
    // that is still selected.
    SelectObject(m_hScreen, old);
    DeleteObject(eight);
}

TEST_F(PictureTest, CopiesOutliveThePicture)
{
    testsupport::LiveObjectsGuard guard;
    // Declared outside the block so that it is still there after the picture's destructor has run.
    HBITMAP copy;
    {
        CPicture pic;
        ASSERT_TRUE(pic.Load(m_hScreen, Path(DataPath("rgb3x2.png"))));
        copy = pic.CopyBitmap();
        pic.Release();
        // A second copy after a reload is a separate bitmap too.
        ASSERT_TRUE(pic.Load(m_hScreen, Path(DataPath("transparent2x1.gif"))));
    }
    const platform::Surface* pixels = platform::gdi::BitmapPixels(copy);
    ASSERT_NE(pixels, nullptr);
    EXPECT_EQ(pixels->width, 3);
    EXPECT_EQ(pixels->at(0, 0), 0xFF0000u);
    EXPECT_EQ(pixels->at(2, 1), 0xFFFF00u);
    // The copy is the one bitmap above the starting count, so both bitmaps the picture loaded are
    // gone. It must be deleted before the guard goes out of scope.
    EXPECT_EQ(LiveObjects(ObjectKind::Bitmap), guard.Before(ObjectKind::Bitmap) + 1);
    DeleteObject(copy);
}

TEST_F(PictureTest, DrawAtOwnSizeOrStretched)
{
    CPicture pic;
    ASSERT_TRUE(pic.Load(m_hScreen, Path(DataPath("rgb3x2.png"))));
    const platform::Pixel bg = 0x090909;

    Target own(5, 4, RGB(9, 9, 9));
    EXPECT_TRUE(pic.Draw(own.dc, 1, 1));
    EXPECT_EQ(own.at(1, 1), 0xFF0000u);
    // Drawn at (1, 1), source pixel (2, 1) lands on (3, 2). The picture covers x 1 to 3 and y 1 to
    // 2, so the next two checks look just past its right and bottom edges.
    EXPECT_EQ(own.at(3, 2), 0xFFFF00u);
    EXPECT_EQ(own.at(4, 1), bg);
    EXPECT_EQ(own.at(1, 3), bg);

    // Stretched to 6 x 4 at (0, 0) of a 7 x 5 target: each source pixel becomes a 2 x 2 block.
    Target big(7, 5, RGB(9, 9, 9));
    EXPECT_TRUE(pic.Draw(big.dc, 0, 0, 6, 4));
    // (1, 1) is the far corner of the first 2 x 2 block and (5, 3) that of the last, which comes
    // from source pixel (2, 1).
    EXPECT_EQ(big.at(1, 1), 0xFF0000u);
    EXPECT_EQ(big.at(5, 3), 0xFFFF00u);
    EXPECT_EQ(big.at(6, 0), bg);
    EXPECT_EQ(big.at(0, 4), bg);

    // Drawing puts back what g_hMemDC held, so the picture's bitmap is not left selected.
    HBITMAP probe = CreateCompatibleBitmap(g_hMemDC, 1, 1);
    HGDIOBJ before = SelectObject(g_hMemDC, probe);
    pic.Draw(big.dc, 0, 0);
    // SelectObject returns what was selected until now, so this one call restores the DC and shows
    // that the probe was still in it.
    EXPECT_EQ(SelectObject(g_hMemDC, before), HGDIOBJ(probe));
    DeleteObject(probe);
}

TEST_F(PictureTest, ReleaseTwiceAndReloadOverALoadedPicture)
{
    testsupport::LiveObjectsGuard guard;
    const int loaded = guard.Before(ObjectKind::Bitmap) + 1;
    CPicture pic;
    ASSERT_TRUE(pic.Load(m_hScreen, Path(DataPath("rgb3x2.png"))));
    EXPECT_EQ(LiveObjects(ObjectKind::Bitmap), loaded);
    // A second load replaces the first bitmap; a missing file then leaves the picture empty.
    ASSERT_TRUE(pic.Load(m_hScreen, Path(DataPath("transparent2x1.gif"))));
    // The count has not grown, so the second load deleted the first bitmap.
    EXPECT_EQ(LiveObjects(ObjectKind::Bitmap), loaded);
    EXPECT_FALSE(pic.Load(m_hScreen, Path(DataPath("no-such.gif"))));
    EXPECT_FALSE(pic.IsLoaded());
    EXPECT_EQ(pic.GetWidth(), 0);
    // The guard was declared before pic and outlives it, so this explicit check is what shows that
    // the failed load itself freed the bitmap.
    guard.Check();

    ASSERT_TRUE(pic.Load(m_hScreen, Path(DataPath("rgb3x2.png"))));
    // Made while the picture is loaded, which brings the count to loaded + 1; the two releases
    // must take away exactly one.
    HBITMAP unrelated = CreateCompatibleBitmap(m_hScreen, 1, 1);
    pic.Release();
    pic.Release();
    EXPECT_EQ(LiveObjects(ObjectKind::Bitmap), loaded) << "one bitmap deleted, the other untouched";
    EXPECT_NE(platform::gdi::BitmapPixels(unrelated), nullptr);
    DeleteObject(unrelated);
}

TEST(PictureCallbacks, FileDataStopsAtInvalidHandleAndEnd)
{
    BYTE buffer[8] = {};
    // The handle travels in the LPARAM, and an invalid one gives 0 bytes, the same answer as the
    // end of the file.
    EXPECT_EQ(GetFileData(buffer, sizeof buffer, reinterpret_cast<LPARAM>(INVALID_HANDLE_VALUE)), 0u);
    HANDLE h = CreateFile(Path(DataPath("rgb3x2.png")), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD total = 0;
    // The 8-byte buffer is smaller than the file, so the data arrives over several calls, each
    // going on where the last one stopped.
    for (DWORD n; (n = GetFileData(buffer, sizeof buffer, reinterpret_cast<LPARAM>(h))) != 0;)
        total += n;
    EXPECT_EQ(total, DataBytes("rgb3x2.png").size());
    // Asking again after the end still gives 0.
    EXPECT_EQ(GetFileData(buffer, sizeof buffer, reinterpret_cast<LPARAM>(h)), 0u);
    CloseHandle(h);
}

}
