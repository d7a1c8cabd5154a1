// Keeps the phone's screen on while the bench view is shown, so that it does
// not sleep while the user sets a channel. The browser lets a lock go when
// the page is hidden; it is asked for again when the page shows.
(function (root) {
  'use strict';

  class ScreenWakeLock {
    // wakeLock: navigator.wakeLock, or none where the browser has none.
    constructor(wakeLock, document) {
      this.wakeLock = wakeLock || null;
      this.document = document;
      this.wanted = false;
      this.held = null;
      document.addEventListener('visibilitychange', () => this.ask());
    }

    want(on) {
      this.wanted = on;
      if (on) {
        this.ask();
      } else if (this.held) {
        const held = this.held;
        this.held = null;
        held.release().catch(() => {});
      }
    }

    ask() {
      if (!this.wakeLock || !this.wanted || this.held) return;
      if (this.document.visibilityState !== 'visible') return;
      this.wakeLock.request('screen').then((sentinel) => {
        if (!this.wanted) {
          sentinel.release().catch(() => {});
          return;
        }
        this.held = sentinel;
        sentinel.addEventListener('release', () => {
          if (this.held === sentinel) this.held = null;
        });
      }).catch(() => {
        // Refused (low battery, no permission): the screen sleeps as it would.
      });
    }
  }

  if (typeof module === 'object' && module.exports) {
    module.exports = { ScreenWakeLock: ScreenWakeLock };
  } else {
    root.KorvanScreenWakeLock = ScreenWakeLock;
  }
})(this);
