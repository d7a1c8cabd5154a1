// The page's address as the command line: a bad one starts KORVAN without it.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const { commandLineOf } = require('./page_address.js');

test('what follows "?" is the command line, and an unreadable one is said and left out', () => {
  const cases = [
    // [location.search, arguments, a problem said]
    ['', [], false],
    ['?', [], false],
    ['?/LOG', ['/LOG'], false],
    ['?/IMPORT+my%20list.csv', ['/IMPORT my list.csv'], false],
    ['?%', [], true],
    ['?/LOG%E0%A4%A', [], true],
  ];
  for (const [search, args, problem] of cases) {
    const line = commandLineOf(search);
    assert.deepStrictEqual(line.args, args, search);
    assert.strictEqual(line.problem !== '', problem, search);
  }
});
