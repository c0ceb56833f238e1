// A phone plays the page as a person would, on the real clock: the home screen, play, a
// flight, the back key's pause, resume, home; a reload finds the record as it was saved.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { dump, homeReady, openGame, panelButton, PHONE, playButton, press, runReady,
  startSession,
  storeCopied, waitForDump } from './support.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const heroX = (d) => d.stateData.hero.x;
// The pause panel is up and its buttons take touches.
const paused = (d) => d.gamePausedPopup.open && d.gamePausedPopup.mode === 'paused' &&
  !d.playing && d.gamePausedPopup.btn1.enabled && d.gamePausedPopup.btn2.enabled;

test('a phone plays a run and comes home, and a reload finds the record saved', async () => {
  const { ctx, page, logs } = await openGame(session, PHONE);
  let d = await waitForDump(page, 'the home screen', homeReady);
  // The page's first frame, the loading picture, comes within 2 s of the page's start.
  const firstFrameMs = await page.evaluate(() => Module.pfFirstFrameMs);
  console.log(`first frame ${Math.round(firstFrameMs)} ms after the page began to load`);
  assert.ok(firstFrameMs < 2000, `first frame after ${firstFrameMs} ms`);
  assert.equal(d.assetScale, await page.evaluate(() => Module.pfSet));
  assert.deepEqual(d.missingAssets, []);
  assert.equal(d.services.supported, false, 'no game service on the web');
  assert.equal(d.advertising.supported, false, 'no advertising on the web');
  const fresh = d.record;

  await press(page, d, playButton(d));
  d = await waitForDump(page, 'a run', runReady);
  // A held touch launches and climbs: the hero goes on.
  await press(page, d, { x: 300, y: 150 }, 600);
  d = await waitForDump(page, 'the flight', (x) => heroX(x) > 0 && x.stateData._gameStarted);
  const flying = heroX(d);
  d = await waitForDump(page, 'the hero flying on', (x) => heroX(x) > flying + 50);

  await page.keyboard.press('Escape');
  d = await waitForDump(page, 'the pause panel', paused);
  const stopped = heroX(d);
  await page.waitForTimeout(400);
  d = await dump(page);
  assert.equal(heroX(d), stopped, 'the run stands still under the pause panel');

  await press(page, d, panelButton(d, 'btn2'));
  d = await waitForDump(page, 'the run resumed', (x) => x.playing && heroX(x) > stopped + 20);

  await page.keyboard.press('Escape');
  d = await waitForDump(page, 'the pause panel again', paused);
  const copies = await page.evaluate(() => Module.pfStoreCopies);
  await press(page, d, panelButton(d, 'btn1'));
  d = await waitForDump(page, 'home after the run', homeReady);
  const saved = d.record;
  assert.notDeepEqual(saved, fresh, 'the run left something in the record');
  await storeCopied(page, copies);

  await page.reload();
  d = await waitForDump(page, 'the home screen after the reload', homeReady);
  assert.deepEqual(d.record, saved);
  assert.ok(!logs.some((l) => /damaged|could not be saved/.test(l)), logs.join('\n'));
  await ctx.close();
});

test('the loading picture plays while the artwork and the sounds arrive', async () => {
  const ctx = await session.browser.newContext(PHONE);
  let release;
  const held = new Promise((done) => { release = done; });
  // The artwork set comes only when the test lets it.
  await ctx.route('**/assets-2x.data', async (route) => { await held; await route.continue(); });
  const { page } = await openGame(session, PHONE, '', ctx);
  const loading = (x) => x.state === '' && x.children.length === 1 &&
    x.children[0].name === 'LoadingMc2x' && x.children[0].visible;
  let d = await waitForDump(page, 'the loading picture', (x) => loading(x) && x.frame > 10);
  const frame = d.frame;
  await page.waitForTimeout(500);
  d = await dump(page);
  assert.ok(loading(d), 'still the loading picture while the artwork is held back');
  assert.ok(d.frame > frame + 10, 'the page goes on drawing frames meanwhile');
  release();
  d = await waitForDump(page, 'the home screen', homeReady);
  assert.deepEqual(d.missingAssets, []);
  assert.equal(d.children.length, 1, 'the loading picture has gone');
  await ctx.close();
});
