// The canvas fills the window at any size and shape: the game picks its picture and artwork
// set as the native game does for that screen, letterboxes the picture into the canvas,
// follows a resize or a turn of the phone, and takes touches through the letterbox.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { dump, homeReady, nativeRun, openGame, playButton, press, runReady, startSession,
  waitForDump } from './support.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const touch = { hasTouch: true, isMobile: true };
// CSS size, pixel ratio, and the picture the game draws in device pixels: the canvas's own
// when the game lays that shape out, else the largest it does that fits.
const SCREENS = [
  { name: 'a small phone', viewport: { width: 480, height: 320 }, ratio: 1, extra: touch,
    picture: [480, 320], set: 1 },
  { name: 'a phone', viewport: { width: 844, height: 390 }, ratio: 1, extra: touch,
    picture: [844, 390], set: 2 },
  { name: 'a dense phone', viewport: { width: 844, height: 390 }, ratio: 3, extra: touch,
    picture: [2532, 1170], set: 4 },
  { name: 'a phone held upright', viewport: { width: 390, height: 844 }, ratio: 1,
    extra: touch, picture: [390, 292], set: 1 },
  { name: 'a tablet', viewport: { width: 1024, height: 768 }, ratio: 2, extra: touch,
    picture: [2048, 1536], set: 4 },
  { name: 'a desktop window', viewport: { width: 1280, height: 720 }, ratio: 1, extra: {},
    picture: [1280, 720], set: 4 },
  { name: 'a very wide window', viewport: { width: 1600, height: 400 }, ratio: 1, extra: {},
    picture: [933, 400], set: 2 },
];

for (const s of SCREENS) {
  test(`${s.name} (${s.viewport.width}x${s.viewport.height} at ${s.ratio}x) gets the native ` +
       'picture and set, letterboxed, and its touches reach play', async () => {
    const device = { viewport: s.viewport, deviceScaleFactor: s.ratio, ...s.extra };
    const { ctx, page } = await openGame(session, device);
    let d = await waitForDump(page, 'the home screen', homeReady, 30000);
    assert.deepEqual([d.output.width, d.output.height],
      [s.viewport.width * s.ratio, s.viewport.height * s.ratio], 'the canvas fills the window');
    assert.deepEqual([d.picture.width, d.picture.height], s.picture);
    assert.equal(d.assetScale, s.set);
    assert.deepEqual(d.missingAssets, []);
    // The native game at the picture's size lays out the same stage with the same set.
    const native = nativeRun(s.picture[0], s.picture[1], '', 2).dump;
    assert.equal(d.assetScale, native.assetScale);
    assert.deepEqual(d.stage, native.stage);
    assert.equal(d.contentScale, native.contentScale);

    await press(page, d, playButton(d), 80, s.ratio);
    await waitForDump(page, 'a run', runReady);
    await ctx.close();
  });
}

test('a turn of the phone and a resize letterbox the same picture into the new canvas',
  async () => {
    const { ctx, page } = await openGame(session,
      { viewport: { width: 844, height: 390 }, deviceScaleFactor: 1, ...touch });
    let d = await waitForDump(page, 'the home screen', homeReady, 30000);
    const picture = d.picture;
    const stage = d.stage;
    for (const [w, h] of [[390, 844], [1000, 390], [844, 390]]) {
      await page.setViewportSize({ width: w, height: h });
      d = await waitForDump(page, `the canvas at ${w}x${h}`,
        (x) => x.output.width === w && x.output.height === h);
      assert.deepEqual(d.picture, picture, 'the picture keeps its size');
      assert.deepEqual(d.stage, stage, 'the stage keeps its size');
    }
    await page.setViewportSize({ width: 390, height: 844 });
    d = await waitForDump(page, 'the canvas upright', (x) => x.output.width === 390);
    // The picture now sits in a band across the middle; play is pressed there.
    await press(page, d, playButton(d));
    await waitForDump(page, 'a run', runReady);
    await ctx.close();
  });
