// The row of keys under the screen for a device without a keyboard: the PC
// keys KORVAN acts on, each labelled with what it does and the PC key, and
// each handed to the program as that key, exactly as if it had been typed.
// Characters come from the system's own keyboard (soft_input.js).
(function (root) {
  'use strict';

  // label: what the key does in KORVAN; name: the PC key; ch and scan as
  // pc_keys.js hands keys over.
  const kKeys = [
    { label: 'Esc', name: 'Esc', ch: 27, scan: 0 },
    { label: 'Help', name: 'F1', ch: 0, scan: 59 },
    { label: 'Reverse', name: 'ALT+R', ch: 0, scan: 19 },
    { label: 'Save', name: 'CTRL+S', ch: 19, scan: 0 },
    { label: 'Channels', name: 'CTRL+P', ch: 16, scan: 0 },
    { label: 'Log', name: 'ALT+L', ch: 0, scan: 38 },
    { label: 'Exit', name: 'ALT+X', ch: 0, scan: 45 },
    { label: 'Insert', name: 'Ins', ch: 0, scan: 82 },
    { label: '⌫', name: 'Backspace', ch: 8, scan: 0 },
    { label: '←', name: 'Left', ch: 0, scan: 75 },
    { label: '→', name: 'Right', ch: 0, scan: 77 },
    { label: '↑', name: 'Up', ch: 0, scan: 72 },
    { label: '↓', name: 'Down', ch: 0, scan: 80 },
    { label: 'Space', name: 'Space', ch: 32, scan: 0 },
    { label: 'Enter', name: 'Enter', ch: 13, scan: 0 },
  ];

  // Puts a button for each key into `container`; onKey({ch, scan}) when one
  // is pressed. The press leaves the focus where it was, so that the
  // system's keyboard stays up.
  function addTouchKeys(document, container, onKey) {
    for (const key of kKeys) {
      const button = document.createElement('button');
      button.type = 'button';
      button.dataset.key = key.name;
      button.setAttribute('aria-label', `${key.label} (${key.name})`);
      const label = document.createElement('b');
      label.textContent = key.label;
      const name = document.createElement('small');
      name.textContent = key.name;
      button.append(label, name);
      button.addEventListener('pointerdown', (event) => event.preventDefault());
      button.addEventListener('click', () => onKey({ ch: key.ch, scan: key.scan }));
      container.appendChild(button);
    }
  }

  // Touch keys show where the main pointer is a finger, or when the user
  // asked for them last time.
  function wantsTouchKeys(window, asked) {
    if (asked === 'on') return true;
    if (asked === 'off') return false;
    return Boolean(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
  }

  const api = { keys: kKeys, addTouchKeys: addTouchKeys, wantsTouchKeys: wantsTouchKeys };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.KorvanTouchKeys = api;
  }
})(this);
