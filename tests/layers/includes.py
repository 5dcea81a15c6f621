#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Finds the includes that reach a header by a path relative to the including file, which the compiler
# resolves before any include root and so past the layer table.
import os
import re
import sys

SOURCES = (".c", ".cc", ".cpp", ".h", ".hpp", ".inc")
SKIPPED = {".git", "node_modules"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')


def relative_includes(root):
    """Every (file, line number, include) under root that names its header relative to the file's folder: a
    path with "." or ".." in it, or one into a subfolder beside the file. A bare name of a header in the same
    folder is the folder's own and allowed."""
    found = []
    for folder, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIPPED and not d.startswith("build"))
        for name in sorted(files):
            if not name.endswith(SOURCES):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    include = match.group(1)
                    parts = include.split("/")
                    beside = len(parts) > 1 and os.path.exists(os.path.join(folder, include))
                    if beside or "." in parts or ".." in parts:
                        found.append((os.path.relpath(path, root), number, include))
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else "."
    found = relative_includes(root)
    for path, number, include in found:
        print(f'{path}:{number}: "{include}" is relative to the file; include it by its path from the top')
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
