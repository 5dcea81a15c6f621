# SPDX-License-Identifier: MIT
"""Writes every line of every translation in po/ (as the game shows it: "&&" as "&", a version for "%s"), one a
line, for the glyph atlas's check."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools", "assets"))
import po  # noqa: E402


def main(out):
    lines = set()
    for path in po.catalogues().values():
        for text, _ in po.read(path).values():
            for line in text.replace("&&", "&").replace("%s", "2.0").split("\n"):
                if line.strip():
                    lines.add(line)
    with open(out, "w", encoding="utf-8") as f:
        f.write("".join(line + "\n" for line in sorted(lines)))


if __name__ == "__main__":
    main(sys.argv[1])
