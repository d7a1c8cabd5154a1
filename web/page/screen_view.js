// KORVAN's 25 x 80 text screen on a canvas: the cells as the program last
// presented them, the 16 PC colours and blinking; the cursor in its shape is
// an element over the canvas, blinking by itself, so that a screen where
// nothing changes is never drawn again. Cells are whole device pixels in the
// 9 x 16 proportion of the PC's text font, as large as the window allows, so
// every line stays crisp; where that would make them smaller than
// kSmallestCellW, they are drawn that large and the canvas is scaled down
// smoothly to fit. In a narrow window the blank columns at either side are
// left out, as a small terminal window does, so that the cells of what the
// screen shows are as large as the width allows.
(function (root) {
  'use strict';

  const kRows = 25;
  const kColumns = 80;
  const kCellRatio = 16 / 9;  // height to width
  const kPalette = [
    '#000000', '#0000AA', '#00AA00', '#00AAAA', '#AA0000', '#AA00AA', '#AA5500', '#AAAAAA',
    '#555555', '#5555FF', '#55FF55', '#55FFFF', '#FF5555', '#FF55FF', '#FFFF55', '#FFFFFF',
  ];
  // The PC shows blinking characters for 16 frames of 70 Hz and hides them
  // for 16; the cursor blinks twice as fast.
  const kBlinkMs = 16 * 1000 / 70;
  const kCursorBlinkMs = kBlinkMs / 2;
  const kSmallestCellW = 8;  // device pixels: narrower glyphs are not legible
  const kNarrowCssPx = 600;   // a window narrower shows only the columns in use
  // As the desktop's own terminals do, the cursor stops blinking and stays
  // lit once the screen has not changed for a while, and blinks again at the
  // next change: a page left open on the bench beside the scanner, often on
  // a phone's battery, then costs nothing at all.
  const kSteadyCursorAfterMs = 10000;

  class ScreenView {
    // `cursorElement` lies over the canvas, in the same box.
    constructor(canvas, cursorElement) {
      this.canvas = canvas;
      this.cursorElement = cursorElement;
      cursorElement.style.animationDuration = `${2 * kCursorBlinkMs}ms`;
      this.context = canvas.getContext('2d', { alpha: false });
      this.cells = new Uint8Array(kRows * kColumns * 2);
      for (let i = 0; i < kRows * kColumns; i++) {
        this.cells[2 * i] = 32;  // blank, light grey on black
        this.cells[2 * i + 1] = 7;
      }
      this.cursor = { row: 1, col: 1, visible: false, start: 6, stop: 7 };
      this.glyphs = null;  // code page 437 byte to Unicode text, from the program
      this.dirty = new Set();
      this.cellW = 0;
      this.cellH = 0;
      this.cssScale = 1;
      this.used = { first: 1, last: kColumns };  // the columns that hold something
      this.firstShown = 1;                        // the column at the left edge
      this.blinkOn = true;
      this.blinkTimer = null;  // runs only while some cell blinks
      this.steadyTimer = null;
      this.frameRequested = false;
      this.frame = canvas.parentElement.parentElement;
      this.fit();
      new ResizeObserver(() => this.fit()).observe(this.frame);
    }

    setGlyphs(codePoints) {
      this.glyphs = Array.from(codePoints, (c) => String.fromCodePoint(c));
      this.markAll();
    }

    // The program's whole screen: two bytes a cell (character, attribute),
    // row by row, and the cursor.
    present(cells, cursor) {
      for (let i = 0; i < kRows * kColumns; i++) {
        if (this.cells[2 * i] !== cells[2 * i] || this.cells[2 * i + 1] !== cells[2 * i + 1]) {
          this.cells[2 * i] = cells[2 * i];
          this.cells[2 * i + 1] = cells[2 * i + 1];
          this.dirty.add(i);
        }
      }
      this.cursor = cursor;
      const used = root.KorvanScreenCells.usedColumns(this.cells);
      if (used.first !== this.used.first || used.last !== this.used.last) {
        this.used = used;
        this.fit();
      }
      this.placeCursor();
      this.blinkCursorAWhile();
      this.blinkWhileNeeded();
      this.requestFrame();
    }

    // Cells presented that the canvas does not show yet.
    undrawnCells() { return this.dirty.size; }

    blinkCursorAWhile() {
      const element = this.cursorElement;
      element.classList.remove('steady');
      clearTimeout(this.steadyTimer);
      this.steadyTimer = setTimeout(() => element.classList.add('steady'), kSteadyCursorAfterMs);
    }

    blinkWhileNeeded() {
      let blinking = false;
      for (let i = 0; i < kRows * kColumns && !blinking; i++) blinking = this.cells[2 * i + 1] >= 0x80;
      if (blinking && !this.blinkTimer) {
        this.blinkTimer = setInterval(() => {
          this.blinkOn = !this.blinkOn;
          this.markBlinking();
        }, kBlinkMs);
      } else if (!blinking && this.blinkTimer) {
        clearInterval(this.blinkTimer);
        this.blinkTimer = null;
        this.blinkOn = true;
      }
    }

    // The cursor element over its cell, in the cell's foreground colour,
    // covering the scan lines start to stop of the cell's eight; a start
    // below the stop wraps round, as on the PC, and covers the whole cell.
    placeCursor() {
      const { row, col, visible, start, stop } = this.cursor;
      const element = this.cursorElement;
      element.hidden = !visible;
      if (!visible) return;
      const scale = this.cssScale;
      const line = (n) => Math.round((this.cellH * n) / 8);
      const [from, to] = start <= stop ? [start, stop] : [0, 7];
      const attr = this.cells[2 * ((row - 1) * kColumns + col - 1) + 1];
      element.style.background = kPalette[attr & 15];
      element.style.left = `${(col - this.firstShown) * this.cellW * scale}px`;
      element.style.top = `${((row - 1) * this.cellH + line(from)) * scale}px`;
      element.style.width = `${this.cellW * scale}px`;
      element.style.height = `${(line(to + 1) - line(from)) * scale}px`;
    }

    // What the screen holds, for the page's test hook: rows of text, rows of
    // attribute bytes and the cursor.
    snapshot() {
      const rows = [];
      const attrs = [];
      for (let r = 0; r < kRows; r++) {
        let text = '';
        const rowAttrs = [];
        for (let c = 0; c < kColumns; c++) {
          const i = r * kColumns + c;
          text += this.glyphOf(this.cells[2 * i]);
          rowAttrs.push(this.cells[2 * i + 1]);
        }
        rows.push(text);
        attrs.push(rowAttrs);
      }
      return { rows: rows, attrs: attrs, cursor: Object.assign({}, this.cursor) };
    }

    glyphOf(code) { return this.glyphs ? this.glyphs[code] : String.fromCharCode(code); }

    fit() {
      const frame = this.frame.getBoundingClientRect();
      const ratio = window.devicePixelRatio || 1;
      const availableW = Math.floor(frame.width * ratio);
      const availableH = Math.floor(frame.height * ratio);
      const narrow = frame.width < kNarrowCssPx;
      this.firstShown = narrow ? this.used.first : 1;
      const columns = narrow ? this.used.last - this.used.first + 1 : kColumns;
      // The cell width that fits both ways, in device pixels.
      const fitting = Math.max(1, Math.min(availableW / columns,
                                           availableH / kRows / kCellRatio));
      const whole = Math.floor(fitting) >= kSmallestCellW;
      const w = whole ? Math.floor(fitting) : kSmallestCellW;
      const h = Math.round(w * kCellRatio);
      const shownW = whole ? w : fitting;
      this.cssScale = shownW / ratio / w;  // CSS pixels a canvas pixel
      this.canvas.classList.toggle('whole-pixels', whole);
      this.canvas.style.width = `${(shownW * kColumns) / ratio}px`;
      this.canvas.style.height = `${(shownW * kCellRatio * kRows) / ratio}px`;
      // The canvas holds all 80 columns; its box shows the ones in use.
      this.canvas.style.marginLeft = `${(-(this.firstShown - 1) * shownW) / ratio}px`;
      this.canvas.parentElement.style.width = `${(shownW * columns) / ratio}px`;
      if (w !== this.cellW || h !== this.cellH) {
        this.cellW = w;
        this.cellH = h;
        this.canvas.width = w * kColumns;
        this.canvas.height = h * kRows;
        this.font = this.fittingFont();
        this.markAll();
      }
      this.placeCursor();
    }

    // The largest monospace font whose characters fit the cell.
    fittingFont() {
      const context = this.context;
      for (let size = Math.floor(this.cellH * 0.8); size > 4; size--) {
        const font = `${size}px monospace`;
        context.font = font;
        if (context.measureText('W').width <= this.cellW) return font;
      }
      return '5px monospace';
    }

    markAll() {
      for (let i = 0; i < kRows * kColumns; i++) this.dirty.add(i);
      this.requestFrame();
    }

    markBlinking() {
      for (let i = 0; i < kRows * kColumns; i++) {
        if (this.cells[2 * i + 1] & 0x80) this.dirty.add(i);
      }
      this.requestFrame();
    }

    requestFrame() {
      if (this.frameRequested || this.dirty.size === 0) return;
      this.frameRequested = true;
      requestAnimationFrame(() => this.draw());
    }

    draw() {
      this.frameRequested = false;
      for (const i of this.dirty) this.drawCell(i);
      this.dirty.clear();
    }

    drawCell(i) {
      const context = this.context;
      const w = this.cellW;
      const h = this.cellH;
      const x = (i % kColumns) * w;
      const y = Math.floor(i / kColumns) * h;
      const code = this.cells[2 * i];
      const attr = this.cells[2 * i + 1];
      const fg = kPalette[attr & 15];
      const bg = kPalette[(attr >> 4) & 7];
      context.fillStyle = bg;
      context.fillRect(x, y, w, h);
      if (!(attr & 0x80) || this.blinkOn) this.drawGlyph(code, x, y, fg, bg);
    }

    drawGlyph(code, x, y, fg, bg) {
      const context = this.context;
      const shapes = root.KorvanShapes.shapesFor(code, this.cellW, this.cellH);
      if (shapes) {
        for (const shape of shapes) {
          context.globalAlpha = shape.kind === 'shade' ? shape.share : 1;
          context.fillStyle = shape.kind === 'bg' ? bg : fg;
          context.fillRect(x + shape.x, y + shape.y, shape.w, shape.h);
        }
        context.globalAlpha = 1;
        return;
      }
      const text = this.glyphOf(code);
      if (text === ' ') return;
      context.save();
      context.beginPath();
      context.rect(x, y, this.cellW, this.cellH);
      context.clip();
      context.fillStyle = fg;
      context.font = this.font;
      context.textAlign = 'center';
      context.textBaseline = 'middle';
      context.fillText(text, x + this.cellW / 2, y + this.cellH / 2);
      context.restore();
    }
  }

  root.KorvanScreenView = ScreenView;
})(this);
