// SPDX-License-Identifier: MIT
// The one backend of the run.
#include "platform/backend/backend.h"

#include <cassert>

namespace platform {

namespace {
Backend* g_backend = nullptr;
}

void SetBackend(Backend* backend)
{
    g_backend = backend;
}

Backend& CurrentBackend()
{
    assert(g_backend && "SetBackend must run before the window layer");
    return *g_backend;
}

}
