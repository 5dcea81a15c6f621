// SPDX-License-Identifier: MIT
// Prints the running executable's path as GetModuleFilePath gives it, for the module path test.
#include "platform/system/module_path.h"

#include <cstdio>

int main()
{
    std::fputs(GetModuleFilePath().ToUtf8().c_str(), stdout);
}
