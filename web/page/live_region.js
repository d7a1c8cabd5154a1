// What KORVAN says, for screen readers and braille displays: a polite live
// region, hidden from the eye, holding the latest sentences as one
// paragraph. One message a change: a screen reader reorders the paragraphs
// of one change, and a box's lines are one text broken where the box is
// narrow. Each announcement replaces the one before with a new paragraph, so
// that it is read even when its words repeat the last ones (the same answer
// entered twice); nothing at all empties the region.
(function (root) {
  'use strict';

  // The lines of one change as the one text they are read as.
  function asOneText(lines) {
    return lines.join(' ');
  }

  class LiveRegion {
    constructor(element) {
      this.element = element;
      this.lines = [];  // what it says now
    }

    say(lines) {
      const document = this.element.ownerDocument;
      const paragraphs = [];
      if (lines.length > 0) {
        const paragraph = document.createElement('p');
        paragraph.textContent = asOneText(lines);
        paragraphs.push(paragraph);
      }
      this.element.replaceChildren(...paragraphs);
      this.lines = lines.slice();
    }
  }

  if (typeof module === 'object' && module.exports) {
    module.exports = { LiveRegion: LiveRegion, asOneText: asOneText };
  } else {
    root.KorvanLiveRegion = LiveRegion;
    root.KorvanOneText = asOneText;
  }
})(this);
