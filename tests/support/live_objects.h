// SPDX-License-Identifier: MIT
// A guard that fails the test when graphics objects made in its scope are still alive when the scope ends.
#pragma once

#include "platform/graphics/gdi_objects.h"

#include <gtest/gtest.h>

#include <array>

namespace testsupport {

class LiveObjectsGuard {
public:
    using Kind = platform::gdi::ObjectKind;

    LiveObjectsGuard()
    {
        for (Kind kind : kKinds)
            m_before[Index(kind)] = platform::gdi::LiveObjects(kind);
    }
    ~LiveObjectsGuard() { Check(); }
    LiveObjectsGuard(const LiveObjectsGuard&) = delete;
    LiveObjectsGuard& operator=(const LiveObjectsGuard&) = delete;

    // How many objects of `kind` were alive when the guard was made.
    int Before(Kind kind) const { return m_before[Index(kind)]; }

    // Expects every kind back at its count from the start; the destructor checks again.
    void Check() const
    {
        for (Kind kind : kKinds)
            EXPECT_EQ(platform::gdi::LiveObjects(kind), Before(kind)) << Name(kind) << " left alive";
    }

private:
    static constexpr std::array<Kind, 4> kKinds = { Kind::Bitmap, Kind::Brush, Kind::Font, Kind::DC };
    static constexpr size_t Index(Kind kind) { return static_cast<size_t>(kind); }
    static const char* Name(Kind kind)
    {
        switch (kind) {
        case Kind::Bitmap: return "bitmaps";
        case Kind::Brush: return "brushes";
        case Kind::Font: return "fonts";
        case Kind::DC: return "device contexts";
        }
        return "objects";
    }

    std::array<int, 4> m_before {};
};

}
