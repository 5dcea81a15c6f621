// SPDX-License-Identifier: MIT
// Handle lifetimes: selection, deletion while selected, stale handles, live counters and recorded depths.
#include "platform/graphics/gdi_objects.h"
#include "tests/support/live_objects.h"

#include <gtest/gtest.h>

using platform::gdi::LiveObjects;
using platform::gdi::ObjectKind;

namespace {

// The returned handles trace the order of selection: each SelectObject hands back what it
// displaced, so the bitmap chain runs stock, a, b and back to stock.
TEST(GdiObjects, SelectReturnsPreviousAndRestoringStockLeavesNothing)
{
    // The counts are taken before anything is created, so whatever the test makes has to be gone
    // again by live.Check() at the end.
    testsupport::LiveObjectsGuard live;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP a = CreateCompatibleBitmap(dc, 4, 3);
    HBITMAP b = CreateCompatibleBitmap(dc, 2, 2);
    ASSERT_TRUE(dc && a && b);

    HGDIOBJ stock = SelectObject(dc, a);
    EXPECT_TRUE(stock);
    EXPECT_EQ(SelectObject(dc, b), HGDIOBJ(a));
    EXPECT_EQ(SelectObject(dc, stock), HGDIOBJ(b));
    // The stock bitmap is shared: deleting it must not take it away from other DCs.
    EXPECT_TRUE(DeleteObject(stock));
    HDC other = CreateCompatibleDC(nullptr);
    // Bitmap a is free for a second DC here because b and then the stock bitmap have displaced it
    // from dc. Getting the same stock handle back shows that both DCs share one default bitmap and
    // that the successful DeleteObject above left it usable.
    EXPECT_EQ(SelectObject(other, a), stock);

    HFONT font = CreateFontPixels(10);
    HGDIOBJ oldFont = SelectObject(dc, font);
    EXPECT_EQ(oldFont, HGDIOBJ(platform::gdi::DeviceFont(12)));
    EXPECT_EQ(SelectObject(dc, oldFont), HGDIOBJ(font));

    HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    // A null result here means there was no previous brush. Unlike bitmaps and fonts, which a new
    // DC already holds, a brush has no default to hand back.
    EXPECT_FALSE(SelectObject(dc, brush));  // nothing was selected before
    EXPECT_EQ(SelectObject(dc, nullptr), HGDIOBJ());

    EXPECT_TRUE(DeleteObject(font));
    EXPECT_TRUE(DeleteObject(brush));
    // The DC goes before the bitmap, since a is still selected in it and is deleted on the next
    // line.
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_TRUE(DeleteDC(dc));
    live.Check();
}

// Runs through two separate endings: the handle dies at DeleteObject, while the pixels live on for
// as long as the DC has them selected.
TEST(GdiObjects, DeleteWhileSelectedKeepsStorageUntilDeselected)
{
    testsupport::LiveObjectsGuard live;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bmp = CreateCompatibleBitmap(dc, 2, 2);
    HGDIOBJ stock = SelectObject(dc, bmp);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));

    EXPECT_TRUE(DeleteObject(bmp));
    EXPECT_EQ(platform::gdi::BitmapPixels(bmp), nullptr);  // the handle is gone at once
    // The counter drops at the delete and not at the later deselection, so it follows handles
    // rather than the pixel storage behind them.
    EXPECT_EQ(LiveObjects(ObjectKind::Bitmap), live.Before(ObjectKind::Bitmap));

    // The DC still draws into the storage, and copies out of it still work.
    CRect all(0, 0, 2, 2);
    EXPECT_TRUE(FillRect(dc, &all, red));
    HDC copyDc = CreateCompatibleDC(nullptr);
    // The handle of bmp no longer leads to its pixels, so they can only be checked by copying them
    // through dc into a second bitmap that is still alive.
    HBITMAP copy = CreateCompatibleBitmap(copyDc, 2, 2);
    HGDIOBJ copyStock = SelectObject(copyDc, copy);
    EXPECT_TRUE(BitBlt(copyDc, 0, 0, 2, 2, dc, 0, 0, SRCCOPY));
    // Pixels keep red in the high byte, so RGB(255, 0, 0) reads back as 0xFF0000. Position (1, 1)
    // is the last pixel of the 2x2 bitmap, which shows that the fill and the copy covered the
    // whole area.
    EXPECT_EQ(platform::gdi::BitmapPixels(copy)->at(1, 1), 0xFF0000u);

    // Deleting twice, or selecting the dead handle, finds nothing.
    EXPECT_FALSE(DeleteObject(bmp));
    EXPECT_FALSE(SelectObject(dc, bmp));
    // Putting the stock bitmap back ends the DC's use of the deleted bitmap. The refused selection
    // just above must not have disturbed the DC for this to work.
    SelectObject(dc, stock);
    SelectObject(copyDc, copyStock);
    EXPECT_TRUE(DeleteObject(copy));
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteDC(copyDc));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_FALSE(DeleteObject(red));
    live.Check();
}

TEST(GdiObjects, HandlesAreNeverReused)
{
    // The first brush is deleted before the second is made, so a handle table that recycled free
    // slots would give both the same value. The stale handle must then fail to delete the second
    // brush, which its own handle still can.
    HBRUSH first = CreateSolidBrush(0);
    DeleteObject(first);
    HBRUSH second = CreateSolidBrush(0);
    EXPECT_NE(first, second);
    EXPECT_FALSE(DeleteObject(first));
    EXPECT_TRUE(DeleteObject(second));
}

TEST(GdiObjects, DepthsFollowTheReference)
{
    HDC screen = CreateCompatibleDC(nullptr);
    // With no reference DC the depth is 32 bits.
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);

    // The depth of 8 is passed alongside the surface, and the checks below read it back through
    // the DC and through BITMAP.
    HBITMAP eight = platform::gdi::CreateBitmapFromSurface(platform::Surface(3, 2), 8);
    ASSERT_TRUE(eight);
    HGDIOBJ stock = SelectObject(screen, eight);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 8);
    // A bitmap made compatible with that DC records 8 bits; a DC made from it starts at 8 bits too.
    HBITMAP compatible = CreateCompatibleBitmap(screen, 5, 1);
    BITMAP info;
    // On success GetObject returns the number of bytes it filled in, so the fields of info are
    // only read after this assertion.
    ASSERT_EQ(GetObject(compatible, &info), static_cast<int>(sizeof(BITMAP)));
    EXPECT_EQ(info.bmWidth, 5);
    EXPECT_EQ(info.bmHeight, 1);
    EXPECT_EQ(info.bmBitsPixel, 8);
    // The child has to be made while the 8-bit bitmap is still selected in screen, because the
    // depth comes from the reference DC at that moment.
    HDC child = CreateCompatibleDC(screen);
    EXPECT_EQ(GetDeviceCaps(child, BITSPIXEL), 8);

    platform::Surface target(10, 10);
    HDC surfaceDc = platform::gdi::CreateSurfaceDC(target, { 2, 2 }, CRect(0, 0, 10, 10));
    EXPECT_EQ(GetDeviceCaps(surfaceDc, BITSPIXEL), 32);
    // A surface DC holds no bitmap.
    EXPECT_FALSE(SelectObject(surfaceDc, compatible));

    // The stock bitmap goes back first, so that neither bitmap is selected anywhere when the loop
    // deletes them.
    SelectObject(screen, stock);
    for (HGDIOBJ o : { HGDIOBJ(eight), HGDIOBJ(compatible) })
        EXPECT_TRUE(DeleteObject(o));
    EXPECT_TRUE(DeleteDC(child));
    EXPECT_TRUE(DeleteDC(screen));
    EXPECT_TRUE(DeleteDC(surfaceDc));
}

TEST(GdiObjects, RefusesBadSizes)
{
    HDC dc = CreateCompatibleDC(nullptr);
    // The cases are zero width, zero height, a negative side, and a size whose sides are valid
    // numbers but whose product, 10,000,000,000 pixels, does not fit in 32 bits.
    struct Case {
        int w, h;
    } cases[] = { { 0, 5 }, { 5, 0 }, { -1, 3 }, { 100000, 100000 } };
    for (auto c : cases)
        EXPECT_FALSE(CreateCompatibleBitmap(dc, c.w, c.h)) << c.w << "x" << c.h;
    platform::Surface inconsistent(2, 2);
    // The surface still has the 4 pixels of a 2x2 image while claiming 3x2, which needs 6.
    // Accepting it would let later reads run past the pixel array.
    inconsistent.width = 3;
    EXPECT_FALSE(platform::gdi::CreateBitmapFromSurface(inconsistent, 32));
    EXPECT_FALSE(CreatePatternBrush(HBITMAP()));
    DeleteDC(dc);
}

}
