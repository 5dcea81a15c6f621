#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Lists every test of a Python unittest module, one "Class.test_name" a line, so that each one is registered
# with CTest and a new test cannot be left out.
import sys
import unittest


def cases(suite):
    for test in suite:
        if isinstance(test, unittest.TestSuite):
            yield from cases(test)
        elif isinstance(test, unittest.loader._FailedTest):
            raise SystemExit(f"cases: the module does not load: {test._exception}")
        else:
            yield test.id().split(".", 1)[1]


def main(module):
    sys.path.insert(0, ".")
    for case in cases(unittest.defaultTestLoader.loadTestsFromName(module)):
        print(case)


if __name__ == "__main__":
    main(sys.argv[1])
