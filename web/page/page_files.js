// The page's current directory: KORVAN's files by name, kept in the
// browser's IndexedDB so that they are there again on the next visit, and
// each offered as a download. Writing to the database happens behind the
// program's back; `pending` counts the writes not yet stored.
(function (root) {
  'use strict';

  const kDatabase = 'korvan';
  const kStore = 'files';

  function request(operation) {
    return new Promise((resolve, reject) => {
      operation.onsuccess = () => resolve(operation.result);
      operation.onerror = () => reject(operation.error);
    });
  }

  class PageFiles {
    // `indexedDB` is the browser's (window.indexedDB).
    constructor(indexedDB, onChange) {
      this.indexedDB = indexedDB;
      this.files = new Map();    // name to Uint8Array
      this.database = null;
      this.pending = 0;
      this.problem = '';         // why files are not kept, when they are not
      this.onChange = onChange;  // (name) after a file changed or a write settled
    }

    // Opens the database and reads every kept file; without a database the
    // directory lives as long as the page.
    async open() {
      try {
        const opening = this.indexedDB.open(kDatabase, 1);
        opening.onupgradeneeded = () => opening.result.createObjectStore(kStore);
        this.database = await request(opening);
        const store = this.database.transaction(kStore).objectStore(kStore);
        const [names, contents] = await Promise.all([request(store.getAllKeys()),
                                                     request(store.getAll())]);
        names.forEach((name, i) => this.files.set(name, new Uint8Array(contents[i])));
      } catch (error) {
        this.database = null;
        this.problem = `The browser keeps no files for this page (${error && error.message}).`;
      }
    }

    names() { return Array.from(this.files.keys()).sort(); }
    bytes(name) { return this.files.get(name); }

    // A file's whole new content.
    keep(name, bytes) {
      this.files.set(name, bytes);
      this.onChange(name);
      if (!this.database) return;
      this.pending++;
      // A failed write both errs and aborts; it settles once.
      let settled = false;
      const settle = (error) => {
        if (settled) return;
        settled = true;
        this.settle(name, error);
      };
      try {
        const transaction = this.database.transaction(kStore, 'readwrite');
        transaction.objectStore(kStore).put(bytes, name);
        transaction.oncomplete = () => settle(null);
        transaction.onerror = () => settle(transaction.error);
        transaction.onabort = () => settle(transaction.error);
      } catch (error) {
        settle(error);
      }
    }

    settle(name, error) {
      this.pending--;
      if (error) this.problem = `${name} could not be kept in the browser (${error.message}).`;
      this.onChange(name);
    }
  }

  if (typeof module === 'object' && module.exports) {
    module.exports = { PageFiles: PageFiles };
  } else {
    root.KorvanPageFiles = PageFiles;
  }
})(this);
