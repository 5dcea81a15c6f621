// SPDX-License-Identifier: MIT
// Looks resources up in the registered embedded table by id or by name, types by id or by name, names without case.
#include "platform/system/resources.h"

namespace {

// Answers Win32-style resource calls straight from the registered table, copying no resource data.
// FindResource returns a pointer to the first matching entry, and SizeofResource and LoadResource
// read the size and data from it. The address of kExecutable serves as the module handle; null is
// accepted in its place, and another module finds nothing.
struct ModuleImage {};
const ModuleImage kExecutable;

char16_t Upper(char16_t c)
{
    // Only the letters a to z are folded; other characters must match exactly.
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool SameText(const char16_t* a, const char16_t* b)
{
    for (; *a && *b; ++a, ++b)
        if (Upper(*a) != Upper(*b))
            return false;
    // Equal only if both texts ended together: "ICON" against "ICONS" compares the terminator with
    // S.
    return *a == *b;
}

// A key given as text "#123" names the numeric id 123, as on the device.
bool Matches(LPCTSTR key, const char16_t* text, WORD id)
{
    if (!key)
        return false;
    // Such a key is a number held in the pointer, not an address, so this test must come before
    // key[0] is read.
    if (IS_INTRESOURCE(key))
        return !text && id == static_cast<WORD>(reinterpret_cast<std::uintptr_t>(key));
    if (key[0] == u'#' && !text) {
        unsigned value = 0;
        const char16_t* p = key + 1;
        if (!*p)
            return false;
        for (; *p; ++p) {
            // Testing the value before it grows keeps it at 655359 or less, so it cannot wrap.
            // "#65536" therefore stays 65536 and matches no WORD, rather than turning into 0.
            if (*p < u'0' || *p > u'9' || value > 0xFFFF)
                return false;
            value = value * 10 + static_cast<unsigned>(*p - u'0');
        }
        return value == id;
    }
    return text && SameText(key, text);
}

bool IsOurModule(HMODULE module)
{
    return module == nullptr || module == AfxGetResourceHandle();
}

std::span<const platform::system::EmbeddedResource>& Table()
{
    // A local static is ready at its first use, so registration does not depend on the order in
    // which files initialise their globals.
    static std::span<const platform::system::EmbeddedResource> table;
    return table;
}

}

namespace platform::system {

void RegisterEmbeddedResources(std::span<const EmbeddedResource> table)
{
    Table() = table;
}

std::span<const EmbeddedResource> EmbeddedResources()
{
    return Table();
}

}

HINSTANCE AfxGetResourceHandle()
{
    return reinterpret_cast<HINSTANCE>(&kExecutable);
}

HRSRC FindResource(HMODULE module, LPCTSTR name, LPCTSTR type)
{
    if (!IsOurModule(module))
        return nullptr;
    for (const auto& r : platform::system::EmbeddedResources())
        if (Matches(type, r.type, r.typeId) && Matches(name, r.name, r.id))
            return &r;
    return nullptr;
}

DWORD SizeofResource(HMODULE module, HRSRC resource)
{
    return IsOurModule(module) && resource ? resource->size : 0;
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource)
{
    return IsOurModule(module) && resource ? resource->data : nullptr;
}

const void* LockResource(HGLOBAL data)
{
    return data;
}
