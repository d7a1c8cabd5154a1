// The live region holds what KORVAN said last as one paragraph, a new one
// each time, also for the same words, and nothing once told nothing.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { LiveRegion } = require('./live_region.js');
const { FakeDocument } = require('../../testing/fake_document.js');

const kAnswer = '146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14';

test('each announcement replaces the last as one paragraph in reading order', () => {
  const element = new FakeDocument().createElement('div');
  const region = new LiveRegion(element);
  region.say(['Error: Incorrect entry format', 'Press ESC to close this window.']);
  assert.deepStrictEqual(element.children.map((p) => [p.tagName, p.textContent]),
                         [['P', 'Error: Incorrect entry format Press ESC to close this window.']]);
  region.say([kAnswer]);
  const first = element.children[0];
  region.say([kAnswer]);
  assert.deepStrictEqual(element.children.map((p) => p.textContent), [kAnswer]);
  assert.notStrictEqual(element.children[0], first);
  assert.deepStrictEqual(region.lines, [kAnswer]);
  region.say([]);
  assert.deepStrictEqual(element.children, []);
});
