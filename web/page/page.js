// The page around KORVAN: starts a run of the program, hands it the keys
// and the clicks, shows its screen, sounds its speaker and keeps its files;
// offers the files as downloads, loads a KORVAN.INI from disk, imports and
// exports the channels as a CHIRP CSV list, and starts again after ALT+X.
// On a device without a keyboard the touch keys and the text input for the
// system's keyboard hand their keys over the same way as typed keys.
(function (root) {
  'use strict';

  const document = root.document;
  const canvas = document.getElementById('screen');
  const keysInput = document.getElementById('keys');
  const filesList = document.getElementById('files');
  const status = document.getElementById('status');
  const again = document.getElementById('again');
  const loadButton = document.getElementById('load');
  const loadInput = document.getElementById('load-file');
  const importButton = document.getElementById('import');
  const importInput = document.getElementById('import-file');
  const exportButton = document.getElementById('export');
  const report = document.getElementById('report');
  const reportHeading = document.getElementById('report-heading');
  const reportText = document.getElementById('report-text');
  const reportSave = document.getElementById('report-save');
  const reportClose = document.getElementById('report-close');
  const stage = document.getElementById('stage');
  const screenBox = document.getElementById('screen-box');
  const touchKeys = document.getElementById('touch-keys');
  const typeIn = document.getElementById('type-in');
  const touchToggle = document.getElementById('touch-toggle');
  const storageNote = document.getElementById('storage-note');

  const kSettingsFile = 'KORVAN.INI';
  const kCsvFile = 'KORVAN.CSV';
  // A chosen list that is not named *.csv could share a name with one of
  // KORVAN's own files; it is kept under this name instead.
  const kImportedFile = 'IMPORT.CSV';
  const kFreshMs = 4000;   // how long a file just written stands out in the list
  const kNoInput = -1;
  const kFirstClick = -2;  // a click is this less its cell's index, row by row
  const kColumns = 80;
  const kTouchKeysAsked = 'korvan-touch-keys';  // 'on' or 'off' once the user chose

  const screen = new root.KorvanScreenView(canvas, document.getElementById('cursor'));
  const softInput = new root.KorvanSoftInput.SoftInput(typeIn, deliverKey);
  const keyFocus = new root.KorvanKeyFocus(document, screenBox,
                                           document.getElementById('focus-note'),
                                           () => (touchKeys.hidden ? keysInput : typeIn));
  const speaker = new root.KorvanSpeaker();
  const files = new root.KorvanPageFiles(root.indexedDB, showFiles);
  // What KORVAN says beside its screen (web/page/live_region.js and beside).
  const spoken = new root.KorvanLiveRegion(document.getElementById('spoken'));
  const readAloud = new root.KorvanReadAloud(document.getElementById('read-aloud'),
      root.speechSynthesis, root.SpeechSynthesisUtterance, () => keyFocus.give(),
      root.KorvanOneText);
  const channelsTable = new root.KorvanTextTable(document.getElementById('channels'));
  const fresh = new Map();  // file name to the time it was last written
  let run = null;
  let runs = 0;
  let reportsShown = 0;
  // A load or an import is under way: the run before it is ending, or the
  // import runs. Another one now would start a second run beside the next.
  let switching = false;
  let fieldKind = 'none';  // what the field with the cursor takes

  // One run of the program, from its start to the credits, or of one of its
  // batch modes, which only reads and writes files and reports. The program
  // reaches the page through the `page` object of its module
  // (web/page_bridge.cc); a run that the page gave up on draws nowhere.
  class Run {
    // onEnd(run) once the program is over.
    constructor(onEnd) {
      this.inputs = [];  // keys and clicks, as the program reads them
      this.wakeWaiter = null;
      this.stopRequested = false;
      this.ended = false;
      this.status = 0;
      this.onEnd = onEnd;
      this.next = null;  // what the page does once this run ended, if not offer it again
    }

    // The program's side.
    setGlyphs(codePoints) { screen.setGlyphs(codePoints); }
    present(cells, cursor) { if (this === run) screen.present(cells, cursor); }
    showFieldKind(kind) {
      if (this !== run) return;
      fieldKind = kind;
      softInput.showFieldKind(kind);
    }
    say(lines) { if (this === run) { spoken.say(lines); readAloud.speak(lines); } }
    offerTable(table) { if (this === run) channelsTable.offer(table); }
    withdrawTable() { if (this === run) channelsTable.withdraw(); }
    waitForInput(timeoutMs, wakeUp) {
      if (this.inputs.length > 0 || this.stopRequested) {
        wakeUp(this.takeInput());
        return;
      }
      // A wait without a deadline (a negative one) ends only with a key or a
      // request to stop: no timer wakes the program while nothing happens.
      const timer = timeoutMs < 0 ? null : setTimeout(() => {
        this.wakeWaiter = null;
        wakeUp(kNoInput);
      }, timeoutMs);
      this.wakeWaiter = () => {
        clearTimeout(timer);
        this.wakeWaiter = null;
        wakeUp(this.takeInput());
      };
    }
    isStopRequested() { return this.stopRequested; }
    sampleRate() { return speaker.sampleRate(); }
    play(samples) { speaker.play(samples); }
    fileNames() { return files.names(); }
    fileBytes(name) { return files.bytes(name); }
    keep(name, bytes) { files.keep(name, bytes); }
    report(status, text) {
      this.status = status;
      showReport(status, text);
    }
    end() {
      this.ended = true;
      this.onEnd(this);
    }

    // The page's side. A key is its character (a code point) and scan code
    // in one number, a click its cell in one negative number.
    takeInput() {
      return this.inputs.length === 0 ? kNoInput : this.inputs.shift();
    }
    pushKey(key) { this.push(key.ch * 256 + key.scan); }
    pushClick(cell) { this.push(kFirstClick - ((cell.row - 1) * kColumns + (cell.col - 1))); }
    push(input) {
      this.inputs.push(input);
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

  function startModule(pageSide, args) {
    root.KorvanModule({
      page: pageSide,
      arguments: args,
      print: (text) => console.log(text),
      printErr: (text) => console.error(text),
      onAbort: (what) => { status.textContent = `KORVAN stopped: ${what}`; },
      instantiateWasm: root.KorvanProgram.instantiator((error) => {
        status.textContent = `KORVAN could not start: ${error}`;
      }),
    }).catch((error) => { status.textContent = `KORVAN could not start: ${error}`; });
  }

  function startRun() {
    switching = false;
    again.hidden = true;
    // Nothing the run before said stays: its credits are not this run's.
    spoken.say([]);
    readAloud.speak([]);
    run = new Run((ended) => {
      if (ended !== run) return;
      if (ended.next) {
        ended.next();
      } else {
        again.hidden = false;
        again.focus();
      }
    });
    runs++;
    keyFocus.give();
    startModule(run, commandLine());
  }

  // `next` once the program has ended: at once when it is not running, else
  // after it was asked to end the way it does when the system asks it to,
  // with the sheet written and the credits shown.
  function afterRun(next) {
    if (run && !run.ended) {
      run.next = next;
      run.stop();
    } else {
      next();
    }
  }

  // A batch mode of the program ("/IMPORT name", "/EXPORT") on the page's
  // files; then(run) after it reported.
  function runBatch(args, then) {
    startModule(new Run(then), args);
  }

  function showReport(exitStatus, text) {
    reportHeading.textContent = exitStatus === 0 ? 'KORVAN reports:' : 'KORVAN could not do it:';
    report.classList.toggle('failed', exitStatus !== 0);
    reportText.textContent = text;
    URL.revokeObjectURL(reportSave.href);
    reportSave.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    report.hidden = false;
    reportsShown++;
  }

  // Every key and click for KORVAN, from the keyboard, the touch keys or
  // the system's keyboard. A report left from before goes once KORVAN is
  // used again.
  function deliverKey(key) {
    speaker.unlock();
    if (!run || run.ended) return;
    report.hidden = true;
    run.pushKey(key);
  }

  function showTouchKeys(on) {
    touchKeys.hidden = !on;
    stage.classList.toggle('touch', on);
    document.body.classList.toggle('touch', on);
    touchToggle.setAttribute('aria-pressed', String(on));
    keyFocus.give();
  }

  function askedTouchKeys() {
    try {
      return root.localStorage.getItem(kTouchKeysAsked);
    } catch (error) {
      return null;  // no storage for this page: the device decides
    }
  }

  function offerDownload(name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([files.bytes(name)], { type: 'text/plain' }));
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href));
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
    if (switching) return;
    switching = true;
    const bytes = new Uint8Array(await file.arrayBuffer());
    files.keep(kSettingsFile, bytes);
    afterRun(startRun);
  }

  // A CHIRP CSV list from disk goes into the page's files and replaces the
  // channels as "korvan /IMPORT" does, once KORVAN has ended, so that the
  // running program's exit cannot write over what the import wrote; KORVAN
  // then starts anew on the imported channels.
  async function importList(file) {
    if (switching) return;
    switching = true;
    const bytes = new Uint8Array(await file.arrayBuffer());
    const name = /\.csv$/i.test(file.name) ? file.name : kImportedFile;
    files.keep(name, bytes);
    afterRun(() => runBatch(['/IMPORT', name], startRun));
  }

  // The export reads only the saved channels, so the running program goes
  // on meanwhile.
  function exportList() {
    runBatch(['/EXPORT'], (batch) => {
      if (batch.status === 0) offerDownload(kCsvFile);
    });
  }

  keysInput.addEventListener('keydown', (event) => {
    speaker.unlock();
    const key = root.KorvanKeys.pcKeyFor(event);
    if (!key) return;
    event.preventDefault();
    deliverKey(key);
  });
  // The field only carries the keys: what the browser typed into it past
  // them (a paste, a composed character) goes.
  keysInput.addEventListener('input', () => { keysInput.value = ''; });
  // The main button's press on a cell is a click, as a terminal reports it;
  // so is a tap.
  canvas.addEventListener('pointerdown', (event) => {
    speaker.unlock();
    event.preventDefault();
    keyFocus.give();
    if (event.button !== 0) return;
    const cell = root.KorvanScreenCells.cellAt(canvas.getBoundingClientRect(), event.clientX,
                                               event.clientY);
    if (cell && run && !run.ended) {
      report.hidden = true;
      run.pushClick(cell);
    }
  });
  root.KorvanTouchKeys.addTouchKeys(document, touchKeys, deliverKey);
  touchToggle.addEventListener('click', () => {
    const on = touchKeys.hidden;
    try {
      root.localStorage.setItem(kTouchKeysAsked, on ? 'on' : 'off');
    } catch (error) {
      // Not remembered: the device decides on the next visit.
    }
    showTouchKeys(on);
  });
  keyFocus.watchChooser(loadInput);
  keyFocus.watchChooser(importInput);
  again.addEventListener('click', () => {
    speaker.unlock();
    startRun();
  });
  loadButton.addEventListener('click', () => loadInput.click());
  importButton.addEventListener('click', () => importInput.click());
  importInput.addEventListener('change', () => {
    const file = importInput.files[0];
    importInput.value = '';
    if (file) importList(file);
  });
  exportButton.addEventListener('click', exportList);
  reportClose.addEventListener('click', () => { report.hidden = true; });
  loadInput.addEventListener('change', () => {
    const file = loadInput.files[0];
    loadInput.value = '';
    if (file) loadSettings(file);
  });

  // For tests: what the screen shows, and the page's state.
  root.korvan = {
    screen: () => screen.snapshot(),
    runs: () => runs,
    pendingWrites: () => files.pending,
    files: () => files.names(),
    sounds: () => speaker.played.slice(),
    // The last report and how many were shown before it.
    report: () => ({ number: reportsShown, text: reportText.textContent }),
    hasKeys: () => keyFocus.hasKeys(),
    fieldKind: () => fieldKind,
    undrawnCells: () => screen.undrawnCells(),
  };

  showTouchKeys(root.KorvanTouchKeys.wantsTouchKeys(root, askedTouchKeys()));
  root.KorvanInstalledPage.registerServiceWorker(root);
  files.open().then(() => {
    showFiles(null);
    startRun();
    return root.KorvanInstalledPage.askPersistentStorage(root.navigator);
  }).then((refusal) => { storageNote.textContent = refusal; });
})(this);
