// Embedded resources by id and by name, type names without case, sizes, and the decoded bitmaps and icon.
#include "platform/system/resource_images.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Resources, FindByIdOrNameWithTypeInAnyCase)
{
    struct Case {
        LPCTSTR name;
        LPCTSTR type;
        const char* what;
    } cases[] = {
        { MAKEINTRESOURCE(138), u"SOUND", "sound by id" },
        { MAKEINTRESOURCE(141), u"sound", "type name in lower case" },
        { MAKEINTRESOURCE(140), u"Sound", "type name in mixed case" },
        { u"IDB_OK", RT_BITMAP, "bitmap by name" },
        { u"idb_ok1", RT_BITMAP, "name in lower case" },
        { MAKEINTRESOURCE(153), RT_BITMAP, "bitmap by id" },
        { u"#153", RT_BITMAP, "id written as text" },
        { MAKEINTRESOURCE(128), RT_GROUP_ICON, "icon" },
    };
    for (const auto& c : cases) {
        HRSRC r = FindResource(AfxGetResourceHandle(), c.name, c.type);
        ASSERT_NE(r, nullptr) << c.what;
        EXPECT_GT(SizeofResource(AfxGetResourceHandle(), r), 0u) << c.what;
        EXPECT_NE(LockResource(LoadResource(AfxGetResourceHandle(), r)), nullptr) << c.what;
        EXPECT_EQ(FindResource(nullptr, c.name, c.type), r) << "a null module is the executable";
    }
}

TEST(Resources, SoundBytesAreTheWaveFile)
{
    HRSRC r = FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(141), u"sound");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(SizeofResource(AfxGetResourceHandle(), r), 17148u);
    const auto* bytes = static_cast<const char*>(LoadResource(AfxGetResourceHandle(), r));
    EXPECT_EQ(std::memcmp(bytes, "RIFF", 4), 0);
    EXPECT_EQ(std::memcmp(bytes + 8, "WAVE", 4), 0);
}

TEST(Resources, MissesFindNothing)
{
    EXPECT_EQ(FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(139), u"SOUND"), nullptr);
    EXPECT_EQ(FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(138), RT_BITMAP), nullptr) << "wrong type";
    EXPECT_EQ(FindResource(AfxGetResourceHandle(), u"IDB_OK2", RT_BITMAP), nullptr);
    EXPECT_EQ(FindResource(AfxGetResourceHandle(), u"#", RT_BITMAP), nullptr);
    EXPECT_EQ(SizeofResource(AfxGetResourceHandle(), nullptr), 0u);
    EXPECT_EQ(LoadResource(AfxGetResourceHandle(), nullptr), nullptr);
}

TEST(ResourceImages, BitmapsKeepTheFileDepth)
{
    struct Case {
        LPCTSTR name;
        int width, height, bits;
    } cases[] = {
        { u"IDB_OK", 75, 22, 8 },
        { u"IDB_OK1", 75, 22, 8 },
        { MAKEINTRESOURCE(153), 16, 16, 4 },
    };
    for (auto& c : cases) {
        auto image = platform::system::LoadBitmapResourceImage(c.name);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->pixels.width, c.width);
        EXPECT_EQ(image->pixels.height, c.height);
        EXPECT_EQ(image->bitsPerPixel, c.bits);
    }
    EXPECT_FALSE(platform::system::LoadBitmapResourceImage(u"IDB_NONE"));
}

TEST(ResourceImages, IconHasBothSizes)
{
    HICON icon = LoadIcon(128);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(128), icon) << "loaded once and shared";
    const auto* big = platform::system::IconImageOfSize(icon, 32);
    const auto* small = platform::system::IconImageOfSize(icon, 16);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(big->bitsPerPixel, 8) << "the image with the most colours";
    EXPECT_EQ(small->pixels.width, 16);
    EXPECT_EQ(LoadIcon(129), nullptr);
}

}
