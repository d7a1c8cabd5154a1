// The bench view: the program's answer as page elements large enough to
// read at arm's length on a phone propped beside the scanner, and safe from
// a stray touch. Every answer, check and question is plain mode's own,
// asked through the line conversation (bench_lines.js); the switches show
// the positions the program names. They change only while "Set switches" is
// on, and there only by a tap (bench_taps.js) or a key on a switch.
(function (root) {
  'use strict';

  const words = root.KorvanBenchWords;
  const kSwitches = words.kSwitches;

  const kMarkup = `
<div class="bench-entry">
  <input id="bench-frequency" type="text" inputmode="decimal" enterkeyhint="go"
         autocomplete="off" autocorrect="off" spellcheck="false" aria-label="Frequency"
         placeholder="MHz, e.g. 146.52">
  <button id="bench-show" type="button">Show</button>
</div>
<section id="bench-answer" aria-label="Answer">
  <div class="bench-led" aria-hidden="true"></div>
  <p class="bench-words"></p>
</section>
<div id="bench-switches" role="group" aria-label="Switches"></div>
<div id="bench-actions">
  <button id="bench-set" type="button">Set switches</button>
  <button id="bench-done" type="button" hidden>Done</button>
  <button id="bench-step-open" type="button">Step through</button>
  <button id="bench-channels-open" type="button">Channels</button>
  <button id="bench-save" type="button">Save</button>
  <button id="bench-import" type="button">Import CSV…</button>
  <input id="bench-import-file" type="file" accept=".csv,.CSV,text/csv,text/plain" hidden>
  <button id="bench-undo" type="button" hidden>Undo import</button>
  <button id="bench-sheet" type="button">Sheet</button>
  <button id="bench-pc" type="button">PC screen</button>
</div>
<section id="bench-step" class="bench-panel" aria-label="Step through" hidden>
  <p id="bench-step-text" role="status" aria-label="Step"></p>
  <div class="bench-row">
    <button id="bench-back" type="button">Back</button>
    <button id="bench-next" type="button">Next</button>
    <button class="bench-close" type="button">Close</button>
  </div>
</section>
<section id="bench-channels" class="bench-panel" aria-label="Channel list" hidden>
  <ol id="bench-channel-list" aria-label="Channels"></ol>
  <div class="bench-row"><button class="bench-close" type="button">Close</button></div>
</section>
<section id="bench-report" class="bench-panel" aria-label="Report" hidden>
  <p id="bench-report-heading"></p>
  <pre id="bench-report-text"></pre>
  <div class="bench-row"><button class="bench-close" type="button">Close</button></div>
</section>
<section id="bench-sheet-panel" class="bench-panel" aria-label="Programming sheet" hidden>
  <div class="bench-row">
    <button id="bench-print" type="button">Print</button>
    <button class="bench-close" type="button">Close</button>
  </div>
  <iframe id="bench-sheet-frame" title="Sheet"></iframe>
</section>
<dialog id="bench-save-dialog" aria-labelledby="bench-save-heading">
  <form method="dialog">
    <p id="bench-save-heading">Save the shown frequency</p>
    <label id="bench-channel-label">Channel
      <input id="bench-channel" type="text" inputmode="numeric" enterkeyhint="done"
             autocomplete="off" aria-label="Channel"></label>
    <label id="bench-tag-label">Tag
      <input id="bench-tag" type="text" enterkeyhint="done" autocomplete="off"
             aria-label="Tag"></label>
    <div class="bench-row">
      <button value="save">Save</button>
      <button value="cancel" formnovalidate>Cancel</button>
    </div>
  </form>
</dialog>
<dialog id="bench-question" aria-labelledby="bench-question-text">
  <form method="dialog">
    <p id="bench-question-text"></p>
    <div class="bench-row"><button value="yes">Yes</button><button value="no">No</button></div>
  </form>
</dialog>
<dialog id="bench-message" aria-labelledby="bench-message-text">
  <form method="dialog">
    <p id="bench-message-text"></p>
    <div class="bench-row"><button value="close">Close</button></div>
  </form>
</dialog>`;

  // A modal dialog's answer: the value of the button that closed it, '' for
  // Esc. The close of an earlier showing may come after the dialog opened
  // again (a file chosen at once after "No"): it is not this one's answer.
  function answerOf(dialog) {
    return new Promise((done) => {
      const closed = () => {
        if (dialog.open) return;
        dialog.removeEventListener('close', closed);
        done(dialog.returnValue);
      };
      dialog.returnValue = '';
      dialog.showModal();
      dialog.addEventListener('close', closed);
    });
  }

  class BenchView {
    // hooks: say(lines) for the live region and Read aloud, speak(lines) for
    // Read aloud alone (the step is a live region of its own); importFile(file);
    // undoImport(); hasBackup(); compileSheet() resolving with the sheet's
    // page (or null); showPcScreen(); keepAwake(on).
    constructor(element, hooks) {
      this.element = element;
      this.hooks = hooks;
      this.conversation = null;
      this.positions = [];
      this.setting = false;    // "Set switches" is on
      this.stepIndex = 0;
      element.innerHTML = kMarkup;
      this.find = (id) => element.querySelector(`#${id}`);
      this.buildSwitches();
      this.wire();
      this.clearAnswer();
    }

    // A new run of plain mode answers from now on. It has no frequency yet,
    // so none is shown: a save now gets the program's own "enter a
    // frequency first".
    attach(conversation) {
      this.conversation = conversation;
      this.clearAnswer();
    }

    clearAnswer() {
      this.positions = new Array(kSwitches).fill(false);
      this.stepIndex = 0;
      this.showWords('---.----', 'Type a frequency in MHz and press Show.');
      this.startSetting(false);
    }

    // The LED digits (none: as they were) and the words of the answer.
    showWords(digits, text) {
      const answer = this.find('bench-answer');
      if (digits !== null) answer.querySelector('.bench-led').textContent = digits;
      answer.querySelector('.bench-words').textContent = text;
    }

    show(on) {
      this.element.hidden = !on;
      this.hooks.keepAwake(on);
      if (on) this.refreshUndo();
    }

    async ask(line) {
      if (!this.conversation) return { lines: [], asks: 'ended' };
      const reply = await this.conversation.ask(line);
      return words.readSaid(reply.text, reply.ended);
    }

    buildSwitches() {
      const group = this.find('bench-switches');
      for (let n = 1; n <= kSwitches; n++) {
        const button = group.ownerDocument.createElement('button');
        button.type = 'button';
        button.className = 'bench-switch';
        button.dataset.switch = String(n);
        button.innerHTML = `<span class="bench-number">${n}</span>` +
          '<span class="bench-slide" aria-hidden="true"><span class="bench-knob"></span></span>' +
          '<span class="bench-position"></span>';
        group.appendChild(button);
      }
    }

    wire() {
      const field = this.find('bench-frequency');
      field.addEventListener('input', () => {
        const kept = field.value.replace(/[^0-9.,]/g, '');
        if (kept !== field.value) field.value = kept;
      });
      field.addEventListener('keydown', (event) => {
        if (event.key === 'Enter') {
          event.preventDefault();
          this.enter();
        }
      });
      this.on('bench-show', () => this.enter());
      this.on('bench-set', () => this.startSetting(true));
      this.on('bench-done', () => this.startSetting(false));
      this.on('bench-step-open', () => this.openStep());
      this.on('bench-back', () => this.step(-1));
      this.on('bench-next', () => this.step(1));
      this.on('bench-channels-open', () => this.openChannels());
      this.on('bench-save', () => this.save());
      const chooser = this.find('bench-import-file');
      this.on('bench-import', () => chooser.click());
      chooser.addEventListener('change', () => {
        const file = chooser.files[0];
        chooser.value = '';
        if (file) this.importFile(file);
      });
      this.on('bench-undo', () => this.hooks.undoImport());
      this.on('bench-sheet', () => this.openSheet());
      this.on('bench-print', () => this.find('bench-sheet-frame').contentWindow.print());
      this.on('bench-pc', () => this.hooks.showPcScreen());
      for (const close of this.element.querySelectorAll('.bench-close')) {
        close.addEventListener('click', () => this.openPanel(null));
      }
      const group = this.find('bench-switches');
      new root.KorvanTapWatcher(group, (press) => this.tapped(press.target));
      // The click a browser makes of a tap on a switch comes after the tap
      // has changed the answer, and the answer's new height moves the page:
      // the click would land on whatever button moved under the finger.
      group.addEventListener('touchend', (event) => event.preventDefault());
      // A key on a focused switch is meant as surely as a tap.
      group.addEventListener('click', (event) => {
        if (event.detail === 0) this.tapped(event.target);
      });
    }

    on(id, action) { this.find(id).addEventListener('click', action); }

    async enter() {
      const typed = this.find('bench-frequency').value.trim().replace(/,/g, '.');
      this.startSetting(false);
      this.answer((await this.ask(typed)).lines, true);
    }

    // What the program answered; its switches, where it names them, are the
    // ones shown (in a lookup the tapped ones stand when it names none).
    answer(lines, fromEntry) {
      const found = lines.map(words.readAnswer).find((answer) => answer);
      if (found) this.positions = found.positions;
      // A refused entry leaves the digits as they were, as on the panel; a
      // lookup of switches that name no band reads 000.0000.
      const digits = found ? found.mhz : (fromEntry ? null : '000.0000');
      this.showWords(digits, words.reflowed(lines).join('\n'));
      if (fromEntry) this.stepIndex = 0;
      this.drawSwitches();
      if (!this.find('bench-step').hidden) this.drawStep();
      this.hooks.say(lines);
    }

    drawSwitches() {
      for (const button of this.find('bench-switches').children) {
        const n = Number(button.dataset.switch);
        const up = this.positions[n - 1];
        button.classList.toggle('up', up);
        button.classList.toggle('current', !this.find('bench-step').hidden &&
                                           n === this.stepIndex + 1);
        button.querySelector('.bench-position').textContent = up ? 'UP' : 'DOWN';
        button.setAttribute('aria-label', `Switch ${n} ${up ? 'up' : 'down'}`);
        button.setAttribute('aria-disabled', String(!this.setting));
      }
    }

    startSetting(on) {
      this.setting = on;
      this.element.classList.toggle('setting', on);
      this.find('bench-set').hidden = on;
      this.find('bench-done').hidden = !on;
      this.drawSwitches();
      if (on) this.lookUp();
    }

    tapped(target) {
      const button = target && target.closest && target.closest('.bench-switch');
      if (!this.setting || !button) return;
      const n = Number(button.dataset.switch);
      this.positions[n - 1] = !this.positions[n - 1];
      this.drawSwitches();
      this.lookUp();
    }

    // The reverse lookup of the switches shown.
    async lookUp() {
      const up = [];
      this.positions.forEach((isUp, index) => { if (isUp) up.push(index + 1); });
      const asked = this.positions.slice();
      const said = await this.ask(`r ${up.join(' ')}`.trim());
      this.answer(said.lines, false);
      this.positions = asked;
      this.drawSwitches();
    }

    openPanel(id) {
      for (const panel of this.element.querySelectorAll('.bench-panel')) {
        panel.hidden = panel.id !== id;
      }
      this.find('bench-actions').hidden = id !== null;
      this.drawSwitches();
      if (id) this.find(id).scrollIntoView({ block: 'nearest' });
    }

    openStep() {
      this.openPanel('bench-step');
      this.drawStep();
      this.find('bench-next').focus();
    }

    step(by) {
      this.stepIndex = Math.min(kSwitches - 1, Math.max(0, this.stepIndex + by));
      this.drawStep();
    }

    drawStep() {
      const n = this.stepIndex + 1;
      const text = `Switch ${n}: ${this.positions[n - 1] ? 'UP' : 'DOWN'}`;
      this.find('bench-step-text').textContent = text;
      this.find('bench-back').disabled = n === 1;
      this.find('bench-next').disabled = n === kSwitches;
      this.drawSwitches();
      this.hooks.speak([text]);
    }

    async openChannels() {
      const said = await this.ask('c');
      const list = this.find('bench-channel-list');
      list.textContent = '';
      for (const line of said.lines) {
        const channel = words.readChannel(line);
        if (!channel) continue;
        const item = list.ownerDocument.createElement('li');
        const answer = channel.answer;
        item.innerHTML = '<b></b> <span class="bench-mhz"></span> <span class="bench-tag"></span>' +
                         ' <span class="bench-ups"></span>';
        item.querySelector('b').textContent = String(channel.channel);
        item.querySelector('.bench-mhz').textContent = answer ? `${answer.mhz} MHz` : 'empty';
        item.querySelector('.bench-tag').textContent = answer ? answer.tag : '';
        item.querySelector('.bench-ups').textContent =
          answer ? `UP: ${answer.up.length > 0 ? answer.up.join(' ') : 'none'}` : '';
        list.appendChild(item);
      }
      this.openPanel('bench-channels');
    }

    // The save dialog's own checks and questions, each as a dialog.
    async save() {
      const dialog = this.find('bench-save-dialog');
      this.find('bench-save-heading').textContent = 'Save the shown frequency';
      this.find('bench-tag-label').hidden = false;
      this.find('bench-channel').value = '';
      this.find('bench-tag').value = '';
      if (await answerOf(dialog) !== 'save') return;
      const channel = this.find('bench-channel').value.replace(/\s+/g, '');
      const tag = this.find('bench-tag').value.trim();
      let said = await this.ask(channel ? `s ${channel} ${tag}`.trim() : 's');
      for (;;) {
        if (said.asks === 'channel') {
          this.find('bench-save-heading').textContent = said.question;
          this.find('bench-tag-label').hidden = true;
          this.find('bench-channel').value = '';
          const saving = await answerOf(dialog) === 'save';
          said = await this.ask(saving ? this.find('bench-channel').value.trim() : '');
        } else if (said.asks === 'yes-no') {
          said = await this.ask(await this.question(said.question) ? 'y' : 'n');
        } else {
          break;
        }
      }
      this.hooks.say(said.lines);
      await this.message(said.lines.join('\n'));
    }

    async question(text) {
      this.find('bench-question-text').textContent = text;
      return await answerOf(this.find('bench-question')) === 'yes';
    }

    async message(text) {
      this.find('bench-message-text').textContent = text;
      await answerOf(this.find('bench-message'));
    }

    // An import replaces every saved channel: it asks first, naming the
    // file and how many channels the program holds now.
    async importFile(file) {
      const said = await this.ask('c');
      const saved = said.lines.map(words.readChannel)
        .filter((channel) => channel && channel.answer).length;
      if (saved > 0) {
        const what = saved === 1 ? 'your 1 saved channel' : `your ${saved} saved channels`;
        if (!await this.question(`Replace ${what} with the ones in ${file.name}?`)) return;
      }
      this.hooks.importFile(file);
    }

    refreshUndo() { this.find('bench-undo').hidden = !this.hooks.hasBackup(); }

    showReport(failed, text) {
      this.find('bench-report-heading').textContent =
        failed ? 'KORVAN could not do it:' : 'KORVAN reports:';
      this.find('bench-report-text').textContent = text;
      this.openPanel('bench-report');
      this.refreshUndo();
    }

    async openSheet() {
      const page = await this.hooks.compileSheet();
      if (page === null) return;
      const frame = this.find('bench-sheet-frame');
      frame.addEventListener('load', () => {
        frame.style.height = `${frame.contentDocument.documentElement.scrollHeight}px`;
      }, { once: true });
      frame.srcdoc = root.KorvanBenchSheet.reflowed(page);
      this.openPanel('bench-sheet-panel');
    }
  }

  root.KorvanBenchView = BenchView;
})(this);
