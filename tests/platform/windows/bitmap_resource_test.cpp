// SPDX-License-Identifier: MIT
// Bitmaps made from BITMAP resources: the file's size and bit depth on the handle, null for a missing one.
#include "platform/windows/bitmap_resource.h"

#include "platform/graphics/gdi_objects.h"
#include "res/resource.h"

#include <gtest/gtest.h>

namespace {

TEST(BitmapResource, BitmapsRecordTheFileDepth)
{
    struct Case {
        HBITMAP bitmap;
        int width = 0, height = 0, bits = 0;
    } cases[] = {
        { LoadBitmapResource(IDB_OK), 75, 22, 8 },
        { LoadBitmapResource(IDB_OK1), 75, 22, 8 },
        { LoadBitmapResource(153u), 16, 16, 4 },
    };
    for (auto& c : cases) {
        ASSERT_TRUE(c.bitmap);
        BITMAP bm;
        ASSERT_TRUE(GetObject(c.bitmap, &bm));
        EXPECT_EQ(bm.bmWidth, c.width);
        EXPECT_EQ(bm.bmHeight, c.height);
        EXPECT_EQ(bm.bmBitsPixel, c.bits);
        DeleteObject(c.bitmap);
    }
    EXPECT_FALSE(LoadBitmapResource(u"IDB_NONE"));
}

}
