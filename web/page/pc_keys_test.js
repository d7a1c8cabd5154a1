// The page's keyboard table: browser keyboard events in, PC keys out.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { pcKeyFor } = require('./pc_keys.js');

function press(code, key, modifiers = {}) {
  return pcKeyFor({ code, key, altKey: false, ctrlKey: false, metaKey: false, ...modifiers });
}

test('KORVAN\'s own keys arrive as the PC keyboard gives them', () => {
  const cases = [
    // [code, key, modifiers, ch, scan]
    ['F1', 'F1', {}, 0, 59],
    ['KeyR', 'r', { altKey: true }, 0, 19],
    ['KeyL', 'l', { altKey: true }, 0, 38],
    ['KeyX', 'x', { altKey: true }, 0, 45],
    ['KeyX', '≈', { altKey: true }, 0, 45],  // a Mac's Option types a sign; the key counts
    ['KeyS', 's', { ctrlKey: true }, 19, 0],
    ['KeyP', 'p', { ctrlKey: true }, 16, 0],
    ['KeyS', 'S', { ctrlKey: true, shiftKey: true }, 19, 0],
    ['Enter', 'Enter', {}, 13, 0],
    ['NumpadEnter', 'Enter', {}, 13, 0],
    ['Escape', 'Escape', {}, 27, 0],
    ['Backspace', 'Backspace', {}, 8, 0],
    ['Insert', 'Insert', {}, 0, 82],
    ['KeyI', 'i', { altKey: true }, 0, 82],  // Ins where a screen reader keeps Insert
    ['Delete', 'Delete', {}, 0, 83],
    ['Home', 'Home', {}, 0, 71],
    ['End', 'End', {}, 0, 79],
    ['ArrowLeft', 'ArrowLeft', {}, 0, 75],
    ['ArrowRight', 'ArrowRight', {}, 0, 77],
    ['ArrowUp', 'ArrowUp', {}, 0, 72],
    ['ArrowDown', 'ArrowDown', {}, 0, 80],
    ['PageUp', 'PageUp', {}, 0, 73],
    ['PageDown', 'PageDown', {}, 0, 81],
  ];
  for (const [code, key, modifiers, ch, scan] of cases) {
    assert.deepStrictEqual(press(code, key, modifiers), { ch, scan }, `${code} ${key}`);
  }
});

test('Typed characters follow the keyboard layout, the keypad its Num Lock', () => {
  const cases = [
    ['Digit1', '1', {}, 0x31],
    ['Period', '.', {}, 0x2E],
    ['Slash', '?', { shiftKey: true }, 0x3F],
    ['KeyQ', 'a', {}, 0x61],            // an AZERTY keyboard's A
    ['Digit2', 'é', {}, 0xE9],          // handed on as Unicode, for code page 437
    ['Space', ' ', {}, 0x20],
    ['Digit2', '@', { ctrlKey: true, altKey: true }, 0x40],  // AltGr on Windows
    ['Numpad7', '7', {}, 0x37],         // Num Lock on
    ['NumpadDecimal', '.', {}, 0x2E],
    ['NumpadAdd', '+', {}, 0x2B],
  ];
  for (const [code, key, modifiers, ch] of cases) {
    assert.deepStrictEqual(press(code, key, modifiers), { ch, scan: 0 }, `${code} ${key}`);
  }
  const numLockOff = [
    ['Numpad7', 'Home', 71], ['Numpad8', 'ArrowUp', 72], ['Numpad9', 'PageUp', 73],
    ['Numpad4', 'ArrowLeft', 75], ['Numpad6', 'ArrowRight', 77], ['Numpad1', 'End', 79],
    ['Numpad2', 'ArrowDown', 80], ['Numpad3', 'PageDown', 81], ['Numpad0', 'Insert', 82],
    ['NumpadDecimal', 'Delete', 83],
  ];
  for (const [code, key, scan] of numLockOff) {
    assert.deepStrictEqual(press(code, key), { ch: 0, scan }, `${code} ${key}`);
  }
});

test('Keys KORVAN cannot answer stay the browser\'s', () => {
  const cases = [
    ['F5', 'F5', {}],                        // reload
    ['F12', 'F12', {}],
    ['Tab', 'Tab', {}],                      // moving the focus
    ['KeyR', 'r', { ctrlKey: true }],        // reload
    ['KeyW', 'w', { ctrlKey: true }],
    ['KeyC', 'c', { ctrlKey: true }],
    ['KeyS', 's', { metaKey: true }],        // a Mac's save page
    ['Digit1', '1', { altKey: true }],
    ['ArrowLeft', 'ArrowLeft', { altKey: true }],  // back
    ['ShiftLeft', 'Shift', { shiftKey: true }],
    ['Numpad5', 'Clear', {}],
    ['KeyE', 'Dead', {}],                    // the first half of a composed letter
    ['KeyA', 'a', { isComposing: true }],
  ];
  for (const [code, key, modifiers] of cases) {
    assert.strictEqual(press(code, key, modifiers), null, `${code} ${key}`);
  }
});
