// What keeps the page and its files: on a site (index.html names its
// manifest) the service worker that keeps the page for offline visits, and
// everywhere the browser's promise not to clear the files to make room.
(function (root) {
  'use strict';

  function registerServiceWorker(window) {
    const navigator = window.navigator;
    const isSite = window.document.querySelector('link[rel="manifest"]') &&
                   /^https?:$/.test(window.location.protocol);
    if (!isSite || !navigator.serviceWorker) return Promise.resolve(null);
    return navigator.serviceWorker.register('sw.js').catch(() => null);
  }

  // Resolves to what the page should say: '' when the browser keeps the
  // files for good, else why they may go.
  async function askPersistentStorage(navigator) {
    const storage = navigator.storage;
    if (!storage || !storage.persist) {
      return 'This browser may clear the saved channels when it needs room.';
    }
    try {
      if (await storage.persisted() || await storage.persist()) return '';
    } catch (error) {
      // Answered below, as a refusal.
    }
    return 'The browser refused to keep the saved channels for good: it may clear them when ' +
           'it needs room (Export CSV keeps a copy).';
  }

  root.KorvanInstalledPage = { registerServiceWorker: registerServiceWorker,
                               askPersistentStorage: askPersistentStorage };
})(this);
