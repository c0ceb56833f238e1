// The page draws what the native game draws for the same script: a phone held sideways with
// touch and a desktop window, on the virtual clock with one seed, from a fresh store.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';

import { comparePngs, DESKTOP, dump, nativeRun, OUT, openGame, PHONE, scriptedQuery,
  startSession } from './support.mjs';

// Play pressed at frame 130 (the home screen is ready), a climb held from 200 to 260, the
// picture taken at 300: the run's scenery, the hero turned in its climb, the notes, the
// score bar and the pause button.
const scriptFor = (play) => `130 down ${play.x} ${play.y}\n134 up\n200 down 300 150\n260 up\n`;
const FRAME = 300;

// The page draws with WebGL, the native game with SDL's software renderer: the same
// pictures, but sampled with other filtering and rounding where they are scaled or turned,
// so their edges differ (by up to a pixel's shift). Measured: 2.6% of the pixels beyond 48
// levels on the phone, 1.7% on the desktop; mean differences 2.8 and 1.9 levels. The
// native picture of the frame before or after differs on 5.1% to 5.6% (means 5.8 to 7.0),
// so the bounds hold the page to the very frame, its layout and its pictures.
const THRESHOLD = 48;
const MAX_OFF_SHARE = 0.035;
const MAX_MEAN_DIFF = 4;

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

for (const [name, device] of [['phone', PHONE], ['desktop', DESKTOP]]) {
  test(`the ${name} page draws the native picture of a scripted start`, async () => {
    const { width, height } = device.viewport;
    // The native home screen says where play is at this size.
    const home = nativeRun(width, height, '', 120).dump;
    const [px, py] = home.stateData.layout.playBtn;
    const script = scriptFor({ x: px + 24, y: py + 24 });
    const native = nativeRun(width, height, script, FRAME);
    assert.equal(native.dump.state, 'GameplayState');

    const { page, ctx, logs } = await openGame(session, device, scriptedQuery(script, FRAME));
    await page.waitForFunction(() => window.Module && Module.pfHeld, null, { timeout: 30000 });
    const held = await dump(page);
    assert.equal(held.frame, FRAME, logs.join('\n'));
    assert.equal(held.state, 'GameplayState');
    const shot = await page.locator('#canvas').screenshot();
    const diff = await comparePngs(page, native.png, shot, THRESHOLD);
    await ctx.close();
    assert.equal(diff.sizes, undefined, `the page draws at the native size: ${diff.sizes}`);
    console.log(`${name} ${width}x${height}: ${(diff.offShare * 100).toFixed(2)}% of the ` +
      `pixels beyond ${THRESHOLD} levels, mean difference ${diff.meanDiff.toFixed(2)}`);
    if (diff.offShare > MAX_OFF_SHARE || diff.meanDiff > MAX_MEAN_DIFF) {
      mkdirSync(OUT, { recursive: true });
      writeFileSync(join(OUT, `${name}-native.png`), native.png);
      writeFileSync(join(OUT, `${name}-web.png`), shot);
      writeFileSync(join(OUT, `${name}-diff.png`), Buffer.from(diff.map, 'base64'));
    }
    assert.ok(diff.offShare <= MAX_OFF_SHARE, `pixels beyond the threshold: ${diff.offShare}` +
      ` (pictures in ${OUT})`);
    assert.ok(diff.meanDiff <= MAX_MEAN_DIFF, `mean difference: ${diff.meanDiff}`);
  });
}
