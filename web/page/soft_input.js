// The text input that the system's own keyboard types into, for a device
// without a physical one: whatever the keyboard puts into it or takes out
// goes to KORVAN as the characters and Backspaces a PC keyboard would have
// typed, and the input is emptied again once a word is done. It brings up
// the decimal keypad while the field with the cursor takes a number, and
// the text keyboard otherwise (the tag field, the prompts).
(function (root) {
  'use strict';

  const kBackspace = { ch: 8, scan: 0 };

  // The PC keys that turn the text `before` into `after`: a Backspace for
  // each character after their common start, then the new characters.
  function keysForChange(before, after) {
    const was = Array.from(before);
    const now = Array.from(after);
    let same = 0;
    while (same < was.length && same < now.length && was[same] === now[same]) same++;
    const keys = [];
    for (let i = same; i < was.length; i++) keys.push(kBackspace);
    for (const ch of now.slice(same)) keys.push({ ch: ch.codePointAt(0), scan: 0 });
    return keys;
  }

  // A soft keyboard's Enter, Backspace and Esc come without a physical key
  // (`code` is empty), so pc_keys.js, which reads the place on the
  // keyboard, does not see them.
  const kSoftKeys = { Enter: 13, Backspace: 8, Escape: 27 };
  function softKeyFor(event) {
    if (event.code || !(event.key in kSoftKeys)) return null;
    return { ch: kSoftKeys[event.key], scan: 0 };
  }

  // The input mode for a field kind the program reports.
  function inputModeFor(kind) { return kind === 'number' ? 'decimal' : 'text'; }

  class SoftInput {
    // onKey({ch, scan}) for each PC key typed.
    constructor(input, onKey) {
      this.input = input;
      this.onKey = onKey;
      this.sent = '';  // what the input holds that KORVAN has been given
      input.addEventListener('keydown', (event) => {
        const key = root.KorvanKeys.pcKeyFor(event) || softKeyFor(event);
        if (!key) return;
        event.preventDefault();
        this.take();
        onKey(key);
      });
      input.addEventListener('input', (event) => {
        for (const key of keysForChange(this.sent, input.value)) onKey(key);
        this.sent = input.value;
        if (!event.isComposing) this.take();
      });
      input.addEventListener('compositionend', () => this.take());
    }

    // A word is done: the input starts empty again.
    take() {
      this.input.value = '';
      this.sent = '';
    }

    showFieldKind(kind) {
      const mode = inputModeFor(kind);
      if (this.input.inputMode === mode) return;
      this.take();
      this.input.inputMode = mode;
    }
  }

  const api = { SoftInput: SoftInput, keysForChange: keysForChange, softKeyFor: softKeyFor,
                inputModeFor: inputModeFor };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.KorvanSoftInput = api;
  }
})(this);
