// SPDX-License-Identifier: MIT
// The record's name from an on-screen keyboard: a tap on the name field focuses an editable element, and text an
// input method gives it (Latin or Cyrillic) becomes the name; Return ends it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { tap, settle } from './harness.mjs';
import { skip, cellCentre, withPage, lastMoveSave } from './game_fixture.mjs';

const kNameField = [140, 150];

for (const [name, bytes] of [['Ann', [0x41, 0x6e, 0x6e]], ['Жора', [0xc6, 0xee, 0xf0, 0xe0]]]) {
  test(`a tap on the name field opens the on-screen keyboard, and "${name}" typed there is the record's name`, { skip }, async () => {
    const save = lastMoveSave(5500);
    await withPage(async ({ page, problems }) => {
      await tap(page, ...cellCentre(1, 1));
      await page.waitForTimeout(1200);
      await settle(page);
      await tap(page, ...kNameField);
      assert.equal(await page.evaluate(() => document.activeElement && document.activeElement.id), 'typing',
        'an editable element has the focus');
      // The tap puts the caret into the full field, as on the device: the keyboard's erasing key empties it.
      await page.keyboard.press('End');
      for (let i = 0; i < 12; ++i) await page.keyboard.press('Backspace');
      // What an input method or an on-screen keyboard sends: text into the focused element, no key presses.
      await page.keyboard.insertText(name);
      await settle(page);
      await page.keyboard.press('Enter');
      await settle(page);
      const scores = await page.evaluate(() => Array.from(atob(localStorage.getItem('zellik/score.scr') || ''), (c) => c.charCodeAt(0)));
      assert.deepEqual(scores.slice(0, bytes.length + 1), [...bytes, 0]);
      assert.notEqual(await page.evaluate(() => document.activeElement && document.activeElement.id), 'typing',
        'the field is left when the dialog closes');
      assert.deepEqual(problems, []);
    }, { 'zellik/lastg.sav': save.toString('base64') }, { screen: { hasTouch: true } });
  });
}
