// A chosen file that cannot be read says so and lets the next choice in.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { ChosenFiles } = require('./chosen_file.js');

const readable = (name, text) => ({ name, arrayBuffer: async () => new TextEncoder().encode(text).buffer });
const unreadable = (name) => ({ name, arrayBuffer: async () => { throw new Error('NotReadableError'); } });

test('a failed read is said, and Load and Import work again after it', async () => {
  const problems = [];
  const chosen = new ChosenFiles((problem) => problems.push(problem));
  assert.strictEqual(await chosen.take(unreadable('list.csv')), null);
  assert.deepStrictEqual(problems, ['list.csv could not be read: NotReadableError']);
  const bytes = await chosen.take(readable('KORVAN.INI', '[KORVAN]'));
  assert.strictEqual(new TextDecoder().decode(bytes), '[KORVAN]');
});

test('one change at a time: another waits for the run that the last one starts', async () => {
  const chosen = new ChosenFiles(() => assert.fail('nothing failed'));
  assert.ok(await chosen.take(readable('a.csv', 'x')));
  assert.strictEqual(await chosen.take(readable('b.csv', 'y')), null);
  assert.strictEqual(chosen.claim(), false);
  chosen.done();
  assert.strictEqual(chosen.claim(), true);
  assert.strictEqual(await chosen.take(readable('b.csv', 'y')), null);
});
