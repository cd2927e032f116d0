// The browser build as a player meets it on a phone: Debian's Chromium with touch emulation
// on a landscape phone screen, the real content. Run by ./test after the web build (CTest
// label web), or here with `npm test` (HILLHOLD_WEB_DIR names the build, default build/web).
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { serve } = require('./server');
const b = require('./browser');

const WEB_DIR = path.resolve(process.env.HILLHOLD_WEB_DIR || path.join(__dirname, '../../build/web'));
const SHOTS = path.resolve(process.env.HILLHOLD_SCREENS_DIR || path.join(WEB_DIR, 'screens'));
const TIME_SCALE = 4;          // the test page's clock: a mission in a fraction of its time
const RELOAD_SECONDS = 3;      // the archer's reload, game seconds

if (!fs.existsSync(path.join(WEB_DIR, 'sw.js')))
  throw new Error(`no web build in ${WEB_DIR}: cmake --preset web && cmake --build --preset web`);
fs.mkdirSync(SHOTS, { recursive: true });

let browser;
test.before(async () => { browser = await b.launch(); });
test.after(async () => { if (browser) await browser.close(); });

async function shot(page, name) { await page.screenshot({ path: path.join(SHOTS, `${name}.png`) }); }

test('a new player: title, story, mission 1 won by touch, the payout in the menu after a reload', { timeout: 240000 }, async () => {
  const server = await serve(WEB_DIR, { testPage: true });
  const context = await b.phoneContext(browser);
  const errors = [];
  try {
    let page = await context.newPage();
    b.watchErrors(page, errors);
    const started = b.firstFrame(page);
    await page.goto(`${server.url}?timescale=${TIME_SCALE}`);
    const firstFrameMs = await started;
    console.log(`first frame of the title at ${firstFrameMs} ms`);
    const fingers = await b.Fingers.on(page);

    // The first touch, on no button: nothing has been evaluated in the page before it, so only
    // the page's own listeners can have started the sound.
    await b.sleep(500);
    await fingers.tap(b.toPage(page, { x: 60, y: 60 }));
    await b.sleep(200);
    const audio = await page.evaluate(() => Module.hhAudio && Module.hhAudio.ctx.state);
    assert.equal(audio, 'running', 'the first tap starts the sound');
    assert.equal(await b.query(page, 'scene'), 0, 'the title is scene 0');
    await shot(page, 'web-title');

    // The title's Play: the story before the first victory, page by page, then mission 1.
    await fingers.tap(await b.pointOf(page, 'Title/PlayButton'));
    await b.until(page, 'scene', (s) => s === 127, 'the story');
    await fingers.tap(await b.pointOf(page, 'Page/Opening/Page1/NextButton'));
    await fingers.tap(await b.pointOf(page, 'Page/Opening/Page2/NextButton'));
    await fingers.tap(await b.pointOf(page, 'Page/Opening/Page3/NextButton'));
    await b.until(page, 'scene', (s) => s === 2, 'mission 1 (scene 2)');

    const first = await playMission(page, fingers, 2);
    console.log(`mission 1 won with ${first.shots} shots and ${first.pickups} pickup taps; ` +
                `${first.frameRate.toFixed(1)} frames a second in the battle`);
    assert.equal(first.payout, await b.query(page, 'text UI/Coins/Money'), 'the payout in the menu');
    // A slain goblin leaves a coin one time in nine: should mission 1 have left none, mission 2.
    let pickups = first.pickups;
    if (pickups === 0) {
      await fingers.tap(await b.pointOf(page, 'UI/StartButton'));
      pickups = (await playMission(page, fingers, 3)).pickups;
    }
    assert.ok(pickups > 0, 'no pickup appeared to be tapped in two missions');
    const coins = await b.query(page, 'text UI/Coins/Money');

    // The tab closed and opened again: the title, then (a mission won) straight to the menu.
    await page.close();
    page = await context.newPage();
    b.watchErrors(page, errors);
    const again = b.firstFrame(page);
    await page.goto(`${server.url}?timescale=${TIME_SCALE}`);
    await again;
    const fingers2 = await b.Fingers.on(page);
    await fingers2.tap(await b.pointOf(page, 'Title/PlayButton'));
    await b.until(page, 'scene', (s) => s === 1, 'the menu after the title');
    await b.until(page, 'text UI/Coins/Money', (t) => t === coins,
                  `the coins ${coins} in the menu of a tab opened again`);
    await b.sleep(300);
    await shot(page, 'web-menu');

    // The mouse works as well.
    const shop = await b.pointOf(page, 'UI/ShopButton');
    await page.mouse.click(shop.x, shop.y);
    await b.until(page, 'point UI/UpgradeMenu', (p) => p !== null, 'the shop after a mouse click');

    // Hidden (the tab switched): the game waits, and has saved.
    await page.evaluate(() => {
      Object.defineProperty(document, 'hidden', { value: true, configurable: true });
      Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await expectFrozen(page, 'while hidden');
    await page.evaluate(() => {
      delete document.hidden;
      delete document.visibilityState;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await expectRunning(page, 'when shown again');

    // Portrait: the page asks to turn the phone, and the game waits until it is turned.
    await page.setViewportSize({ width: b.PHONE.height, height: b.PHONE.width });
    await page.locator('#turn').waitFor({ state: 'visible', timeout: 5000 });
    assert.match(await page.locator('#turn').innerText(), /Turn your phone/);
    await expectFrozen(page, 'in portrait');
    await shot(page, 'web-portrait');
    await page.setViewportSize(b.PHONE);
    await page.locator('#turn').waitFor({ state: 'hidden', timeout: 5000 });
    await expectRunning(page, 'turned back to landscape');

    // Offline, once loaded: the service worker serves the whole game.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await context.setOffline(true);
    const offline = await context.newPage();
    b.watchErrors(offline, errors);
    const offlineFrame = b.firstFrame(offline);
    await offline.goto(`${server.url}?timescale=${TIME_SCALE}`);
    await offlineFrame;
    await context.setOffline(false);
  } finally {
    await context.close();
    server.close();
  }
  assert.deepEqual(errors, [], 'the page reported errors');
});

// From the mission's scene to the menu: its lesson closed where it has one, the archer bought
// by touch (a second finger presses nothing), shots dragged onto the goblin nearest the castle
// one a reload (the arrow stays where it lands for a while and hurts whoever walks in), every
// pickup tapped, the win and its payout, back to the menu.
async function playMission(page, fingers, scene) {
  await b.until(page, 'scene', (s) => s === scene, `the mission's scene ${scene}`);
  await b.sleep(1500 / TIME_SCALE);
  const lesson = await b.query(page, 'point Tutorial/Panel/ContinueButton');
  if (lesson) await fingers.tap(b.toPage(page, lesson));

  const buy = await b.pointOf(page, 'HUD/PlayerButton');
  await fingers.secondFingerTap(b.toPage(page, { x: 960, y: 80 }), buy);
  await b.sleep(300);
  assert.notEqual(await b.query(page, 'point HUD/PlayerButton'), null, 'a second finger bought the archer');
  await fingers.tap(buy);
  await b.until(page, 'point HUD/PlayerButton', (p) => p === null, 'the archer to be bought');
  await b.until(page, 'point Player', (p) => p !== null, 'the archer on the wall');

  let lastShot = -Infinity, shots = 0, pickups = 0, mostEnemies = 0, fewestAfterMost = Infinity;
  let frameRate = 0;
  const end = Date.now() + 150000;
  while ((await b.query(page, 'point HUD/WinPanel')) === null) {
    assert.ok(Date.now() < end, `mission not won after ${shots} shots`);
    assert.equal(await b.query(page, 'point HUD/LosePanel'), null, 'the castle fell');
    const enemies = await b.query(page, 'all EnemyController');
    mostEnemies = Math.max(mostEnemies, enemies.length);
    if (mostEnemies > 0) fewestAfterMost = Math.min(fewestAfterMost, enemies.length);
    for (const pickup of await b.query(page, 'all Coin EnergyDrop')) {
      await fingers.tap(b.toPage(page, pickup));
      ++pickups;
    }
    const now = await b.query(page, 'time');
    const nearest = enemies.filter((e) => e.x > 0 && e.x < 1920).sort((l, r) => l.x - r.x)[0];
    if (nearest && now - lastShot > RELOAD_SECONDS + 0.1) {
      const target = b.toPage(page, nearest);
      await fingers.drag({ x: target.x + 40, y: target.y + 30 }, target);
      lastShot = now;
      if (++shots === 8) {
        frameRate = await b.measureFrameRate(page);
        await shot(page, 'web-battle');
      }
    }
    await b.sleep(100);
  }
  assert.ok(mostEnemies > 0 && fewestAfterMost < mostEnemies, 'no goblin was shot');

  // The payout counts up, then goes to the profile on the way back to the menu.
  await b.pointOf(page, 'HUD/WinPanel/BackToMenuButton', 30000);
  const payout = await b.query(page, 'text HUD/WinPanel/TotalMoney');
  assert.match(payout, /^[1-9]\d*$/, 'the win panel shows a payout');
  await fingers.tap(await b.pointOf(page, 'HUD/WinPanel/BackToMenuButton'));
  await b.until(page, 'scene', (s) => s === 1, 'the menu');
  await b.until(page, 'text UI/Coins/Money', (t) => t !== null && Number(t) >= Number(payout),
                `the menu's coins to take the payout ${payout}`);
  return { shots, pickups, frameRate, payout };
}

async function expectFrozen(page, when) {
  const before = await b.query(page, 'time');
  await b.sleep(400);
  assert.equal(await b.query(page, 'time'), before, `the game ran on ${when}`);
}

async function expectRunning(page, when) {
  const before = await b.query(page, 'time');
  await b.until(page, 'time', (t) => t > before, `the game to run ${when}`, 5000);
}


test('opened as a file, the page says it must be served, and how', async () => {
  const context = await b.phoneContext(browser);
  const errors = [];
  try {
    const page = await context.newPage();
    b.watchErrors(page, errors);
    await page.goto(`file://${path.join(WEB_DIR, 'index.html')}`);
    const notice = page.locator('#served');
    await notice.waitFor({ state: 'visible', timeout: 5000 });
    assert.match(await notice.innerText(), /served over HTTP[\s\S]*\.\/play --web/);
    assert.equal(await page.locator('#status').isVisible(), false);
  } finally {
    await context.close();
  }
  assert.deepEqual(errors, []);
});

test('a new build replaces the cached one at the next start, whole', { timeout: 120000 }, async () => {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'hillhold-web-'));
  fs.cpSync(WEB_DIR, copy, { recursive: true, filter: (f) => !/\/(CMakeFiles|art|artpack-host|thirdparty|screens|hillhold_artpack_host-prefix)$/.test(f) });
  const server = await serve(copy);
  const context = await b.phoneContext(browser);
  const errors = [];
  const build = (page) => page.evaluate(() => {
    const meta = document.querySelector('meta[name=hillhold-build]');
    return meta ? meta.content : 'one';
  });
  async function start(page) {
    const frame = b.firstFrame(page);
    await page.goto(server.url);
    await frame;
  }
  try {
    const page = await context.newPage();
    b.watchErrors(page, errors);
    await start(page);
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await start(page);  // now under the worker, from its cache
    assert.equal(await page.evaluate(() => !!navigator.serviceWorker.controller), true);

    // Build two on the server: another page and so another version.
    const version = fs.readFileSync(path.join(copy, 'version.txt'), 'utf8').trim();
    for (const file of ['index.html', 'sw.js']) {
      const full = path.join(copy, file);
      let text = fs.readFileSync(full, 'utf8').split(version).join('buildtwo');
      if (file === 'index.html') text = text.replace('<title>', '<meta name="hillhold-build" content="two">\n<title>');
      fs.writeFileSync(full, text);
    }

    await start(page);
    assert.equal(await build(page), 'one', 'the playing build stays whole while the new one installs');
    const installed = async () => page.evaluate(async () => {
      const r = await navigator.serviceWorker.getRegistration();
      return !r.installing && !r.waiting && (await caches.keys()).includes('hillhold-buildtwo');
    });
    for (const end = Date.now() + 30000; !(await installed());) {
      assert.ok(Date.now() < end, 'build two did not install beside build one');
      await b.sleep(200);
    }
    await start(page);
    assert.equal(await build(page), 'two', 'the next start plays the new build');
    for (const end = Date.now() + 10000; ;) {
      const keys = await page.evaluate(() => caches.keys());
      if (keys.length === 1 && keys[0] === 'hillhold-buildtwo') break;
      assert.ok(Date.now() < end, `build one's copy stays: ${keys}`);
      await b.sleep(200);
    }
  } finally {
    await context.close();
    server.close();
    fs.rmSync(copy, { recursive: true, force: true });
  }
  assert.deepEqual(errors, []);
});
