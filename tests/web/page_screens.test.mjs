// SPDX-License-Identifier: MIT
// The page on phone, tablet and short screens: the largest whole scale, every game pixel the same whole number of
// device pixels, and the whole device screen in view.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readPngBuffer } from './harness.mjs';
import { skip, withPage } from './game_fixture.mjs';

const cases = [
  { name: 'phone, portrait', viewport: { width: 360, height: 640 }, ratio: 3, scale: 4, how: true },
  // The line on how to play would cost scale 3 under the screen: it goes beside it.
  { name: 'phone, landscape', viewport: { width: 640, height: 360 }, ratio: 3, scale: 3, how: true },
  { name: 'tablet', viewport: { width: 768, height: 1024 }, ratio: 2, scale: 6, how: true },
  // Under 370 CSS pixels tall with no room beside: the line goes, the screen stays whole.
  { name: 'short window', viewport: { width: 300, height: 340 }, ratio: 1, scale: 1, how: false },
  { name: 'odd sizes', viewport: { width: 421, height: 637 }, ratio: 1.5, scale: 2, how: true },
];

for (const c of cases) {
  test(`${c.name} (${c.viewport.width}x${c.viewport.height} at ${c.ratio}): scale ${c.scale}, whole device pixels, all in view`, { skip }, async () => {
    await withPage(async ({ page, problems }) => {
      const box = await page.locator('#screen').boundingBox();
      const [x0, y0, w, h] = [box.x, box.y, box.width, box.height].map((v) => v * c.ratio);
      // Layout keeps 64ths of a CSS pixel, so a place a third of a pixel off the grid reads back a little off.
      for (const v of [x0, y0, w, h]) assert.ok(Math.abs(v - Math.round(v)) <= c.ratio / 64, `${v} is a whole device pixel`);
      assert.deepEqual([Math.round(w), Math.round(h)], [240 * c.scale, 320 * c.scale], 'the scale');
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= c.viewport.width + 0.01 && box.y + box.height <= c.viewport.height + 0.01,
        `the screen ${JSON.stringify(box)} is in view`);
      assert.equal(await page.locator('#how').isVisible(), c.how, 'the line on how to play');
      if (c.how) {
        const how = await page.locator('#how').boundingBox();
        assert.ok(how.y + how.height <= c.viewport.height + 0.5 && how.x >= 0 && how.x + how.width <= c.viewport.width + 0.5,
          'the line is in view');
        const apart = how.x >= box.x + box.width || how.y >= box.y + box.height;
        assert.ok(apart, 'the line is beside or under the screen, not over it');
      }

      // Every scale x scale square of device pixels is one colour, its game pixel's: a screen off the grid or
      // with rows of two heights mixes two game pixels in some square. (The compositor may shift a colour by a
      // few levels, so the colour itself is compared loosely.)
      const shot = readPngBuffer(await page.screenshot({ scale: 'device' }));
      const pixels = await page.evaluate(() => Array.from(document.getElementById('screen').getContext('2d').getImageData(0, 0, 240, 320).data));
      const [left, top] = [Math.round(x0), Math.round(y0)];
      const at = (x, y) => ((top + y) * shot.width + left + x) * 3;
      let mixed = 0, wrong = 0, first = null;
      for (let gy = 0; gy < 320; ++gy)
        for (let gx = 0; gx < 240; ++gx) {
          const corner = at(gx * c.scale, gy * c.scale);
          const g = (gy * 240 + gx) * 4;
          if (Math.max(...[0, 1, 2].map((k) => Math.abs(shot.rgb[corner + k] - pixels[g + k]))) > 16) wrong++;
          for (let y = 0; y < c.scale; ++y)
            for (let x = 0; x < c.scale; ++x) {
              const p = at(gx * c.scale + x, gy * c.scale + y);
              if (shot.rgb[p] !== shot.rgb[corner] || shot.rgb[p + 1] !== shot.rgb[corner + 1] || shot.rgb[p + 2] !== shot.rgb[corner + 2]) {
                mixed++;
                first = first || [gx, gy];
              }
            }
        }
      assert.equal(mixed, 0, `device pixels unlike the rest of their game pixel (first in ${first})`);
      assert.equal(wrong, 0, 'game pixels shown in another colour than the canvas has');
      assert.deepEqual(problems, []);
    }, {}, { screen: { viewport: c.viewport, deviceScaleFactor: c.ratio, hasTouch: c.ratio > 1 } });
  });
}
