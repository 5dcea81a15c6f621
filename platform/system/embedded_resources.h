// The table of binary resources built into the executable; the res/ library generates its definition.
#pragma once

#include "platform/base/types.h"

#include <span>

namespace platform::system {

// A resource's type and name are each either a number (`typeId`/`id`, with a null text) or a text.
struct EmbeddedResource {
    const char16_t* type = nullptr;
    WORD typeId = 0;
    const char16_t* name = nullptr;
    WORD id = 0;
    const BYTE* data = nullptr;
    DWORD size = 0;
};

// Defined by the res/ library's generated source.
std::span<const EmbeddedResource> EmbeddedResources();

}
