// The bench view reads plain mode's own words: what the program asks next
// (by the prompt it ends with), its answer lines and its channel lines. The
// switch positions shown are those the program names; nothing here works a
// frequency out.
(function (root) {
  'use strict';

  const kFrequencyPrompt = 'Enter Frequency: ';
  const kChannelPrompt = 'Save to which channel [1-16]? ';
  const kSwitches = 15;

  // What the program said since the last line, split into its lines and
  // what it waits for: 'frequency' (the next entry or command), 'channel'
  // (the save dialog's channel question) or 'yes-no', with the question's
  // own line, once the input has been asked for; 'ended' when it ended
  // without asking.
  function readSaid(text, ended) {
    let body = text;
    let asks = 'ended';
    if (!ended && body.endsWith(kFrequencyPrompt)) {
      asks = 'frequency';
      body = body.slice(0, -kFrequencyPrompt.length);
    } else if (!ended && body.endsWith(kChannelPrompt)) {
      asks = 'channel';
      body = body.slice(0, -kChannelPrompt.length);
    } else if (!ended) {
      asks = 'yes-no';
    }
    const lines = body.split('\n').map((line) => line.replace(/\r$/, ''));
    while (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
    const said = { lines: lines, asks: asks };
    if (asks === 'channel') said.question = kChannelPrompt.trim();
    if (asks === 'yes-no') said.question = (lines.pop() || '').trim();
    return said;
  }

  function numbers(list) {
    return list === 'none' ? [] : list.trim().split(/\s+/).map(Number);
  }

  const kAnswer = /^(\d+\.\d+) MHz(?: \(actual (\d+\.\d+) MHz\))?: up ([\d ]+|none); down ([\d ]+|none)(?:; (.*))?$/;

  // An answer line ("146.5230 MHz (actual 146.5250 MHz): up 1 2 ...; down
  // 4 ..."), with the tag a channel line adds; null for any other line.
  function readAnswer(line) {
    const found = kAnswer.exec(line);
    if (!found) return null;
    const up = numbers(found[3]);
    const positions = [];
    for (let n = 1; n <= kSwitches; n++) positions.push(up.includes(n));
    return { mhz: found[1], actual: found[2] || null, up: up, positions: positions,
             tag: found[5] === undefined ? '' : found[5], line: line };
  }

  // "Channel 3: 146.5200 MHz: up ...; Fire" or "Channel 4: empty".
  function readChannel(line) {
    const found = /^Channel (\d+): (.*)$/.exec(line);
    if (!found) return null;
    const channel = Number(found[1]);
    if (found[2] === 'empty') return { channel: channel, answer: null };
    const answer = readAnswer(found[2]);
    return answer ? { channel: channel, answer: answer } : null;
  }

  // A box's words as paragraphs for a narrow screen: the program wraps its
  // boxes at their width, so a line that goes on in lower case belongs to
  // the one before; a table's rows and a new sentence keep their lines.
  function reflowed(lines) {
    const out = [];
    for (const line of lines) {
      if (out.length > 0 && /^[a-z]/.test(line)) {
        out[out.length - 1] += ' ' + line;
      } else {
        out.push(line);
      }
    }
    return out;
  }

  const words = { readSaid: readSaid, readAnswer: readAnswer, readChannel: readChannel,
                  reflowed: reflowed, kSwitches: kSwitches };
  if (typeof module === 'object' && module.exports) {
    module.exports = words;
  } else {
    root.KorvanBenchWords = words;
  }
})(this);
