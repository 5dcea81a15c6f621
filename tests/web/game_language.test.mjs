// SPDX-License-Identifier: MIT
// The page speaks the browser's language (or ?lang=): the game's first frame is the driver's in that language,
// and the page's own texts follow it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { rgbaToRgb } from './harness.mjs';
import { skip, headless, withPage, assertSame } from './game_fixture.mjs';

const cases = [
  { locale: 'en-US', query: '', lang: 'en', title: 'Zellik', again: 'Play again' },
  { locale: 'uk-UA', query: '', lang: 'uk', title: 'Зеллік', again: 'Грати знову' },
  // ?lang= comes before the browser's languages; a browser in a language the game lacks gets English.
  { locale: 'en-US', query: '?lang=uk', lang: 'uk', title: 'Зеллік', again: 'Грати знову' },
  { locale: 'de-DE', query: '', lang: 'en', title: 'Zellik', again: 'Play again' },
  { locale: 'ru-RU', query: '', lang: 'ru', title: 'Zellik', again: 'Играть снова' },
];

for (const c of cases) {
  test(`a ${c.locale} browser${c.query ? ' with ' + c.query : ''} gets the ${c.lang} game and page`, { skip }, async () => {
    const want = headless('shot first\n', {}, ['--lang', c.lang]);
    await withPage(async ({ page, problems }) => {
      const first = rgbaToRgb(await page.evaluate(() => Module.zellikFirstFrame()));
      assertSame(first, want.first, `first frame in ${c.lang}`, { hint: true });
      assert.equal(await page.title(), c.title);
      assert.equal(await page.evaluate(() => document.documentElement.lang), c.lang);
      assert.equal(await page.evaluate(() => document.getElementById('again').textContent), c.again);
      assert.deepEqual(problems, []);
    }, {}, { locale: c.locale, query: c.query });
  });
}
