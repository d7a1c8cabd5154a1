// The "Read aloud" switch: while it is on, what KORVAN says is also spoken
// by the browser's speech synthesis, for a user whose eyes are on the
// scanner. Off until switched on, and never on by itself, so that it does
// not talk over a screen reader; where the browser has no speech synthesis
// the switch stays off and cannot be turned on. A change is one utterance,
// its lines in order; a new one cuts off the rest of the one before, so
// that a run of switch flips ends with the last frequency instead of a
// queue of old ones.
(function (root) {
  'use strict';

  class ReadAloud {
    // toggle: the switch (a checkbox); speech, Utterance: the browser's
    // speechSynthesis and SpeechSynthesisUtterance, or none; onChange after
    // the user flipped the switch; oneText(lines), the text the live region
    // reads for a change.
    constructor(toggle, speech, Utterance, onChange, oneText) {
      this.toggle = toggle;
      this.oneText = oneText;
      this.speech = speech && Utterance ? speech : null;
      this.Utterance = Utterance;
      this.last = [];
      toggle.checked = false;
      if (!this.speech) {
        toggle.disabled = true;
        toggle.title = 'This browser cannot speak';
        return;
      }
      // Switched on, it speaks what KORVAN said last: where the user is now.
      toggle.addEventListener('change', () => {
        if (this.on()) {
          this.utter(this.last);
        } else {
          this.speech.cancel();
        }
        if (onChange) onChange();
      });
    }

    on() { return Boolean(this.speech) && this.toggle.checked; }

    speak(lines) {
      this.last = lines.slice();
      if (this.on()) this.utter(lines);
    }

    utter(lines) {
      this.speech.cancel();
      if (lines.length > 0) this.speech.speak(new this.Utterance(this.oneText(lines)));
    }
  }

  if (typeof module === 'object' && module.exports) {
    module.exports = { ReadAloud: ReadAloud };
  } else {
    root.KorvanReadAloud = ReadAloud;
  }
})(this);
