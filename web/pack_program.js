// Writes KORVAN's WebAssembly as a script for the page: gzip, then base64,
// which the page unpacks with the browser's own DecompressionStream
// (web/page/packed_program.js). Run as:
//   node pack_program.js korvan_page.wasm korvan_wasm.js
'use strict';
const fs = require('node:fs');
const zlib = require('node:zlib');

const [wasmPath, outputPath] = process.argv.slice(2);
const packed = zlib.gzipSync(fs.readFileSync(wasmPath), { level: 9 }).toString('base64');
fs.writeFileSync(outputPath,
                 `// KORVAN's WebAssembly: gzip in base64, written by web/pack_program.js.\n` +
                 `this.KorvanPackedProgram = '${packed}';\n`);
