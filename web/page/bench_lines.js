// The conversation between the bench view and plain mode running in the
// page: the page asks with a line and gets back all that the program said
// until it waits for the next one. Lines wait their turn; the page ends the
// input when the run is to leave, as the end of a pipe does. What the
// program says before its first prompt (its title) answers no line.
(function (root) {
  'use strict';

  const kEnded = -1;

  class LineConversation {
    constructor() {
      this.said = '';
      this.waiting = [];     // { line, done } not yet handed over
      this.current = null;   // the one the program is answering
      this.wakeUp = null;    // set while the program waits for a line
      this.line = '';
      this.ending = false;
      this.ended = false;
    }

    // The page's side: resolves with what the program said in answer, and
    // whether it ended meanwhile.
    ask(line) {
      return new Promise((done) => {
        if (this.ended) {
          done({ text: '', ended: true });
          return;
        }
        this.waiting.push({ line: line, done: done });
        this.handOver();
      });
    }

    end() {
      this.ending = true;
      this.handOver();
    }

    // The program's side.
    print(text) { this.said += text; }
    readLine(wakeUp) {
      this.answered(false);
      this.wakeUp = wakeUp;
      this.handOver();
    }
    lineText() { return this.line; }
    // The run is over: what it said last goes to the line it answered.
    finished() {
      this.ended = true;
      this.answered(true);
      for (const item of this.waiting.splice(0)) item.done({ text: '', ended: true });
    }

    answered(ended) {
      const text = this.said;
      this.said = '';
      if (!this.current) return;
      const current = this.current;
      this.current = null;
      current.done({ text: text, ended: ended });
    }

    handOver() {
      if (!this.wakeUp) return;
      const wakeUp = this.wakeUp;
      if (this.ending) {
        this.wakeUp = null;
        wakeUp(kEnded);
        return;
      }
      if (this.waiting.length === 0) return;
      this.wakeUp = null;
      this.current = this.waiting.shift();
      this.line = this.current.line;
      wakeUp(new TextEncoder().encode(this.line).length);
    }
  }

  if (typeof module === 'object' && module.exports) {
    module.exports = { LineConversation: LineConversation };
  } else {
    root.KorvanLineConversation = LineConversation;
  }
})(this);
