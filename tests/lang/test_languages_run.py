# SPDX-License-Identifier: MIT
"""The headless game in each language: --lang chooses the texts, and without it the locale changes nothing."""
import os
import shutil
import subprocess
import tempfile
import unittest

BUILD = os.environ.get("ZELLIK_BUILD_DIR", "")
PROGRAM = os.path.join(BUILD, "program")
DRIVER = os.path.join(PROGRAM, "zellik-headless")
# The first tap on a tile plays a cue; without a sound device its failure box opens.
SCRIPT = "wait 500\ntap 43 60\nwait 300\nkey Return\nwait 100\n"


def run(*options, env=None):
    with tempfile.TemporaryDirectory() as tmp:
        program = os.path.join(tmp, "program")
        shutil.copytree(PROGRAM, program, ignore=shutil.ignore_patterns("lastg.sav", "zellik.lock"))
        trace = os.path.join(tmp, "trace.txt")
        script = os.path.join(tmp, "script.txt")
        with open(script, "w") as f:
            f.write(SCRIPT)
        done = subprocess.run([DRIVER, "--program-dir", program, "--script", script, "--trace", trace,
                               "--no-sound-device", *options], env=env, capture_output=True, text=True, timeout=60)
        lines = open(trace, encoding="utf-8").read().splitlines() if os.path.exists(trace) else []
        return done, [line.split(" ", 1)[1] for line in lines if " msgbox " in line]


class Languages(unittest.TestCase):
    def test_each_language_shows_its_own_box_text(self):
        cases = {
            "ru": 'msgbox "ERROR !!! Can not play the sound. \\nNot find sound board !!!" "Zellik" 20',
            "en": 'msgbox "Error: the sound cannot be played.\\nNo sound device was found." "Zellik" 20',
            "uk": 'msgbox "Помилка: звук не відтворюється.\\nЗвуковий пристрій не знайдено." "Zellik" 20',
        }
        for lang, expected in cases.items():
            with self.subTest(lang=lang):
                done, boxes = run("--lang", lang)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(boxes, [expected])

    def test_the_driver_ignores_the_locale(self):
        env = dict(os.environ, LANG="uk_UA.UTF-8", LANGUAGE="uk")
        done, boxes = run(env=env)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(len(boxes), 1)
        self.assertIn("ERROR !!!", boxes[0])

    def test_a_language_that_is_not_there_is_refused(self):
        for lang in ("de", "EN", "x"):
            with self.subTest(lang=lang):
                done, boxes = run("--lang", lang)
                self.assertEqual(done.returncode, 2)
                self.assertIn("lang", done.stderr)
                self.assertEqual(boxes, [])


if __name__ == "__main__":
    unittest.main()
