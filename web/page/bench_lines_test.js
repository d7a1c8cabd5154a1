// The bench view's lines to plain mode and its answers, in turn.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { LineConversation } = require('./bench_lines.js');

// Plain mode as the page sees it: it prints, then waits for a line.
function program(conversation, answers) {
  const heard = [];
  const waitForLine = () => conversation.readLine((length) => {
    if (length < 0) {
      conversation.print('credits\n');
      conversation.finished();
      return;
    }
    const line = conversation.lineText();
    heard.push([line, length]);
    conversation.print(`${answers[line]}\nEnter Frequency: `);
    setImmediate(waitForLine);
  });
  return { heard, start() { conversation.print('title\nEnter Frequency: '); waitForLine(); } };
}

test('each line gets what the program said until it waited again, in the order asked', async () => {
  const conversation = new LineConversation();
  const fake = program(conversation, { '146.52': 'answer one', 'r 1 2 3': 'answer two', 'c': 'Ü list' });
  const first = conversation.ask('146.52');
  const second = conversation.ask('r 1 2 3');
  fake.start();
  assert.deepStrictEqual(await first, { text: 'answer one\nEnter Frequency: ', ended: false });
  assert.deepStrictEqual(await second, { text: 'answer two\nEnter Frequency: ', ended: false });
  await conversation.ask('c');
  // The length handed over is in UTF-8 bytes, as the program reads it.
  assert.deepStrictEqual(fake.heard, [['146.52', 6], ['r 1 2 3', 7], ['c', 1]]);
});

test('ending the input lets the program leave; later lines get an ended answer', async () => {
  const conversation = new LineConversation();
  const fake = program(conversation, {});
  fake.start();
  const finished = new Promise((done) => {
    const finishedBefore = conversation.finished.bind(conversation);
    conversation.finished = () => { finishedBefore(); done(); };
  });
  conversation.end();
  await finished;
  assert.deepStrictEqual(await conversation.ask('146.52'), { text: '', ended: true });
  assert.deepStrictEqual(fake.heard, []);
});
