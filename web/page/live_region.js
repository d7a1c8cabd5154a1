// What KORVAN says, for screen readers and braille displays: a polite live
// region, hidden from the eye, holding the latest sentences one paragraph a
// line. Each announcement replaces the one before with new paragraphs, so
// that it is read even when its words repeat the last ones (the same answer
// entered twice).
(function (root) {
  'use strict';

  class LiveRegion {
    constructor(element) {
      this.element = element;
      this.lines = [];  // what it says now
    }

    say(lines) {
      const document = this.element.ownerDocument;
      this.element.replaceChildren(...lines.map((line) => {
        const paragraph = document.createElement('p');
        paragraph.textContent = line;
        return paragraph;
      }));
      this.lines = lines.slice();
    }
  }

  if (typeof module === 'object' && module.exports) {
    module.exports = { LiveRegion: LiveRegion };
  } else {
    root.KorvanLiveRegion = LiveRegion;
  }
})(this);
