// The page's directory over a stand-in for the browser's IndexedDB that can
// be made to fail: kept files come back, writes settle, and a storage that
// refuses leaves the files in memory with the reason shown.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { PageFiles } = require('./page_files.js');

// Just what page_files.js uses of IndexedDB; events fire on a later turn,
// as the browser's do.
class FakeIndexedDb {
  constructor({ openFails = false, writesFail = false } = {}) {
    this.stored = new Map();
    this.openFails = openFails;
    this.writesFail = writesFail;
  }

  later(callback) { setImmediate(callback); }

  request(result, error) {
    const request = { result: result, error: error };
    this.later(() => (error ? request.onerror() : request.onsuccess()));
    return request;
  }

  open() {
    const database = { transaction: (store, mode) => this.transaction(mode) };
    const request = { result: database };
    this.later(() => {
      if (this.openFails) {
        request.error = new Error('storage is off');
        request.onerror();
        return;
      }
      if (request.onupgradeneeded) request.onupgradeneeded();
      request.onsuccess();
    });
    request.result.createObjectStore = () => {};
    return request;
  }

  transaction(mode) {
    const transaction = {};
    transaction.objectStore = () => ({
      getAllKeys: () => this.request(Array.from(this.stored.keys())),
      getAll: () => this.request(Array.from(this.stored.values())),
      put: (bytes, name) => {
        this.later(() => {
          if (this.writesFail) {
            transaction.error = new Error('quota exceeded');
            transaction.onerror();
            transaction.onabort();
          } else {
            this.stored.set(name, bytes);
            transaction.oncomplete();
          }
        });
      },
    });
    assert.ok(mode === undefined || mode === 'readwrite');
    return transaction;
  }
}

function pageFiles(indexedDB, changes = []) {
  return new PageFiles(indexedDB, (name) => changes.push(name));
}

const bytes = (text) => new Uint8Array(Buffer.from(text, 'latin1'));
const settled = () => new Promise((resolve) => setImmediate(() => setImmediate(resolve)));

test('Kept files come back on the next visit; every write settles', async () => {
  const database = new FakeIndexedDb();
  const changes = [];
  const first = pageFiles(database, changes);
  await first.open();
  first.keep('KORVAN.INI', bytes('[KORVAN]\r\n'));
  first.keep('KORVSET.TXT', bytes('sheet'));
  assert.strictEqual(first.pending, 2);
  await settled();
  assert.strictEqual(first.pending, 0);
  assert.strictEqual(first.problem, '');
  assert.deepStrictEqual(changes, ['KORVAN.INI', 'KORVSET.TXT', 'KORVAN.INI', 'KORVSET.TXT']);

  const next = pageFiles(database);
  await next.open();
  assert.deepStrictEqual(next.names(), ['KORVAN.INI', 'KORVSET.TXT']);
  assert.deepStrictEqual(next.bytes('KORVAN.INI'), bytes('[KORVAN]\r\n'));
});

test('Without the browser\'s storage the files live as long as the page', async () => {
  const files = pageFiles(new FakeIndexedDb({ openFails: true }));
  await files.open();
  assert.match(files.problem, /keeps no files.*storage is off/);
  files.keep('KORVAN.INI', bytes('[KORVAN]\r\n'));
  assert.strictEqual(files.pending, 0);
  assert.deepStrictEqual(files.bytes('KORVAN.INI'), bytes('[KORVAN]\r\n'));
});

test('A write the storage refuses is told once, and the file stays in memory', async () => {
  const files = pageFiles(new FakeIndexedDb({ writesFail: true }));
  await files.open();
  files.keep('101GUIDE.LST', bytes('lines'));
  await settled();
  assert.strictEqual(files.pending, 0);  // the error and the abort settle it once
  assert.match(files.problem, /101GUIDE\.LST could not be kept.*quota exceeded/);
  assert.deepStrictEqual(files.bytes('101GUIDE.LST'), bytes('lines'));
});
