// The page around KORVAN: starts a run of the program, hands it the keys
// and the clicks, shows its screen, sounds its speaker and keeps its files;
// offers the files as downloads, loads a KORVAN.INI from disk, imports and
// exports the channels as a CHIRP CSV list, and starts again after ALT+X.
// On a device without a keyboard the touch keys and the text input for the
// system's keyboard hand their keys over the same way as typed keys. The
// bench view (bench_view.js) is the other face of the same program: plain
// mode, its lines crossing the page, on the same files.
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
  const benchButton = document.getElementById('bench-view');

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
  const kReadAloudAsked = 'korvan-read-aloud';  // 'on' or 'off' once the user chose
  const kBackupFile = 'KORVAN.BAK';
  const kSheetFile = 'KORVSET.HTML';

  const screen = new root.KorvanScreenView(canvas, document.getElementById('cursor'));
  const softInput = new root.KorvanSoftInput.SoftInput(typeIn, deliverKey);
  const keyFocus = new root.KorvanKeyFocus(document, screenBox,
                                           document.getElementById('focus-note'),
                                           () => (touchKeys.hidden ? keysInput : typeIn));
  const speaker = new root.KorvanSpeaker();
  const files = new root.KorvanPageFiles(root.indexedDB, showFiles);
  // What KORVAN says beside its screen (web/page/live_region.js and beside).
  const spoken = new root.KorvanLiveRegion(document.getElementById('spoken'));
  const readAloudSwitch = document.getElementById('read-aloud');
  const readAloud = new root.KorvanReadAloud(readAloudSwitch,
      root.speechSynthesis, root.SpeechSynthesisUtterance, () => {
        remember(kReadAloudAsked, readAloudSwitch.checked ? 'on' : 'off');
        keyFocus.give();
      }, root.KorvanOneText);
  const channelsTable = new root.KorvanTextTable(document.getElementById('channels'));
  const fresh = new Map();  // file name to the time it was last written
  let run = null;
  let runs = 0;
  let reportsShown = 0;
  // A load, an import, an undo or a change of face is under way: the run
  // before it is ending, or the import runs.
  const switching = new root.KorvanChosenFiles((problem) => sayProblem(problem));
  let pageProblem = '';  // what went wrong in the page itself, under the bar
  let fieldKind = 'none';  // what the field with the cursor takes
  const address = root.KorvanPageAddress.commandLineOf(root.location.search);
  let face = root.KorvanBenchFace.chosenFace(root);
  const wakeLock = new root.KorvanScreenWakeLock(root.navigator.wakeLock, document);
  const bench = new root.KorvanBenchView(document.getElementById('bench'), {
    say: (lines) => { spoken.say(lines); readAloud.speak(lines); },
    speak: (lines) => readAloud.speak(lines),
    importFile: (file) => importList(file),
    undoImport: () => undoImport(),
    hasBackup: () => files.bytes(kBackupFile) !== undefined,
    compileSheet: () => compileSheet(),
    showPcScreen: () => showFace('pc'),
    keepAwake: (on) => wakeLock.want(on),
  });

  // One run of the program, from its start to the credits, or of one of its
  // batch modes, which only reads and writes files and reports. The program
  // reaches the page through the `page` object of its module
  // (web/page_bridge.cc); a run that the page gave up on draws nowhere.
  class Run {
    // onEnd(run) once the program is over.
    // lines: the line conversation of a run of plain mode, none for the
    // full screen; quiet: a report only when it failed.
    constructor(onEnd, lines = null, quiet = false) {
      this.lines = lines;
      this.quiet = quiet;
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
      if (!this.quiet || status !== 0) showReport(status, text);
    }
    print(text) { this.lines.print(text); }
    readLine(wakeUp) { this.lines.readLine(wakeUp); }
    lineText() { return this.lines.lineText(); }
    end() {
      this.ended = true;
      if (this.lines) this.lines.finished();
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
      if (this.lines) this.lines.end();
      if (this.wakeWaiter) this.wakeWaiter();
    }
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
    switching.done();
    again.hidden = true;
    // Nothing the run before said stays: its credits are not this run's.
    spoken.say([]);
    readAloud.speak([]);
    const lines = face === 'bench' ? new root.KorvanLineConversation() : null;
    run = new Run((ended) => {
      if (ended !== run) return;
      if (ended.next) {
        ended.next();
      } else {
        again.hidden = false;
        again.focus();
      }
    }, lines);
    runs++;
    keyFocus.give();
    if (lines) bench.attach(lines);
    startModule(run, lines ? ['--plain', ...address.args] : address.args);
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
  function runBatch(args, then, quiet = false) {
    startModule(new Run(then, null, quiet), args);
  }

  function showReport(exitStatus, text) {
    reportHeading.textContent = exitStatus === 0 ? 'KORVAN reports:' : 'KORVAN could not do it:';
    report.classList.toggle('failed', exitStatus !== 0);
    reportText.textContent = text;
    URL.revokeObjectURL(reportSave.href);
    reportSave.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    if (face === 'bench') {
      bench.showReport(exitStatus !== 0, text);
    } else {
      report.hidden = false;
    }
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

  function asked(key) {
    try {
      return root.localStorage.getItem(key);
    } catch (error) {
      return null;  // no storage for this page: the device decides
    }
  }

  function remember(key, value) {
    try {
      root.localStorage.setItem(key, value);
    } catch (error) {
      // Not remembered: the device decides on the next visit.
    }
  }

  // The bench view or the PC screen, remembered; the program starts again
  // in the face's own way on the same files.
  function showFace(wanted) {
    root.KorvanBenchFace.rememberFace(root, wanted);
    if (wanted === face || !switching.claim()) return;
    face = wanted;
    arrangeFace();
    afterRun(startRun);
  }

  function arrangeFace() {
    document.body.classList.toggle('bench', face === 'bench');
    bench.show(face === 'bench');
    report.hidden = true;
    if (face === 'pc') keyFocus.give();
  }

  function sayProblem(problem) {
    pageProblem = problem;
    showFiles(null);
  }

  function typeOf(name) {
    return /\.html$/i.test(name) ? 'text/html' : 'text/plain';
  }

  function offerDownload(name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([files.bytes(name)], { type: typeOf(name) }));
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
      link.href = URL.createObjectURL(new Blob([files.bytes(name)], { type: typeOf(name) }));
      link.download = name;
      link.textContent = name;
      if (Date.now() - (fresh.get(name) || 0) < kFreshMs) link.className = 'fresh';
      filesList.appendChild(link);
    }
    status.textContent = files.problem || pageProblem ||
                         (files.pending > 0 ? 'Keeping files…' : '');
    if (changed) setTimeout(() => showFiles(null), kFreshMs);
  }

  // A KORVAN.INI from disk replaces the kept one, and KORVAN starts anew
  // to read it.
  async function loadSettings(file) {
    const bytes = await switching.take(file);
    if (!bytes) return;
    files.keep(kSettingsFile, bytes);
    afterRun(startRun);
  }

  // A CHIRP CSV list from disk goes into the page's files and replaces the
  // channels as "korvan /IMPORT" does, once KORVAN has ended, so that the
  // running program's exit cannot write over what the import wrote; KORVAN
  // then starts anew on the imported channels.
  async function importList(file) {
    const bytes = await switching.take(file);
    if (!bytes) return;
    const name = /\.csv$/i.test(file.name) ? file.name : kImportedFile;
    files.keep(name, bytes);
    afterRun(() => runBatch(['/IMPORT', name], startRun));
  }

  // KORVAN.BAK holds the settings from before the last import.
  function undoImport() {
    if (!switching.claim()) return;
    afterRun(() => {
      files.keep(kSettingsFile, files.bytes(kBackupFile));
      startRun();
    });
  }

  // The sheet of the saved channels as the program writes it ("/COMPILE"),
  // beside the running program, as the export is; null when it failed.
  function compileSheet() {
    return new Promise((done) => {
      runBatch(['/COMPILE'], (batch) => {
        const bytes = files.bytes(kSheetFile);
        done(batch.status === 0 && bytes ? new TextDecoder().decode(bytes) : null);
      }, true);
    });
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
  canvas.addEventListener('pointerdown', (event) => {
    speaker.unlock();
    event.preventDefault();
    keyFocus.give();
  });
  // A tap of the main button or a finger on a cell is a click, as a
  // terminal reports it; a pinch, a scroll or a swipe is none.
  new root.KorvanTapWatcher(canvas, (press) => {
    const cell = root.KorvanScreenCells.cellAt(canvas.getBoundingClientRect(), press.clientX,
                                               press.clientY);
    if (cell && run && !run.ended) {
      report.hidden = true;
      run.pushClick(cell);
    }
  });
  root.KorvanTouchKeys.addTouchKeys(document, touchKeys, deliverKey);
  touchToggle.addEventListener('click', () => {
    const on = touchKeys.hidden;
    remember(kTouchKeysAsked, on ? 'on' : 'off');
    showTouchKeys(on);
  });
  benchButton.addEventListener('click', () => showFace('bench'));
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
    face: () => face,
  };

  showTouchKeys(root.KorvanTouchKeys.wantsTouchKeys(root, asked(kTouchKeysAsked)));
  if (asked(kReadAloudAsked) === 'on' && !readAloudSwitch.disabled) readAloudSwitch.checked = true;
  arrangeFace();
  root.KorvanInstalledPage.registerServiceWorker(root);
  files.open().then(() => {
    showFiles(null);
    startRun();
    if (address.problem) sayProblem(address.problem);
    return root.KorvanInstalledPage.askPersistentStorage(root.navigator);
  }).then((refusal) => { storageNote.textContent = refusal; });
})(this);
