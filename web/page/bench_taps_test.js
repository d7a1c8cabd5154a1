// Only a tap counts: a pinch, a scroll or a swipe is never one.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { TapWatcher } = require('./bench_taps.js');

function element() {
  const listeners = {};
  return {
    addEventListener: (type, listener) => { listeners[type] = listener; },
    fire: (type, event) => listeners[type]({ button: 0, isPrimary: true, ...event }),
  };
}

const down = (id, x, y, more = {}) => ['pointerdown', { pointerId: id, clientX: x, clientY: y, ...more }];
const move = (id, x, y) => ['pointermove', { pointerId: id, clientX: x, clientY: y }];
const up = (id, x, y) => ['pointerup', { pointerId: id, clientX: x, clientY: y }];
const cancel = (id) => ['pointercancel', { pointerId: id, clientX: 0, clientY: 0 }];

test('a finger that did not move, alone, is a tap; nothing else is', () => {
  const cases = [
    ['a tap', [down(1, 100, 100), up(1, 100, 100)], [[100, 100]]],
    ['a tap that wobbled a little', [down(1, 100, 100), move(1, 104, 103), up(1, 105, 104)], [[100, 100]]],
    ['a swipe', [down(1, 100, 100), move(1, 130, 100), up(1, 130, 100)], []],
    ['a swipe that came back', [down(1, 100, 100), move(1, 100, 160), move(1, 100, 101), up(1, 100, 100)], []],
    ['a pinch', [down(1, 100, 100), down(2, 160, 100, { isPrimary: false }), move(1, 90, 100),
                 move(2, 170, 100), up(1, 90, 100), up(2, 170, 100)], []],
    ['a pinch without a move, fingers lifted in turn',
     [down(1, 100, 100), down(2, 160, 100, { isPrimary: false }), up(2, 160, 100), up(1, 100, 100)], []],
    ['a scroll the browser took', [down(1, 100, 100), cancel(1)], []],
    ['the right button', [down(1, 100, 100, { button: 2 }), up(1, 100, 100)], []],
    ['two taps', [down(1, 10, 10), up(1, 10, 10), down(2, 50, 50), up(2, 50, 50)], [[10, 10], [50, 50]]],
    ['a tap after a pinch', [down(1, 0, 0), down(2, 9, 9, { isPrimary: false }), up(1, 0, 0),
                             up(2, 9, 9), down(3, 40, 40), up(3, 40, 40)], [[40, 40]]],
  ];
  for (const [name, events, taps] of cases) {
    const target = element();
    const tapped = [];
    new TapWatcher(target, (press) => tapped.push([press.clientX, press.clientY]));
    for (const [type, event] of events) target.fire(type, event);
    assert.deepStrictEqual(tapped, taps, name);
  }
});
