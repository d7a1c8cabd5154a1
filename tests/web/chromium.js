// The system's Chromium for the page's tests: headless, quiet on the
// network, on a profile of its own that goes with it.
'use strict';
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const { chromium } = require(path.join(process.env.KORVAN_DRIVER_MODULES, 'playwright-core'));

const kChromium = '/usr/bin/chromium';
const kChromiumFlags = ['--disable-gpu', '--disable-quic', '--no-first-run',
                        '--disable-background-networking', '--disable-component-update',
                        '--disable-sync'];

// { context, close() }: `options` are added to Playwright's for the launch.
async function launchChromium(options = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'korvan-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: kChromium,
    headless: true,
    args: kChromiumFlags,
    viewport: { width: 1280, height: 800 },
    ...options,
  });
  return {
    context: context,
    close: async () => {
      await context.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

module.exports = { launchChromium: launchChromium };
