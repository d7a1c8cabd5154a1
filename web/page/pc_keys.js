// The browser's keyboard events as the PC keyboard's keys: a character (a
// Unicode code point, turned into code page 437 by the program) or character
// 0 with the scan code of an extended key. The page takes what KORVAN can
// answer — characters, Backspace, Enter, Esc, the cursor block and the keypad,
// F1, ALT+letters (ALT+I is Ins), CTRL+S and CTRL+P — and leaves every other key to the
// browser, so that reloading, finding, zooming and moving between tabs work
// as they always do.
(function (root) {
  'use strict';

  // Scan codes of the keys that arrive as extended keys, by physical key.
  const kExtendedByCode = {
    F1: 59,
    Home: 71, ArrowUp: 72, PageUp: 73, ArrowLeft: 75, ArrowRight: 77,
    End: 79, ArrowDown: 80, PageDown: 81, Insert: 82, Delete: 83,
  };

  // The keypad's keys with Num Lock off: the cursor block's extended keys.
  const kKeypadNavigation = {
    Numpad7: 71, Numpad8: 72, Numpad9: 73, Numpad4: 75, Numpad6: 77,
    Numpad1: 79, Numpad2: 80, Numpad3: 81, Numpad0: 82, NumpadDecimal: 83,
  };

  // ALT+letter is character 0 with the letter key's scan code.
  const kLetterScanCodes = {
    KeyQ: 16, KeyW: 17, KeyE: 18, KeyR: 19, KeyT: 20, KeyY: 21, KeyU: 22, KeyI: 23,
    KeyO: 24, KeyP: 25, KeyA: 30, KeyS: 31, KeyD: 32, KeyF: 33, KeyG: 34, KeyH: 35,
    KeyJ: 36, KeyK: 37, KeyL: 38, KeyZ: 44, KeyX: 45, KeyC: 46, KeyV: 47, KeyB: 48,
    KeyN: 49, KeyM: 50,
  };

  // Insert is the screen reader's own key (Orca's, NVDA's and JAWS' modifier),
  // which never reaches the page while one runs: ALT+I is Ins as well.
  const kAltSecondWays = { KeyI: 82 };

  // The control characters of the keys that type one.
  const kControlByCode = { Backspace: 8, Enter: 13, NumpadEnter: 13, Escape: 27 };
  const kControlLetters = { KeyP: 16, KeyS: 19 };

  function character(ch) { return { ch: ch, scan: 0 }; }
  function extended(scan) { return { ch: 0, scan: scan }; }

  // The single character that `key` types, as a code point; 0 when the key
  // names no character (Shift, F5, Dead, Unidentified...).
  function typedCodePoint(key) {
    if (typeof key !== 'string' || key.length === 0) return 0;
    const codePoint = key.codePointAt(0);
    const width = codePoint > 0xFFFF ? 2 : 1;
    return key.length === width && codePoint >= 32 && codePoint !== 127 ? codePoint : 0;
  }

  // The PC key for a keydown event ({code, key, altKey, ctrlKey, metaKey,
  // isComposing}), or null when the page leaves the event to the browser.
  function pcKeyFor(event) {
    if (event.isComposing || event.metaKey) return null;
    // Windows reports AltGr as Ctrl with Alt; what it types is a character.
    const altGr = event.ctrlKey && event.altKey;
    if (event.altKey && !altGr) {
      if (event.code in kAltSecondWays) return extended(kAltSecondWays[event.code]);
      return event.code in kLetterScanCodes ? extended(kLetterScanCodes[event.code]) : null;
    }
    if (event.ctrlKey && !altGr) {
      return event.code in kControlLetters ? character(kControlLetters[event.code]) : null;
    }
    if (event.code in kControlByCode) return character(kControlByCode[event.code]);
    if (event.code in kExtendedByCode) return extended(kExtendedByCode[event.code]);
    const typed = typedCodePoint(event.key);
    if (typed !== 0) return character(typed);
    if (event.code in kKeypadNavigation) return extended(kKeypadNavigation[event.code]);
    return null;
  }

  const api = { pcKeyFor: pcKeyFor };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.KorvanKeys = api;
  }
})(this);
