// The browser as the phone's system: the page hidden is the app in the background, the back
// gesture is the back key and leaves nothing, sound waits for the first touch, and the
// sound switch holds across a reload.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { dump, homeReady, openGame, PHONE, playButton, press, runReady, startSession,
  storeCopied, waitForDump } from './support.mjs';

let session;
before(async () => { session = await startSession(); });
after(async () => { await session.close(); });

const heroX = (d) => d.stateData.hero.x;

/// Home, play, and a launch: the hero flying.
async function fly(page) {
  let d = await waitForDump(page, 'the home screen', homeReady);
  await press(page, d, playButton(d));
  d = await waitForDump(page, 'a run', runReady);
  await press(page, d, { x: 300, y: 150 }, 300);
  const x = heroX(await waitForDump(page, 'the launch', (y) => y.stateData._gameStarted));
  return waitForDump(page, 'the flight', (y) => heroX(y) > x + 30);
}

/// Tells the page it is hidden or shown, as a switch of tabs or apps does.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true,
      get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a hidden page stops the clock and pauses the run; shown again it waits paused',
  async () => {
    const { ctx, page } = await openGame(session, PHONE);
    await fly(page);
    await setHidden(page, true);
    let d = await waitForDump(page, 'the background', (x) => !x.active);
    const frozen = { x: heroX(d), stateData: JSON.stringify(d.stateData) };
    await page.waitForTimeout(500);
    d = await dump(page);
    assert.equal(d.active, false);
    assert.equal(heroX(d), frozen.x, 'the run stands still while hidden');
    assert.equal(JSON.stringify(d.stateData), frozen.stateData, 'nothing in the run moves');

    await setHidden(page, false);
    d = await waitForDump(page, 'the foreground', (x) => x.active);
    assert.ok(d.gamePausedPopup.open, 'the run waits under the pause panel');
    assert.equal(d.playing, false);
    await ctx.close();
  });

test('the back gesture pauses the run and the page stays', async () => {
  const { ctx, page } = await openGame(session, PHONE);
  const url = page.url();
  await fly(page);
  await page.goBack();
  const d = await waitForDump(page, 'the pause panel', (x) => x.gamePausedPopup.open);
  assert.equal(d.playing, false);
  assert.equal(page.url(), url, 'the page is still the game');
  // Once more: the page still stays, and the game goes on answering.
  await page.goBack();
  await page.waitForTimeout(300);
  assert.equal(page.url(), url);
  assert.ok((await dump(page)).frame > d.frame);
  await ctx.close();
});

test('sound starts at the first touch, not before', async () => {
  // Playwright's calls into the page count as a user's gesture: none is made until the game
  // has opened its audio (before it loads its assets), read from the console alone.
  const ctx = await session.browser.newContext(PHONE);
  const page = await ctx.newPage();
  const loaded = page.waitForEvent('console',
    { predicate: (m) => /^INFO: Loaded \d+ pictures/.test(m.text()), timeout: 30000 });
  await page.goto(session.url);
  await loaded;
  const audio = () => page.evaluate(() => Module.SDL2.audioContext.state);
  assert.equal(await audio(), 'suspended');
  const d = await waitForDump(page, 'the home screen', homeReady);
  assert.ok(d.sound.musicPlaying, 'the music is started, silent until a touch');
  assert.equal(await audio(), 'suspended');
  await press(page, d, playButton(d));
  await page.waitForFunction(() => Module.SDL2.audioContext.state === 'running', null,
    { timeout: 5000 });
  await ctx.close();
});

// The sound switch of the home screen, at the icon's left and the settings button's height.
function soundSwitch(d) {
  return { x: d.stateData.layout.iconBg[0] + 16, y: d.stateData.layout.settingsBtn[1] + 16 };
}

test('the sound switch holds across a reload, both ways', async () => {
  const { ctx, page } = await openGame(session, PHONE);
  let d = await waitForDump(page, 'the home screen', homeReady);
  for (const muted of [true, false, true]) {
    const copies = await page.evaluate(() => Module.pfStoreCopies);
    await press(page, d, soundSwitch(d));
    d = await waitForDump(page, `the sound ${muted ? 'off' : 'on'}`,
      (x) => x.sound.muted === muted);
    assert.equal(d.stateData.buttons.soundOffBtn.visible, muted);
    await storeCopied(page, copies);
    await page.reload();
    d = await waitForDump(page, 'the home screen after the reload', homeReady);
    assert.equal(d.sound.muted, muted);
    assert.equal(d.stateData.buttons.soundOffBtn.visible, muted);
    assert.equal(d.stateData.buttons.soundOnBtn.visible, !muted);
  }
  await ctx.close();
});

test('reloads at any moment of a save leave a whole store', async () => {
  // Each switch saves the store; the reload comes at once, while the copy to the browser's
  // storage may be under way. The store found is the switch's last state or the one before,
  // and never a damaged file.
  const { ctx, page, logs } = await openGame(session, PHONE);
  let d = await waitForDump(page, 'the home screen', homeReady);
  let muted = d.sound.muted;
  for (let i = 0; i < 6; i++) {
    await press(page, d, soundSwitch(d), 30);
    await waitForDump(page, 'the switch', (x) => x.sound.muted === !muted);
    await page.waitForTimeout(i * 7);
    await page.reload();
    d = await waitForDump(page, 'the home screen after the reload', homeReady);
    assert.ok(d.sound.muted === muted || d.sound.muted === !muted);
    muted = d.sound.muted;
    const files = await page.evaluate(() => Module.FS.readdir('/persist'));
    assert.ok(!files.some((f) => /damaged|unsaved|\.tmp$/.test(f)), files.join(' '));
  }
  assert.ok(!logs.some((l) => /damaged|could not be saved/.test(l)), logs.join('\n'));
  await ctx.close();
});
