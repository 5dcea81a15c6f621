// SPDX-License-Identifier: MIT
// The table of binary resources built into the executable, as the application registers it.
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

// The application's table of embedded resources, given once at start-up; the table must outlive the run.
void RegisterEmbeddedResources(std::span<const EmbeddedResource> table);
// The registered table; empty before any was registered.
std::span<const EmbeddedResource> EmbeddedResources();

}
