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


def run(*options, env=None, script_text=SCRIPT, shots=None):
    with tempfile.TemporaryDirectory() as tmp:
        program = os.path.join(tmp, "program")
        shutil.copytree(PROGRAM, program, ignore=shutil.ignore_patterns("lastg.sav", "zellik.lock"))
        trace = os.path.join(tmp, "trace.txt")
        script = os.path.join(tmp, "script.txt")
        with open(script, "w") as f:
            f.write(script_text)
        extra = ["--shots", shots] if shots else []
        done = subprocess.run([DRIVER, "--program-dir", program, "--script", script, "--trace", trace,
                               "--no-sound-device", *extra, *options], env=env, capture_output=True, text=True, timeout=60)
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

    def test_each_language_shows_its_own_pictures(self):
        from PIL import Image
        with tempfile.TemporaryDirectory() as shots:
            for lang in ("ru", "en", "uk"):
                done, _ = run("--lang", lang, script_text="wait 100\nshot %s\n" % lang, shots=shots)
                self.assertEqual(done.returncode, 0, done.stderr)
            for lang in ("ru", "en", "uk"):
                with self.subTest(lang=lang):
                    folder = "" if lang == "ru" else lang + "/"
                    picture = Image.open(os.path.join(PROGRAM, folder + "main.jpg")).convert("RGB")
                    shot = Image.open(os.path.join(shots, lang + ".png")).convert("RGB")
                    # The title band under the counters, which no control covers: the picture as it is.
                    worst = 0
                    for y in range(245, 265):
                        for x in range(0, 240):
                            a, b = picture.getpixel((x, y)), shot.getpixel((x, y + 26))
                            worst = max(worst, max(abs(p - q) for p, q in zip(a, b)))
                    self.assertLessEqual(worst, 8)
            ru, en = (Image.open(os.path.join(shots, n + ".png")).convert("RGB") for n in ("ru", "en"))
            self.assertNotEqual(ru.crop((0, 271, 240, 291)).tobytes(), en.crop((0, 271, 240, 291)).tobytes())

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
