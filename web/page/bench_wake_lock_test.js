// The screen stays on while the bench view is shown and the page visible.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { ScreenWakeLock } = require('./bench_wake_lock.js');

// navigator.wakeLock and the document, recording what the page asked.
function browser() {
  const asked = [];
  const sentinels = [];
  const document = { visibilityState: 'visible', listeners: [],
                     addEventListener(type, listener) { this.listeners.push(listener); } };
  const wakeLock = {
    request: async (type) => {
      asked.push(type);
      const sentinel = { released: false, onRelease: null,
                         addEventListener(type, listener) { this.onRelease = listener; },
                         async release() { this.released = true; if (this.onRelease) this.onRelease(); } };
      sentinels.push(sentinel);
      return sentinel;
    },
  };
  const turn = (state) => {
    document.visibilityState = state;
    for (const listener of document.listeners) listener();
  };
  return { asked, sentinels, document, wakeLock, turn };
}

const settle = () => new Promise((done) => setImmediate(done));

test('asked while shown, released when left, asked again when the page shows', async () => {
  const page = browser();
  const lock = new ScreenWakeLock(page.wakeLock, page.document);
  lock.want(true);
  await settle();
  assert.deepStrictEqual(page.asked, ['screen']);
  // The browser lets the lock go while the page is hidden.
  page.turn('hidden');
  await page.sentinels[0].release();
  page.turn('visible');
  await settle();
  assert.deepStrictEqual(page.asked, ['screen', 'screen']);
  lock.want(false);
  await settle();
  assert.strictEqual(page.sentinels[1].released, true);
  page.turn('visible');
  await settle();
  assert.deepStrictEqual(page.asked, ['screen', 'screen']);
});

test('a refusal is asked again when the page next shows', async () => {
  const page = browser();
  new ScreenWakeLock(undefined, page.document).want(true);
  const granted = page.wakeLock.request;
  page.wakeLock.request = async () => { throw new Error('NotAllowedError'); };
  new ScreenWakeLock(page.wakeLock, page.document).want(true);
  await settle();
  page.wakeLock.request = granted;
  page.turn('visible');
  await settle();
  assert.deepStrictEqual(page.asked, ['screen']);
});
