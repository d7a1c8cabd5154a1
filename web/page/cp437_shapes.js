// The box-drawing and block characters of code page 437 drawn as shapes on
// whole device pixels, so that lines meet across cells and blocks tile
// without seams, whatever font the browser has. Every other character is
// left to the font.
(function (root) {
  'use strict';

  // The arms of each box-drawing character, up, right, down, left:
  // 0 none, 1 a single line, 2 a double line.
  const kBoxArms = {
    0xB3: [1, 0, 1, 0], 0xB4: [1, 0, 1, 1], 0xB5: [1, 0, 1, 2], 0xB6: [2, 0, 2, 1],
    0xB7: [0, 0, 2, 1], 0xB8: [0, 0, 1, 2], 0xB9: [2, 0, 2, 2], 0xBA: [2, 0, 2, 0],
    0xBB: [0, 0, 2, 2], 0xBC: [2, 0, 0, 2], 0xBD: [2, 0, 0, 1], 0xBE: [1, 0, 0, 2],
    0xBF: [0, 0, 1, 1], 0xC0: [1, 1, 0, 0], 0xC1: [1, 1, 0, 1], 0xC2: [0, 1, 1, 1],
    0xC3: [1, 1, 1, 0], 0xC4: [0, 1, 0, 1], 0xC5: [1, 1, 1, 1], 0xC6: [1, 2, 1, 0],
    0xC7: [2, 1, 2, 0], 0xC8: [2, 2, 0, 0], 0xC9: [0, 2, 2, 0], 0xCA: [2, 2, 0, 2],
    0xCB: [0, 2, 2, 2], 0xCC: [2, 2, 2, 0], 0xCD: [0, 2, 0, 2], 0xCE: [2, 2, 2, 2],
    0xCF: [1, 2, 0, 2], 0xD0: [2, 1, 0, 1], 0xD1: [0, 2, 1, 2], 0xD2: [0, 1, 2, 1],
    0xD3: [2, 1, 0, 0], 0xD4: [1, 2, 0, 0], 0xD5: [0, 2, 1, 0], 0xD6: [0, 1, 2, 0],
    0xD7: [2, 1, 2, 1], 0xD8: [1, 2, 1, 2], 0xD9: [1, 0, 0, 1], 0xDA: [0, 1, 1, 0],
  };
  const kShades = { 0xB0: 0.25, 0xB1: 0.5, 0xB2: 0.75 };

  // Where lines run across one axis of a cell `size` pixels long: a single
  // line in the middle; a double line is two such lines, one on each side of
  // a gap where the single line would be, the band covering all three.
  function lanes(size, thickness) {
    const single = Math.floor((size - thickness) / 2);
    return {
      single: [single, single + thickness],
      band: [single - thickness, single + 2 * thickness],
      gap: [single, single + thickness],
    };
  }

  function rectangles(kind, xs, ys) {
    return { kind: kind, x: xs[0], y: ys[0], w: xs[1] - xs[0], h: ys[1] - ys[0] };
  }

  // Shapes of a box-drawing character: 'fg' rectangles, then 'bg' rectangles
  // that open the gaps of double lines.
  function boxShapes(arms, w, h) {
    const thickness = Math.max(1, Math.round(Math.min(w, h) / 8));
    const columns = lanes(w, thickness);  // where vertical lines run
    const rows = lanes(h, thickness);     // where horizontal lines run
    const [up, right, down, left] = arms;
    const lines = [];
    const gaps = [];
    // Each arm: its weight, the one opposite, the two across, its direction.
    const all = [
      { weight: right, opposite: left, across: [up, down], outward: 1, horizontal: true },
      { weight: left, opposite: right, across: [up, down], outward: -1, horizontal: true },
      { weight: down, opposite: up, across: [left, right], outward: 1, horizontal: false },
      { weight: up, opposite: down, across: [left, right], outward: -1, horizontal: false },
    ];
    for (const arm of all) {
      if (arm.weight === 0) continue;
      const along = arm.horizontal ? w : h;
      const cross = arm.horizontal ? columns : rows;  // lanes of the lines across the arm
      const own = arm.horizontal ? rows : columns;    // lanes of the arm itself
      const widest = Math.max(arm.across[0], arm.across[1]);
      const through = arm.across[0] === 2 && arm.across[1] === 2;
      let lineAt;
      let gapAt;
      if (arm.weight === 1) {
        // A single line meets a double one that passes across it at its near
        // line, caps one that ends here, and crosses single lines.
        if (through) lineAt = arm.outward > 0 ? cross.gap[1] : cross.gap[0];
        else if (widest === 2) lineAt = arm.outward > 0 ? cross.band[0] : cross.band[1];
        else lineAt = arm.outward > 0 ? cross.single[0] : cross.single[1];
      } else if (arm.opposite === 2 || widest !== 1) {
        // A double line that goes on, or meets another double line: the
        // bands join and so do their gaps.
        lineAt = arm.outward > 0 ? cross.band[0] : cross.band[1];
        gapAt = arm.outward > 0 ? cross.gap[0] : cross.gap[1];
      } else {
        // A double line that ends at a single one starts from it.
        lineAt = arm.outward > 0 ? cross.single[0] : cross.single[1];
        gapAt = arm.outward > 0 ? cross.single[1] : cross.single[0];
      }
      const lineSpan = arm.outward > 0 ? [lineAt, along] : [0, lineAt];
      const lineLane = arm.weight === 1 ? own.single : own.band;
      lines.push(arm.horizontal ? rectangles('fg', lineSpan, lineLane)
                                : rectangles('fg', lineLane, lineSpan));
      if (arm.weight === 2) {
        const gapSpan = arm.outward > 0 ? [gapAt, along] : [0, gapAt];
        gaps.push(arm.horizontal ? rectangles('bg', gapSpan, own.gap)
                                 : rectangles('bg', own.gap, gapSpan));
      }
    }
    return lines.concat(gaps);
  }

  function blockShapes(code, w, h) {
    const halfW = Math.floor(w / 2);
    const halfH = Math.floor(h / 2);
    switch (code) {
      case 0xDB: return [rectangles('fg', [0, w], [0, h])];            // full block
      case 0xDC: return [rectangles('fg', [0, w], [halfH, h])];        // lower half
      case 0xDD: return [rectangles('fg', [0, halfW], [0, h])];        // left half
      case 0xDE: return [rectangles('fg', [halfW, w], [0, h])];        // right half
      case 0xDF: return [rectangles('fg', [0, w], [0, halfH])];        // upper half
      case 0xFE:                                                       // small square
        return [rectangles('fg', [Math.round(w / 8), Math.round(w * 6 / 8)],
                           [Math.round(h * 4 / 16), Math.round(h * 11 / 16)])];
      default: return null;
    }
  }

  // The shapes that draw `code` in a cell of w x h device pixels, or null
  // when the font draws it. A shade is one 'shade' shape with its share of
  // the foreground colour.
  function shapesFor(code, w, h) {
    if (code in kBoxArms) return boxShapes(kBoxArms[code], w, h);
    if (code in kShades) {
      return [Object.assign(rectangles('shade', [0, w], [0, h]), { share: kShades[code] })];
    }
    return blockShapes(code, w, h);
  }

  const api = { shapesFor: shapesFor };
  if (typeof module === 'object' && module.exports) {
    module.exports = api;
  } else {
    root.KorvanShapes = api;
  }
})(this);
