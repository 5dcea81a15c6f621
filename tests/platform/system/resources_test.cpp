// SPDX-License-Identifier: MIT
// Embedded resources by id and by name, type names without case, sizes, and the decoded bitmaps and icon.
#include "platform/system/resource_images.h"
#include "res/resource.h"

#include <gtest/gtest.h>

#include <cstring>

// u"#153" for 153: an id as the text form that FindResource also takes.
#define ID_AS_TEXT(id) ID_AS_TEXT_OF(id)
// The second macro is needed because # does not expand its operand. ID_AS_TEXT first turns a named
// id into its number, and only then is it quoted: a name defined as 153 gives u"#153", where a
// single macro would give the name itself after the #. The two adjacent literals join into one
// UTF-16 string.
#define ID_AS_TEXT_OF(number) u"#" #number

namespace {

TEST(Resources, FindByIdOrNameWithTypeInAnyCase)
{
    struct Case {
        LPCTSTR name;
        LPCTSTR type;
        const char* what;
    } cases[] = {
        { MAKEINTRESOURCE(IDR_SOUND_REFILL), u"SOUND", "sound by id" },
        { MAKEINTRESOURCE(IDR_SOUND_REMOVE), u"sound", "type name in lower case" },
        { MAKEINTRESOURCE(IDR_SOUND_MOVE), u"Sound", "type name in mixed case" },
        { IDB_OK, RT_BITMAP, "bitmap by name" },
        { u"idb_ok1", RT_BITMAP, "name in lower case" },
        { MAKEINTRESOURCE(IDR_HINT_TOOLBAR), RT_BITMAP, "bitmap by id" },
        { ID_AS_TEXT(IDR_HINT_TOOLBAR), RT_BITMAP, "id written as text" },
        { MAKEINTRESOURCE(IDR_MAINFRAME), RT_GROUP_ICON, "icon" },
    };
    for (const auto& c : cases) {
        // Each row goes through the whole chain of find, size, load and lock, with the found
        // handle passed along, so a miss must end the test here.
        HRSRC r = FindResource(AfxGetResourceHandle(), c.name, c.type);
        ASSERT_NE(r, nullptr) << c.what;
        EXPECT_GT(SizeofResource(AfxGetResourceHandle(), r), 0u) << c.what;
        EXPECT_NE(LockResource(LoadResource(AfxGetResourceHandle(), r)), nullptr) << c.what;
        // Compares the handles themselves, so repeated lookups of one resource must give the same
        // handle, not just equal contents.
        EXPECT_EQ(FindResource(nullptr, c.name, c.type), r) << "a null module is the executable";
    }
}

TEST(Resources, SoundBytesAreTheWaveFile)
{
    HRSRC r = FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_SOUND_REMOVE), u"sound");
    ASSERT_NE(r, nullptr);
    // The exact size ties the test to the embedded sound; replacing that sound with one of another
    // length means changing this number.
    EXPECT_EQ(SizeofResource(AfxGetResourceHandle(), r), 17148u);
    const auto* bytes = static_cast<const char*>(LoadResource(AfxGetResourceHandle(), r));
    EXPECT_EQ(std::memcmp(bytes, "RIFF", 4), 0);
    // A RIFF file starts with a four-byte tag and a four-byte length, so the form type stands at
    // offset 8.
    EXPECT_EQ(std::memcmp(bytes + 8, "WAVE", 4), 0);
}

TEST(Resources, MissesFindNothing)
{
    EXPECT_EQ(FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(139), u"SOUND"), nullptr);
    // This id is found as a SOUND in the first test, so the miss here comes from the type alone.
    EXPECT_EQ(FindResource(AfxGetResourceHandle(), MAKEINTRESOURCE(IDR_SOUND_REFILL), RT_BITMAP), nullptr)
        << "wrong type";
    EXPECT_EQ(FindResource(AfxGetResourceHandle(), u"IDB_OK2", RT_BITMAP), nullptr);
    // A # without digits after it is no id and must not match anything.
    EXPECT_EQ(FindResource(AfxGetResourceHandle(), u"#", RT_BITMAP), nullptr);
    // The result of a failed find can be passed straight on: size 0 and null data come back.
    EXPECT_EQ(SizeofResource(AfxGetResourceHandle(), nullptr), 0u);
    EXPECT_EQ(LoadResource(AfxGetResourceHandle(), nullptr), nullptr);
}

// The depth is checked apart from the size because it is a separate field of the decoded image: 8
// for the buttons, 4 for the toolbar picture.
TEST(ResourceImages, BitmapsKeepTheFileDepth)
{
    struct Case {
        LPCTSTR name;
        int width, height, bits;
    } cases[] = {
        { IDB_OK, 75, 22, 8 },
        { IDB_OK1, 75, 22, 8 },
        { MAKEINTRESOURCE(IDR_HINT_TOOLBAR), 16, 16, 4 },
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
    HICON icon = LoadIcon(IDR_MAINFRAME);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIcon(IDR_MAINFRAME), icon) << "loaded once and shared";
    // Both sizes come from the one icon handle, picked by the edge length asked for.
    const auto* big = platform::system::IconImageOfSize(icon, 32);
    const auto* small = platform::system::IconImageOfSize(icon, 16);
    ASSERT_NE(big, nullptr);
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(big->bitsPerPixel, 8) << "the image with the most colours";
    EXPECT_EQ(small->pixels.width, 16);
    // An id with no icon behind it gives null, not some default icon.
    EXPECT_EQ(LoadIcon(129), nullptr);
}

}
