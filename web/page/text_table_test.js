// The viewer's channels as an HTML table while it is open, gone after.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { TextTable } = require('./text_table.js');
const { FakeDocument } = require('../../testing/fake_document.js');

const kChannels = {
  caption: 'Saved programming: 1 of 16 channels programmed',
  headings: ['Ch', 'Freq', 'Alpha Tag', 'Switch Sequence'],
  rows: [['1', '', '', ''],
         ['2', '146.5200', 'Café <b>', 'up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14']],
};

test('a table offered has its caption, headings and rows, each row named by its first cell', () => {
  const container = new FakeDocument().createElement('div');
  container.hidden = true;
  const table = new TextTable(container);
  table.offer(kChannels);
  assert.strictEqual(container.hidden, false);
  const [shown] = container.all('table');
  assert.strictEqual(shown.all('caption')[0].textContent, kChannels.caption);
  const headings = shown.all('thead')[0].all('th');
  assert.deepStrictEqual(headings.map((th) => th.textContent), kChannels.headings);
  assert.ok(headings.every((th) => th.getAttribute('scope') === 'col'));
  const rows = shown.all('tbody')[0].all('tr');
  assert.deepStrictEqual(rows.map((tr) => tr.children.map((cell) => cell.textContent)),
                         kChannels.rows);
  assert.deepStrictEqual(rows.map((tr) => [tr.children[0].tagName,
                                           tr.children[0].getAttribute('scope'),
                                           tr.children[1].tagName]),
                         [['TH', 'row', 'TD'], ['TH', 'row', 'TD']]);
});

test('a withdrawn table leaves nothing, and a new offer stands alone', () => {
  const container = new FakeDocument().createElement('div');
  const table = new TextTable(container);
  table.offer(kChannels);
  table.withdraw();
  assert.strictEqual(container.hidden, true);
  assert.deepStrictEqual(container.children, []);
  table.offer(kChannels);
  table.offer(kChannels);
  assert.strictEqual(container.all('table').length, 1);
});
