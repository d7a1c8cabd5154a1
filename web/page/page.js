// The page around KORVAN: starts a run of the program, hands it the keys,
// shows its screen, sounds its speaker and keeps its files; offers the files
// as downloads, loads a KORVAN.INI from disk, and starts again after ALT+X.
(function (root) {
  'use strict';

  const document = root.document;
  const canvas = document.getElementById('screen');
  const filesList = document.getElementById('files');
  const status = document.getElementById('status');
  const again = document.getElementById('again');
  const loadButton = document.getElementById('load');
  const loadInput = document.getElementById('load-file');

  const kSettingsFile = 'KORVAN.INI';
  const kFreshMs = 4000;   // how long a file just written stands out in the list
  const kNoKey = -1;

  const screen = new root.KorvanScreenView(canvas);
  const speaker = new root.KorvanSpeaker();
  const files = new root.KorvanPageFiles(root.indexedDB, showFiles);
  const fresh = new Map();  // file name to the time it was last written
  let run = null;
  let runs = 0;

  // One run of the program, from its start to the credits. The program
  // reaches the page through the `page` object of its module
  // (web/page_bridge.cc); a run that the page gave up on draws nowhere.
  class Run {
    constructor() {
      this.keys = [];
      this.wakeWaiter = null;
      this.stopRequested = false;
      this.ended = false;
      this.startAgainAtOnce = false;
    }

    // The program's side.
    setGlyphs(codePoints) { screen.setGlyphs(codePoints); }
    present(cells, cursor) { if (this === run) screen.present(cells, cursor); }
    waitForKey(timeoutMs, wakeUp) {
      if (this.keys.length > 0 || this.stopRequested) {
        wakeUp(this.takeKey());
        return;
      }
      // A wait without a deadline (a negative one) ends only with a key or a
      // request to stop: no timer wakes the program while nothing happens.
      const timer = timeoutMs < 0 ? null : setTimeout(() => {
        this.wakeWaiter = null;
        wakeUp(kNoKey);
      }, timeoutMs);
      this.wakeWaiter = () => {
        clearTimeout(timer);
        this.wakeWaiter = null;
        wakeUp(this.takeKey());
      };
    }
    isStopRequested() { return this.stopRequested; }
    sampleRate() { return speaker.sampleRate(); }
    play(samples) { speaker.play(samples); }
    fileNames() { return files.names(); }
    fileBytes(name) { return files.bytes(name); }
    keep(name, bytes) { files.keep(name, bytes); }
    end() {
      this.ended = true;
      if (this !== run) return;
      if (this.startAgainAtOnce) {
        startRun();
      } else {
        again.hidden = false;
        again.focus();
      }
    }

    // The page's side. A key is its character (a code point) and scan code
    // in one number.
    takeKey() {
      if (this.keys.length === 0) return kNoKey;
      const key = this.keys.shift();
      return key.ch * 256 + key.scan;
    }
    pushKey(key) {
      this.keys.push(key);
      if (this.wakeWaiter) this.wakeWaiter();
    }
    // The program ends the way it does when the system asks it to: the
    // sheet is written and the credits shown.
    stop() {
      this.stopRequested = true;
      if (this.wakeWaiter) this.wakeWaiter();
    }
  }

  function commandLine() {
    const query = root.location.search.slice(1);
    return query ? [decodeURIComponent(query.replace(/\+/g, ' '))] : [];
  }

  function startRun() {
    again.hidden = true;
    run = new Run();
    runs++;
    canvas.focus();
    root.KorvanModule({
      page: run,
      arguments: commandLine(),
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      onAbort: (what) => { status.textContent = `KORVAN stopped: ${what}`; },
    }).catch((error) => { status.textContent = `KORVAN could not start: ${error}`; });
  }

  function showFiles(changed) {
    if (changed && files.bytes(changed)) fresh.set(changed, Date.now());
    for (const link of filesList.querySelectorAll('a')) URL.revokeObjectURL(link.href);
    filesList.textContent = '';
    for (const name of files.names()) {
      const link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([files.bytes(name)], { type: 'text/plain' }));
      link.download = name;
      link.textContent = name;
      if (Date.now() - (fresh.get(name) || 0) < kFreshMs) link.className = 'fresh';
      filesList.appendChild(link);
    }
    status.textContent = files.problem || (files.pending > 0 ? 'Keeping files…' : '');
    if (changed) setTimeout(() => showFiles(null), kFreshMs);
  }

  // A KORVAN.INI from disk replaces the kept one, and KORVAN starts anew
  // to read it.
  async function loadSettings(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    files.keep(kSettingsFile, bytes);
    if (run && !run.ended) {
      run.startAgainAtOnce = true;
      run.stop();
    } else {
      startRun();
    }
  }

  canvas.addEventListener('keydown', (event) => {
    speaker.unlock();
    const key = root.KorvanKeys.pcKeyFor(event);
    if (!key) return;
    event.preventDefault();
    if (run && !run.ended) run.pushKey(key);
  });
  canvas.addEventListener('pointerdown', () => {
    speaker.unlock();
    canvas.focus();
  });
  again.addEventListener('click', () => {
    speaker.unlock();
    startRun();
  });
  // A download leaves the keys with KORVAN.
  filesList.addEventListener('click', () => setTimeout(() => canvas.focus()));
  loadButton.addEventListener('click', () => loadInput.click());
  loadInput.addEventListener('change', () => {
    const file = loadInput.files[0];
    loadInput.value = '';
    canvas.focus();
    if (file) loadSettings(file);
  });

  // For tests: what the screen shows, and the page's state.
  root.korvan = {
    screen: () => screen.snapshot(),
    runs: () => runs,
    pendingWrites: () => files.pending,
    files: () => files.names(),
    sounds: () => speaker.played.slice(),
  };

  files.open().then(() => {
    showFiles(null);
    startRun();
  });
})(this);
