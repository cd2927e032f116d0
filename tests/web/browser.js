// Debian's Chromium through Playwright on a phone-sized landscape touch screen, with what the
// tests need around it: the page's errors gathered, touches sent as the browser's own input,
// the game's load time read from its console, and the test page's queries.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');

const PHONE = { width: 844, height: 390 };  // a phone held sideways, CSS pixels
// The web build under test: $HILLHOLD_WEB_DIR, else build/web.
const WEB_DIR = path.resolve(process.env.HILLHOLD_WEB_DIR || path.join(__dirname, '../../build/web'));
const REFERENCE = { width: 1920, height: 1080 };

function findChromium() {
  if (process.env.HILLHOLD_CHROMIUM) return process.env.HILLHOLD_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('chromium not found on PATH: install Debian\'s chromium ' +
                  '(./test does) or set HILLHOLD_CHROMIUM');
}

async function launch() {
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: [
      '--use-angle=swiftshader', '--enable-unsafe-swiftshader',  // WebGL without a GPU
      '--autoplay-policy=user-gesture-required',  // as on a phone: sound waits for a gesture
      '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync',
    ],
  });
}

async function phoneContext(browser) {
  return browser.newContext({
    viewport: PHONE, deviceScaleFactor: 2, isMobile: true, hasTouch: true,
  });
}

// Page errors and console errors; a missing favicon is the one allowed.
function watchErrors(page, errors) {
  page.on('pageerror', (e) => errors.push(`page error: ${e.message}`));
  page.on('console', (m) => {
    if (m.type() !== 'error') return;
    const where = (m.location() && m.location().url) || '';
    if (/favicon\.ico/.test(where) || /favicon\.ico/.test(m.text())) return;
    errors.push(`console error: ${m.text()} ${where}`);
  });
}

// Resolves with the game's "first frame at N ms" once it is drawn; nothing is evaluated in
// the page for it.
function firstFrame(page, timeout = 20000) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(
      `no first frame within ${timeout} ms (the game did not start)`)), timeout);
    page.on('console', (m) => {
      const found = /Hillhold: first frame at (\d+) ms/.exec(m.text());
      if (!found) return;
      clearTimeout(timer);
      resolve(Number(found[1]));
    });
  });
}

// Reference pixels (1920 x 1080, letterboxed into the page) to the page's CSS pixels.
function toPage(page, point) {
  const view = page.viewportSize();
  const scale = Math.min(view.width / REFERENCE.width, view.height / REFERENCE.height);
  return {
    x: (view.width - REFERENCE.width * scale) / 2 + point.x * scale,
    y: (view.height - REFERENCE.height * scale) / 2 + point.y * scale,
  };
}

class Fingers {
  constructor(cdp) { this.cdp = cdp; }
  static async on(page) { return new Fingers(await page.context().newCDPSession(page)); }
  send(type, points) { return this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points }); }
  async tap(at) {
    await this.send('touchStart', [{ x: at.x, y: at.y, id: 1 }]);
    await sleep(60);
    await this.send('touchEnd', []);
  }
  async drag(from, to, steps = 6) {
    await this.send('touchStart', [{ x: from.x, y: from.y, id: 1 }]);
    for (let i = 1; i <= steps; ++i) {
      await sleep(20);
      const k = i / steps;
      await this.send('touchMove', [{ x: from.x + (to.x - from.x) * k, y: from.y + (to.y - from.y) * k, id: 1 }]);
    }
    await sleep(40);
    await this.send('touchEnd', []);
  }
  // A first finger held at `hold` while a second one taps `at`, then both lift.
  async secondFingerTap(hold, at) {
    const first = { x: hold.x, y: hold.y, id: 1 };
    await this.send('touchStart', [first]);
    await sleep(60);
    await this.send('touchStart', [first, { x: at.x, y: at.y, id: 2 }]);
    await sleep(60);
    await this.send('touchEnd', [first]);
    await sleep(60);
    await this.send('touchEnd', []);
  }
}

function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// The test page's question to the game (WebTestHooks.hpp), answered as JSON.
async function query(page, text) {
  const answer = await page.evaluate((q) => Module.ccall('hillhold_test_query', 'string', ['string'], [q]), text);
  return JSON.parse(answer);
}

// Polls the game until `check(answer)` holds; fails naming what it waited for.
async function until(page, text, check, what, timeout = 15000) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = await query(page, text);
    if (check(last)) return last;
    if (Date.now() > end) throw new Error(`waited ${timeout} ms for ${what}; '${text}' answered ${JSON.stringify(last)}`);
    await sleep(100);
  }
}

// Where an object of the game is on the page, waiting for it to be there.
async function pointOf(page, objectPath, timeout = 15000) {
  const p = await until(page, `point ${objectPath}`, (a) => a !== null, `${objectPath} to be shown`, timeout);
  return toPage(page, p);
}

// Animation frames the page gets in two seconds, with the game drawing each of them.
function measureFrameRate(page) {
  return page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const start = performance.now();
    function count() {
      ++frames;
      const elapsed = performance.now() - start;
      if (elapsed < 2000) requestAnimationFrame(count);
      else resolve(frames * 1000 / elapsed);
    }
    requestAnimationFrame(count);
  }));
}

// A measurement's page: the build served with its test page (`search` after its address), the
// phone screen, the title's first frame drawn; then body(page), and everything closed after it.
// A failure is printed and makes the exit status 1.
async function onTestPage(search, body) {
  const { serve } = require('./server');
  const server = await serve(WEB_DIR, { testPage: true });
  const browser = await launch();
  try {
    const page = await (await phoneContext(browser)).newPage();
    const started = firstFrame(page);
    await page.goto(server.url + search);
    await started;
    await body(page);
  } catch (e) {
    console.error(e);
    process.exitCode = 1;
  } finally {
    await browser.close();
    server.close();
  }
}

// A scene straight away, through the test page; resolves once it is the active one.
async function loadScene(page, build) {
  await query(page, `load ${build}`);
  await until(page, 'scene', (s) => s === build, `scene ${build}`);
}

module.exports = { PHONE, WEB_DIR, onTestPage, loadScene, launch, phoneContext, watchErrors, firstFrame, toPage, Fingers, sleep, query, until, pointOf,
  measureFrameRate };
