// The site's icon, drawn as the panel draws the scanner's switches: sixteen
// slide switches in two banks of eight, set for 146.52 MHz (1, 2, 3, 5, 6,
// 7, 9, 11 and 15 up), light grey on the PC's blue, as a PNG of any size.
'use strict';
const zlib = require('node:zlib');

const kUp = new Set([1, 2, 3, 5, 6, 7, 9, 11, 15]);
const kBlue = [0x00, 0x00, 0xAA];
const kSlot = [0x00, 0x00, 0x00];
const kKnob = [0xAA, 0xAA, 0xAA];

// The colour at x, y of a square `size` wide.
function colorAt(size, x, y) {
  // Eight switches a bank, each 1.6 units wide every 2.4 units from half a
  // unit in, on a square 20 units wide.
  const unit = size / 20;
  const bank = y < size / 2 ? 0 : 1;
  const top = (bank === 0 ? 1.5 : 11) * unit;
  const height = 7.5 * unit;
  if (y < top || y >= top + height) return kBlue;
  const across = x / unit - 0.5;
  const place = Math.floor(across / 2.4);
  if (place < 0 || place > 7 || across - place * 2.4 > 1.6) return kBlue;
  const number = bank * 8 + place + 1;
  const down = (y - top) / height;
  const knobTop = kUp.has(number) ? 0.08 : 0.52;
  if (down >= knobTop && down < knobTop + 0.4) return kKnob;
  return kSlot;
}

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = (crc >>> 1) ^ (0xEDB88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function panelIcon(size) {
  const rows = [];
  for (let y = 0; y < size; y++) {
    const row = Buffer.alloc(1 + size * 3);  // filter byte 0, then RGB
    for (let x = 0; x < size; x++) Buffer.from(colorAt(size, x, y)).copy(row, 1 + x * 3);
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB, deflate, no filter choice, no interlace
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A]),
                        chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(Buffer.concat(rows))),
                        chunk('IEND', Buffer.alloc(0))]);
}

module.exports = { panelIcon: panelIcon };
