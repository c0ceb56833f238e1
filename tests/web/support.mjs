// What the browser tests share: the page served from the web build, Debian's Chromium driven
// by playwright-core, the game's dump read from the page, and taps placed by the dump.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

import { chromium } from 'playwright-core';

import { serve } from '../../scripts/web/serve.mjs';

const here = dirname(fileURLToPath(import.meta.url));
export const SITE = resolve(process.env.PINKFLIGHT_SITE || join(here, '../../build/web/site'));
export const NATIVE = resolve(
  process.env.PINKFLIGHT_NATIVE || join(here, '../../build/release/pinkflight'));
/// Where tests leave pictures of a failure.
export const OUT = resolve(process.env.PINKFLIGHT_WEB_OUT || join(here, '../../build/web/test-output'));
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

/// The phone of the tests: a landscape phone held sideways, touch only.
export const PHONE = { viewport: { width: 844, height: 390 }, hasTouch: true, isMobile: true,
  deviceScaleFactor: 1 };
export const DESKTOP = { viewport: { width: 1280, height: 720 }, deviceScaleFactor: 1 };

/// The server and the browser, for one test file.
export async function startSession() {
  const server = await serve(SITE, 0);
  const args = ['--enable-unsafe-swiftshader', '--autoplay-policy=document-user-activation-required'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // Playwright lets pages play sound untouched; a phone's browser does not.
  const browser = await chromium.launch({ executablePath: CHROMIUM, headless: true, args,
    ignoreDefaultArgs: ['--autoplay-policy=no-user-gesture-required'] });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url,
    browser,
    async close() {
      await browser.close();
      await new Promise((done) => server.close(done));
    },
  };
}

/// A page of the game in a new browser context (its own storage) of `device`'s kind, at
/// `query` ("?args=...&script=..."). `context` may be passed to reuse a context's storage.
export async function openGame(session, device, query = '', context = null) {
  const ctx = context || (await session.browser.newContext(device));
  const page = await ctx.newPage();
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('page error: ' + e.message));
  await page.goto(session.url + query);
  return { ctx, page, logs };
}

/// The game's dump, or null before the game runs.
export async function dump(page) {
  const d = await page.evaluate(() =>
    window.Module && window.Module.calledRun ? window.pfDump() : null);
  return d && d.frame !== undefined ? d : null;
}

/// Polls the dump until `holds(dump)` is true; the last dump. Fails after `ms` with `what`.
export async function waitForDump(page, what, holds, ms = 15000) {
  const end = Date.now() + ms;
  let last = null;
  while (Date.now() < end) {
    last = await dump(page);
    if (last && holds(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for ${what}; last dump: ` +
    JSON.stringify(last && { frame: last.frame, state: last.state, playing: last.playing,
      active: last.active, popups: last.popupsOnStage }));
}

export const homeReady = (d) => d.state === 'HomePageState' && d.stateData &&
  d.stateData.handlersAttached && d.stateData.buttons.playBtn.enabled && d.record &&
  d.record.isLoaded;

/// A run that waits for the first touch to launch.
export const runReady = (d) => d.state === 'GameplayState' && d.stateData.hiderTouchable;

/// A stage point of `d`'s game in CSS pixels of the page: through the picture's letterbox in
/// the canvas (uniform fit, centred), then the device's pixel ratio.
export function stageToPage(d, x, y, ratio = 1) {
  const fit = Math.min(d.output.width / d.picture.width, d.output.height / d.picture.height);
  const left = Math.round((d.output.width - d.picture.width * fit) / 2);
  const top = Math.round((d.output.height - d.picture.height * fit) / 2);
  return { x: (left + x * d.contentScale * fit) / ratio, y: (top + y * d.contentScale * fit) / ratio };
}

/// Where the home screen's play button is, in stage points: a little inside its top-left
/// corner, which the dump gives.
export function playButton(d) {
  const [x, y] = d.stateData.layout.playBtn;
  return { x: x + 24, y: y + 24 };
}

/// The centre of the pause panel's button `which` (btn1 home, btn2 resume), in stage points.
export function panelButton(d, which) {
  const p = d.gamePausedPopup;
  const b = p[which];
  return { x: p.panelX + b.x + b.width / 2, y: p.panelY + b.y + b.height / 2 };
}

/// A press at stage point `at`: a finger where the context has touch, else the mouse;
/// held for `holdMs`.
export async function press(page, d, at, holdMs = 80, ratio = 1) {
  const p = stageToPage(d, at.x, at.y, ratio);
  if (await page.evaluate(() => navigator.maxTouchPoints > 0)) {
    const cdp = await page.context().newCDPSession(page);
    const point = { x: p.x, y: p.y, id: 1 };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
    await page.waitForTimeout(holdMs);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await cdp.detach();
  } else {
    await page.mouse.move(p.x, p.y);
    await page.mouse.down();
    await page.waitForTimeout(holdMs);
    await page.mouse.up();
  }
}

/// Waits until every save of the store so far is in the browser's storage.
export async function storeCopied(page, since) {
  await page.waitForFunction((n) => Module.pfStoreCopies > n && !Module.pfStoreBusy(), since,
    { timeout: 10000 });
}

/// The native game's screenshot and dump of `script` at `frame`, on the virtual clock with
/// seed 7 at `width`x`height`, from a fresh store.
export function nativeRun(width, height, script, frame) {
  const dir = mkdtempSync(join(tmpdir(), 'pf-native-'));
  try {
    writeFileSync(join(dir, 'script.txt'), script);
    execFileSync(NATIVE, ['--headless', '--clock', 'virtual', '--seed', '7', '--size',
      `${width}x${height}`, '--frames', String(frame), '--store-dir', join(dir, 'store'),
      '--script', join(dir, 'script.txt'), '--screenshot', `${frame}:${join(dir, 'shot.png')}`,
      '--dump', `${frame}:${join(dir, 'dump.json')}`], { stdio: 'pipe' });
    return { png: readFileSync(join(dir, 'shot.png')),
      dump: JSON.parse(readFileSync(join(dir, 'dump.json'), 'utf8')) };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

/// The query that plays `script` on the virtual clock with seed 7 and holds the game on
/// frame `hold`.
export function scriptedQuery(script, hold) {
  const args = '--clock virtual --seed 7';
  return `?args=${encodeURIComponent(args)}&script=${encodeURIComponent(script)}&hold=${hold}`;
}

/// How two PNGs of one size differ, compared in the page: the share of pixels where any
/// channel differs by more than `threshold`, the mean difference over all channels, and a
/// PNG (base64) of the pixels beyond the threshold in white.
export async function comparePngs(page, a, b, threshold) {
  return page.evaluate(async ([a64, b64, threshold]) => {
    async function pixels(b64) {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return { w: img.width, h: img.height, data: g.getImageData(0, 0, img.width, img.height).data };
    }
    const [p, q] = [await pixels(a64), await pixels(b64)];
    if (p.w !== q.w || p.h !== q.h) return { sizes: [p.w, p.h, q.w, q.h] };
    const c = document.createElement('canvas');
    c.width = p.w;
    c.height = p.h;
    const g = c.getContext('2d');
    const map = g.createImageData(p.w, p.h);
    let off = 0;
    let sum = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      let worst = 0;
      for (let k = 0; k < 3; k++) {
        const diff = Math.abs(p.data[i + k] - q.data[i + k]);
        sum += diff;
        worst = Math.max(worst, diff);
      }
      const shade = worst > threshold ? 255 : 0;
      map.data.set([shade, shade, shade, 255], i);
      if (worst > threshold) off++;
    }
    g.putImageData(map, 0, 0);
    const n = p.data.length / 4;
    return { offShare: off / n, meanDiff: sum / (n * 3),
      map: c.toDataURL('image/png').split(',')[1] };
  }, [a.toString('base64'), b.toString('base64'), threshold]);
}
