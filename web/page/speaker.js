// The PC speaker through Web Audio. The program hands over its square wave
// as samples at the device's own rate, so every note edge falls where the
// tune puts it; each sound queues behind the one still playing. Browsers
// let a page sound only after the user did something, so the first key or
// click unlocks the speaker, and until then sounds are dropped. The sound of
// that first key is queued while the audio starts up, and plays once it has.
(function (root) {
  'use strict';

  const kPlayedKept = 100;

  class Speaker {
    constructor() {
      this.context = null;
      this.queueEnd = 0;   // when the last queued sound ends, in the context's seconds
      this.played = [];    // {start, seconds, samples} of the latest sounds, for the test hook
    }

    unlock() {
      const AudioContextClass = root.AudioContext || root.webkitAudioContext;
      if (!AudioContextClass) return;
      if (!this.context) this.context = new AudioContextClass();
      if (this.context.state === 'suspended') this.context.resume();
    }

    // 0 until the speaker may sound.
    sampleRate() {
      return this.context && this.context.state !== 'closed' ? this.context.sampleRate : 0;
    }

    // Mono 16-bit samples at sampleRate().
    play(samples) {
      const context = this.context;
      if (!this.sampleRate() || samples.length === 0) return;
      const buffer = context.createBuffer(1, samples.length, context.sampleRate);
      const channel = buffer.getChannelData(0);
      for (let i = 0; i < samples.length; i++) channel[i] = samples[i] / 32768;
      const source = context.createBufferSource();
      source.buffer = buffer;
      source.connect(context.destination);
      const start = Math.max(context.currentTime, this.queueEnd);
      source.start(start);
      this.queueEnd = start + samples.length / context.sampleRate;
      this.played.push({ start: start, seconds: samples.length / context.sampleRate,
                         samples: samples.length });
      if (this.played.length > kPlayedKept) this.played.shift();
    }
  }

  root.KorvanSpeaker = Speaker;
})(this);
