// A measurement, not a test: the memory of the browser build on the phone screen as a late
// mission's battle runs. The test page shows the menu, then mission 112 (build 113) with its
// castle kept standing, for SECONDS of game time; then it prints the game's wasm heap (its
// linear memory only grows, so its size is its peak) and the peak resident set (VmHWM) of each
// Chromium process. Linux only (it reads /proc).
//   node memory.js [SECONDS] [SCENE]     (HILLHOLD_WEB_DIR names the build, default build/web)
'use strict';
const fs = require('node:fs');
const b = require('./browser');

const SECONDS = Number(process.argv[2] || 40);
const SCENE = Number(process.argv[3] || 113);
const MB = 1024 * 1024;

function status(pid) {
  try {
    return fs.readFileSync(`/proc/${pid}/status`, 'utf8');
  } catch {
    return '';  // gone meanwhile
  }
}

function kib(text, field) {
  const found = new RegExp(`^${field}:\\s+(\\d+) kB`, 'm').exec(text);
  return found ? Number(found[1]) : 0;
}

// Every process below `root`, with its kind (--type=...) and peak resident set.
function processTree(root) {
  const parent = new Map();
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    const ppid = /^PPid:\s+(\d+)$/m.exec(status(name));
    parent.set(Number(name), ppid ? Number(ppid[1]) : 0);
  }
  const inTree = (pid) => {
    for (let p = pid; p; p = parent.get(p)) if (p === root) return true;
    return false;
  };
  const out = [];
  for (const pid of parent.keys()) {
    if (!inTree(pid)) continue;
    let cmdline = '';
    try {
      cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
    } catch {
      continue;
    }
    const type = /--type=([a-z-]+)/.exec(cmdline);
    const s = status(pid);
    out.push({ pid, kind: type ? type[1] : 'browser', peak: kib(s, 'VmHWM'), now: kib(s, 'VmRSS') });
  }
  return out.sort((x, y) => y.peak - x.peak);
}

b.onTestPage('', async (page) => {
  const heap = async (where) =>
    console.log(`wasm heap ${where}: ${((await b.query(page, 'memory')) / MB).toFixed(1)} MB`);
  await b.sleep(3000);
  await heap('on the title');
  await b.loadScene(page, 1);
  await b.sleep(3000);
  await heap('in the menu');
  await b.loadScene(page, SCENE);
  for (let t = 0; t < SECONDS; ++t) {
    await b.query(page, 'castle 1000000');  // the battle must run on, not end
    await b.sleep(1000);
  }
  const enemies = ((await b.query(page, 'all EnemyController')) || []).length;
  await heap(`after ${SECONDS} s of mission ${SCENE - 1}, ${enemies} goblins on the field`);
  // Playwright starts Chromium below this process.
  for (const p of processTree(process.pid).filter((q) => q.pid !== process.pid))
    console.log(`${p.kind.padEnd(12)} pid ${p.pid}: peak ${(p.peak / 1024).toFixed(1)} MB, ` +
                `now ${(p.now / 1024).toFixed(1)} MB`);
});
