// A measurement, not a test: the frame rate of a crowded battle in Chromium on the phone
// screen. Loads a late mission on the test page, lets its waves come in, and counts the
// animation frames the page gets while the field is full.
//   node crowded.js [SCENE] [TIMESCALE]     (HILLHOLD_WEB_DIR names the build, default build/web)
'use strict';
const path = require('node:path');
const { serve } = require('./server');
const b = require('./browser');

const WEB_DIR = path.resolve(process.env.HILLHOLD_WEB_DIR || path.join(__dirname, '../../build/web'));
const SCENE = Number(process.argv[2] || 121);
const TIME_SCALE = Number(process.argv[3] || 1);

(async () => {
  const server = await serve(WEB_DIR, { testPage: true });
  const browser = await b.launch();
  try {
    const page = await (await b.phoneContext(browser)).newPage();
    const started = b.firstFrame(page);
    await page.goto(`${server.url}?timescale=${TIME_SCALE}`);
    await started;
    await b.query(page, `load ${SCENE}`);
    await b.until(page, 'scene', (s) => s === SCENE, `scene ${SCENE}`);
    let most = 0;
    for (let i = 0; i < 60; ++i) {
      await b.query(page, 'castle 1000000');  // undefended, the field must fill rather than fall
      const enemies = (await b.query(page, 'all EnemyController')) || [];
      const rate = await b.measureFrameRate(page);
      most = Math.max(most, enemies.length);
      console.log(`game time ${(await b.query(page, 'time')).toFixed(1)} s: ` +
                  `${enemies.length} goblins on the field, ${rate.toFixed(1)} frames a second`);
    }
    console.log(`most goblins at once: ${most}`);
  } finally {
    await browser.close();
    server.close();
  }
})();
