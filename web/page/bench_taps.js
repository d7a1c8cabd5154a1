// A tap: one finger (or the mouse's main button) down and up again without
// moving more than a few CSS px, and no other finger down meanwhile. A
// pinch, a scroll or a swipe is never a tap, so that no touch the user did
// not mean as one changes what they read.
(function (root) {
  'use strict';

  const kSlopPx = 8;

  class TapWatcher {
    // onTap(event of the press) once a press on `element` ends as a tap.
    constructor(element, onTap) {
      this.onTap = onTap;
      this.pressed = new Map();  // pointer id to its press
      this.spoilt = false;       // a second finger or a move since the first went down
      element.addEventListener('pointerdown', (event) => this.down(event));
      element.addEventListener('pointermove', (event) => this.move(event));
      element.addEventListener('pointerup', (event) => this.up(event));
      element.addEventListener('pointercancel', (event) => this.cancel(event));
    }

    down(event) {
      if (this.pressed.size === 0) this.spoilt = false;
      if (this.pressed.size > 0 || event.button !== 0 || event.isPrimary === false) {
        this.spoilt = true;
      }
      this.pressed.set(event.pointerId, event);
    }

    move(event) {
      const press = this.pressed.get(event.pointerId);
      if (!press) return;
      if (Math.hypot(event.clientX - press.clientX, event.clientY - press.clientY) > kSlopPx) {
        this.spoilt = true;
      }
    }

    up(event) {
      this.move(event);
      const press = this.pressed.get(event.pointerId);
      this.pressed.delete(event.pointerId);
      if (press && !this.spoilt && this.pressed.size === 0) this.onTap(press);
    }

    // The browser took the touch for a scroll or a zoom.
    cancel(event) {
      this.pressed.delete(event.pointerId);
      this.spoilt = true;
    }
  }

  if (typeof module === 'object' && module.exports) {
    module.exports = { TapWatcher: TapWatcher, kSlopPx: kSlopPx };
  } else {
    root.KorvanTapWatcher = TapWatcher;
  }
})(this);
