// The bench view reads what plain mode says: what it asks next, its answer
// lines and its channel lines.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { readSaid, readAnswer, readChannel, reflowed } = require('./bench_words.js');

test('the prompt at the end says what the program waits for', () => {
  const cases = [
    // [said, ended, lines, asks, question]
    ['146.5200 MHz: up 1; down 2\nEnter Frequency: ', false, ['146.5200 MHz: up 1; down 2'],
     'frequency', undefined],
    ['Save to which channel [1-16]? ', false, [], 'channel', 'Save to which channel [1-16]?'],
    ['Replace 146.5200 MHz? [Y/N] \n', false, [], 'yes-no', 'Replace 146.5200 MHz? [Y/N]'],
    ['Not saved.\r\nEnter Frequency: ', false, ['Not saved.'], 'frequency', undefined],
    ['KORVAN Switch Code Generator v1.01\n', true, ['KORVAN Switch Code Generator v1.01'],
     'ended', undefined],
  ];
  for (const [text, ended, lines, asks, question] of cases) {
    const said = readSaid(text, ended);
    assert.deepStrictEqual([said.lines, said.asks, said.question], [lines, asks, question], text);
  }
});

test('an answer line names the switches up, the actual frequency and a tag', () => {
  const up = (...numbers) => Array.from({ length: 15 }, (_, i) => numbers.includes(i + 1));
  const cases = [
    ['146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14',
     { mhz: '146.5200', actual: null, positions: up(1, 2, 3, 5, 6, 7, 9, 11, 15), tag: '' }],
    ['146.5230 MHz (actual 146.5250 MHz): up 1 2 3 5 6 7 9 12 13 15; down 4 8 10 11 14',
     { mhz: '146.5230', actual: '146.5250', positions: up(1, 2, 3, 5, 6, 7, 9, 12, 13, 15), tag: '' }],
    ['10.7450 MHz: up 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15; down none',
     { mhz: '10.7450', actual: null, positions: up(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15), tag: '' }],
    ['15.8600 MHz: up 1 2 3 14 15; down 4 5 6 7 8 9 10 11 12 13; Fire; and rescue',
     { mhz: '15.8600', actual: null, positions: up(1, 2, 3, 14, 15), tag: 'Fire; and rescue' }],
  ];
  for (const [line, expected] of cases) {
    const answer = readAnswer(line);
    assert.deepStrictEqual({ mhz: answer.mhz, actual: answer.actual, positions: answer.positions,
                             tag: answer.tag }, expected, line);
  }
  for (const line of ['Error: Incorrect entry format, or frequency out of range',
                      'Note that the only valid settings for switches 14', 'Not saved.']) {
    assert.strictEqual(readAnswer(line), null, line);
  }
});

test('a channel line is its number and an answer, or empty', () => {
  assert.deepStrictEqual(readChannel('Channel 4: empty'), { channel: 4, answer: null });
  const saved = readChannel('Channel 16: 146.5200 MHz: up 1 2 3 5 6 7 9 11 15; down 4 8 10 12 13 14; Calling');
  assert.deepStrictEqual([saved.channel, saved.answer.mhz, saved.answer.tag], [16, '146.5200', 'Calling']);
  assert.strictEqual(readChannel('Channel 3 empty'), null);
});

test('a box wrapped at its width reads as paragraphs, its table rows as rows', () => {
  const cases = [
    [['Note that the only valid settings for switches 14', 'and 15 are UP/UP [low band],',
      'band], and more.', 'Ranges are: PUBLISHED THEORETICAL', '30.0000 to 50.0000'],
     ['Note that the only valid settings for switches 14 and 15 are UP/UP [low band], band], ' +
      'and more.', 'Ranges are: PUBLISHED THEORETICAL', '30.0000 to 50.0000']],
    [['lower case first stays', 'Upper'], ['lower case first stays', 'Upper']],
    [[], []],
  ];
  for (const [lines, expected] of cases) assert.deepStrictEqual(reflowed(lines), expected);
});
