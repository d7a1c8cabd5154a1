// A file chosen from the disk for a load or an import, read one at a time:
// another choice while the last one is under way would start a second run
// beside the next. A read that fails says so and lets the next choice in.
(function (root) {
  'use strict';

  class ChosenFiles {
    // onProblem(text) when a chosen file cannot be read.
    constructor(onProblem) {
      this.onProblem = onProblem;
      this.busy = false;
    }

    // The file's bytes, and the choice stays under way until done(); null
    // while another is under way, or when the file could not be read.
    async take(file) {
      if (this.busy) return null;
      this.busy = true;
      try {
        return new Uint8Array(await file.arrayBuffer());
      } catch (error) {
        this.busy = false;
        this.onProblem(`${file.name} could not be read: ${error.message}`);
        return null;
      }
    }

    // Claims the page for a change without a file (an undo, another face).
    claim() {
      if (this.busy) return false;
      this.busy = true;
      return true;
    }

    done() { this.busy = false; }
  }

  if (typeof module === 'object' && module.exports) {
    module.exports = { ChosenFiles: ChosenFiles };
  } else {
    root.KorvanChosenFiles = ChosenFiles;
  }
})(this);
