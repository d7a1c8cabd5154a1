// Whether KORVAN has the keys, shown on the screen, and handing them back:
// after a file chooser closes (with a file or without), after any button or
// link, after a click anywhere but a form control. While the keys are
// elsewhere the screen has a dashed outline and a note, and a click on the
// screen gives them back.
(function (root) {
  'use strict';

  // Where a click leaves the keys: with the element clicked.
  const kKeepsFocus = 'input:not([type="file"]), textarea, select';

  class KeyFocus {
    // `box` holds the screen and `note`; keyTarget() is the element that
    // takes KORVAN's keys now (the screen, or the text input on a phone).
    constructor(document, box, note, keyTarget) {
      this.document = document;
      this.box = box;
      this.note = note;
      this.keyTarget = keyTarget;
      document.addEventListener('focusin', () => this.show());
      document.addEventListener('focusout', () => setTimeout(() => this.show()));
      // After the click's own handlers, which may open a chooser.
      document.addEventListener('click', (event) => {
        if (!event.target.closest || !event.target.closest(kKeepsFocus)) this.give();
      });
    }

    // A file chooser gives the keys back as it closes, whatever was chosen.
    watchChooser(input) {
      input.addEventListener('change', () => this.give());
      input.addEventListener('cancel', () => this.give());
    }

    give() {
      const target = this.keyTarget();
      if (this.document.activeElement !== target) target.focus({ preventScroll: true });
      this.show();
    }

    hasKeys() {
      const active = this.document.activeElement;
      return active === this.keyTarget() || this.box.contains(active);
    }

    show() {
      const has = this.hasKeys();
      this.box.classList.toggle('has-keys', has);
      this.box.classList.toggle('no-keys', !has);
      this.note.hidden = has;
    }
  }

  root.KorvanKeyFocus = KeyFocus;
})(this);
