// The browser page measured in headless Chromium, by hand:
//   node bench/page_bench.js [build-web/korvan.html] [build/web-test/node_modules]
// (make web builds the page; make test installs the driver.) Prints the time
// from opening the page to the start-up panel, the time a typed key takes to
// reach the page's cells, the page's processor time while KORVAN waits in the
// frequency field and in a box, and the time from 101.101 Enter to the
// guide's "Done"; then the page's figures beside their floors: the renderer
// process's processor time idle at the panel against a blank page's in the
// same Chromium, and the page's size.
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { pathToFileURL } = require('node:url');

const pagePath = path.resolve(process.argv[2] || 'build-web/korvan.html');
const modules = path.resolve(process.argv[3] || 'build/web-test/node_modules');
const { chromium } = require(path.join(modules, 'playwright-core'));

const kIdleMs = 5000;
const kKeys = 400;
const kSettleMs = 1000;  // after a page opened, before it is measured idle
const kSizeGoal = 450 * 1024;
// What a blink costs by itself: a page with nothing but one block of a
// cell's size blinking as KORVAN's cursor does, a layer of its own.
const kBlinkingBlock = '<!DOCTYPE html><title>blink</title><style>@keyframes b { 50% { opacity: 0 } }' +
  'div { width: 16px; height: 28px; background: #ff5; will-change: opacity; ' +
  'animation: b 229ms step-end infinite }</style><div></div>';

function panelShows(page) {
  return page.waitForFunction(() => window.korvan && window.korvan.runs() >= 1 &&
                                    window.korvan.screen().rows[17].includes('MHz'),
                              null, { polling: 5, timeout: 60000 });
}

async function busyShare(page, cdp) {
  const taskSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'TaskDuration').value;
  const before = await taskSeconds();
  const start = Date.now();
  await new Promise((resolve) => setTimeout(resolve, kIdleMs));
  return ((await taskSeconds()) - before) / ((Date.now() - start) / 1000);
}

function wait(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }

// The processor time of the browser's renderer processes, in seconds, by
// process.
async function rendererSeconds(browserCdp) {
  const { processInfo } = await browserCdp.send('SystemInfo.getProcessInfo');
  return new Map(processInfo.filter((info) => info.type === 'renderer')
    .map((info) => [info.id, info.cpuTime]));
}

// The share of a core the renderers take over kIdleMs, counting the
// processes there before and after.
async function rendererShare(browserCdp) {
  const before = await rendererSeconds(browserCdp);
  const start = Date.now();
  await wait(kIdleMs);
  const after = await rendererSeconds(browserCdp);
  let seconds = 0;
  for (const [id, time] of after) if (before.has(id)) seconds += time - before.get(id);
  return seconds / ((Date.now() - start) / 1000);
}

// The renderer idle at KORVAN's panel and at a blank page, one page open at
// a time in the same browser.
async function idleRenderers(browser) {
  const browserCdp = await browser.newBrowserCDPSession();
  const idleAt = async (address, ready) => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    await page.goto(address);
    await ready(page);
    await wait(kSettleMs);
    const share = await rendererShare(browserCdp);
    await context.close();
    return share;
  };
  const blankPage = () => idleAt('data:text/html,<!DOCTYPE html><title>blank</title>', () => null);
  // The blank page before and after, so that both see the same machine.
  const before = await blankPage();
  const panel = await idleAt(pathToFileURL(pagePath).href, panelShows);
  const after = await blankPage();
  const blink = await idleAt(`data:text/html,${encodeURIComponent(kBlinkingBlock)}`, () => null);
  return { blank: (before + after) / 2, panel: panel, blink: blink };
}

function percent(share) { return `${(100 * share).toFixed(2)} %`; }

(async () => {
  const browser = await chromium.launch({
    executablePath: '/usr/bin/chromium', headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync'],
  });
  try {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const page = await context.newPage();
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const opened = Date.now();
    await page.goto(pathToFileURL(pagePath).href);
    await panelShows(page);
    console.log(`page ${fs.statSync(pagePath).size} bytes; opened to start-up panel: ` +
                `${Date.now() - opened} ms (the logo stands 2 s)`);

    // Keys are answered within the key event itself: the program runs until
    // it waits again, and hands the page its cells.
    const keyMs = await page.evaluate((count) => {
      const canvas = document.getElementById('screen');
      const times = [];
      for (let i = 0; i < count; i++) {
        const key = i % 2 ? { code: 'Backspace', key: 'Backspace' } : { code: 'Digit1', key: '1' };
        const start = performance.now();
        canvas.dispatchEvent(new KeyboardEvent('keydown', Object.assign({ bubbles: true }, key)));
        times.push(performance.now() - start);
      }
      return times.sort((a, b) => a - b);
    }, kKeys);
    console.log(`key to cells: median ${keyMs[kKeys / 2].toFixed(2)} ms, ` +
                `95th percentile ${keyMs[Math.floor(kKeys * 0.95)].toFixed(2)} ms`);

    console.log(`busy in the field: ${(100 * await busyShare(page, cdp)).toFixed(1)} % of one core`);
    await page.keyboard.press('F1');
    await page.waitForFunction(() => window.korvan.screen().rows.some((row) => row.includes('ESC')));
    console.log(`busy in the help box: ${(100 * await busyShare(page, cdp)).toFixed(1)} % of one core`);
    await page.keyboard.press('Escape');

    await page.keyboard.type('101.101');
    const entered = Date.now();
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => window.korvan.screen().rows.some((row) => row.includes('Done')),
                               null, { polling: 5, timeout: 60000 });
    console.log(`101.101 Enter to the guide's Done: ${Date.now() - entered} ms ` +
                '(the tune holds the writing back for 2467 ms, until its last note starts)');
    await context.close();

    const idle = await idleRenderers(browser);
    const cpuGoal = 2 * idle.blank + 0.005;
    const size = fs.statSync(pagePath).size;
    console.log('\n| Measure | KORVAN | Floor | Ratio | Goal |\n|---|---|---|---|---|');
    console.log(`| renderer CPU idle at the panel | ${percent(idle.panel)} of a core | ` +
                `${percent(idle.blank)} (a blank page) | ${(idle.panel / idle.blank).toFixed(2)}× | ` +
                `at most ${percent(cpuGoal)} (2 × blank + 0.5 %), ` +
                `${idle.panel <= cpuGoal ? 'met' : 'missed'} |`);
    console.log(`| the same | ${percent(idle.panel)} of a core | ${percent(idle.blink)} ` +
                `(one blinking block, the cursor's blink alone) | ` +
                `${(idle.panel / idle.blink).toFixed(2)}× |  |`);
    console.log(`| \`korvan.html\` | ${(size / 1024).toFixed(0)} KB | — | — | at most 450 KB, ` +
                `${size <= kSizeGoal ? 'met' : 'missed'} |`);
  } finally {
    await browser.close();
  }
})();
