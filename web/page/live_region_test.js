// The live region holds what KORVAN said last, one paragraph a line, and
// new paragraphs each time, also for the same words.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { LiveRegion } = require('./live_region.js');
const { FakeDocument } = require('../../testing/fake_document.js');

test('each announcement replaces the last, a paragraph a line', () => {
  const element = new FakeDocument().createElement('div');
  const region = new LiveRegion(element);
  region.say(['Error: Incorrect entry format', 'Press ESC to close this window.']);
  assert.deepStrictEqual(element.children.map((p) => [p.tagName, p.textContent]),
                         [['P', 'Error: Incorrect entry format'],
                          ['P', 'Press ESC to close this window.']]);
  const first = element.children[0];
  region.say(['146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14']);
  assert.strictEqual(element.children.length, 1);
  region.say(['146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14']);
  assert.strictEqual(element.children.length, 1);
  assert.notStrictEqual(element.children[0], first);
  assert.deepStrictEqual(region.lines,
                         ['146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14']);
});
