// A measurement, not a test: the frame rate of a crowded battle in Chromium on the phone
// screen. Loads a late mission on the test page, lets its waves come in, and counts the
// animation frames the page gets while the field is full.
//   node crowded.js [SCENE] [TIMESCALE]     (HILLHOLD_WEB_DIR names the build, default build/web)
'use strict';
const b = require('./browser');

const SCENE = Number(process.argv[2] || 121);
const TIME_SCALE = Number(process.argv[3] || 1);

b.onTestPage(`?timescale=${TIME_SCALE}`, async (page) => {
  await b.loadScene(page, SCENE);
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
});
