// The page of the planner. Every result, prompt and file comes from the core, compiled to
// WebAssembly and inlined before this script; the page only runs it. The form and the dialogue
// both run the whole plan again on every change, since a plan costs about a millisecond. The
// questions are learned by running the core; nothing of the dialogue is written down here.
// Whatever a link, a file or a field carries is data: it reaches the page only as text.
'use strict';
(() => {
  // The switches the form offers, in the one order in which it passes them.
  const OPTIONS = [
    { flag: '-xl', text: 'XL-Varianten (Minen und Fabriken auch in XL)' },
    { flag: '-or', text: 'Fünf weitere Völker' },
    { flag: '-d', text: 'Ergebnisse als Datei (Ergebnis.txt)' },
    { flag: '-br', text: 'Übersicht der Variablen (Eingaben-Variablen.txt)' },
    { flag: '-es', text: 'Unberücksichtigten EZ-Überschuss zeigen' },
    { flag: '-m', text: 'Berechnete Werte von Hand ersetzen' },
    { flag: '-h', text: 'Hilfedatei (readme.txt)' },
  ];
  const KINDS = { w: 'whole', r: 'real', c: 'choice', e: 'end' };
  // A manual-value field left empty passes an answer that is no number, which the console
  // program takes as "keep the computed value".
  const KEEP = 'x';
  const INT_MIN = -2147483648n;
  const INT_MAX = 2147483647n;
  const FLOAT_MAX = 3.4028234663852886e38;
  const STORAGE_KEY = 'werksverbundplan.plan';
  const ANSWERS_FILE = 'Antworten.txt';
  const CHOICE_WORDS = { j: 'ja', n: 'nein' };

  const $ = (id) => document.getElementById(id);
  const encoder = new TextEncoder();
  const decoder = new TextDecoder('utf-8');
  const latin1 = new TextDecoder('latin1');

  let core = null;

  // ---- the core -------------------------------------------------------------------------------

  // One whole run: `args` after the program's name, `input` the console input bytes. Without
  // `inputEnds` the run stops at the first question the input does not answer.
  function runCore(args, input, inputEnds) {
    const argBytes = encoder.encode(args.join('\n'));
    const argsAt = core._malloc(argBytes.length + 1);
    const inputAt = core._malloc(input.length + 1);
    core.HEAPU8.set(argBytes, argsAt);
    core.HEAPU8.set(input, inputAt);
    const at = core._wvp_plan(argsAt, argBytes.length, inputAt, input.length, inputEnds ? 1 : 0);
    const packed = core.HEAPU8.slice(at, at + core._wvp_plan_size());
    core._free(argsAt);
    core._free(inputAt);
    return unpack(packed);
  }

  // Takes apart the records of a run: tag byte, 32-bit little-endian length, bytes.
  function unpack(bytes) {
    const run = { status: null, waiting: null, reads: [], output: '', errors: '', files: [] };
    const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
    let request = null;
    let file = null;
    for (let at = 0; at + 5 <= bytes.length; ) {
      const tag = String.fromCharCode(bytes[at]);
      const size = view.getUint32(at + 1, true);
      const body = bytes.subarray(at + 5, at + 5 + size);
      at += 5 + size;
      if (tag === 'R' || tag === 'W') {
        request = {
          kind: KINDS[String.fromCharCode(body[0])],
          choices: decoder.decode(body.subarray(1)),
          prompt: '',
          answer: '',
        };
        if (tag === 'W') run.waiting = request;
        else run.reads.push(request);
      } else if (tag === 'P') {
        request.prompt = decoder.decode(body);
      } else if (tag === 'A') {
        request.answer = decoder.decode(body);
      } else if (tag === 'S') {
        run.status = Number(decoder.decode(body));
      } else if (tag === 'O') {
        run.output = decoder.decode(body);
      } else if (tag === 'E') {
        run.errors = decoder.decode(body);
      } else if (tag === 'F') {
        file = { name: decoder.decode(body), bytes: null };
        run.files.push(file);
      } else if (tag === 'B') {
        file.bytes = body.slice();
      }
    }
    return run;
  }

  // ---- fields and their rules -------------------------------------------------------------------

  // A question as the form shows it: the last line of the prompt is its label; the line before
  // it, when not empty, belongs to it (a computed value, or the question over a letter list).
  function makeField(request, isManual) {
    const lines = request.prompt.split('\n');
    const key = lines[lines.length - 1];
    const before = lines.length > 1 ? lines[lines.length - 2].trim() : '';
    return {
      kind: request.kind,
      choices: request.choices,
      key,
      label: key.trim(),
      before,
      group: lines.length > 1 && before === '',
      manual: isManual(key),
      raw: '',
    };
  }

  function refreshField(field, request) {
    const fresh = makeField(request, () => false);
    field.key = fresh.key;
    field.label = fresh.label;
    field.before = fresh.before;
  }

  function defaultAnswer(field) {
    if (field.kind === 'choice') return field.choices.slice(-1); // n (no), or u (no race)
    return field.manual ? KEEP : '0';
  }

  // The field rules: { answer } as the core gets it, or { message } saying what is wanted.
  function check(field) {
    const raw = field.raw.trim();
    if (field.kind === 'choice') {
      if (raw === '') return { answer: defaultAnswer(field) };
      const letter = raw.toLowerCase();
      if (letter.length === 1 && field.choices.includes(letter)) return { answer: letter };
      return {
        message: `Bitte einen der Buchstaben ${field.choices.split('').join(', ')} wählen.`,
      };
    }
    if (raw === '') return { answer: defaultAnswer(field) };
    if (field.kind === 'whole') {
      if (!/^[+-]?[0-9]+$/.test(raw)) {
        return { message: 'Bitte eine ganze Zahl eingeben, nur Ziffern (z. B. 12 oder -3).' };
      }
      const value = BigInt(raw);
      if (value < INT_MIN || value > INT_MAX) {
        return { message: 'Die Zahl ist zu groß: erlaubt sind -2147483648 bis 2147483647.' };
      }
      return { answer: value.toString() };
    }
    const parts = /^([+-]?)([0-9]*)(?:[.,]([0-9]*))?$/.exec(raw);
    if (!parts || (parts[2] === '' && (parts[3] || '') === '')) {
      return { message: 'Bitte eine Zahl eingeben, mit Dezimalpunkt oder -komma (z. B. 12,5).' };
    }
    const whole = parts[2].replace(/^0+(?=[0-9])/, '') || '0';
    const fraction = (parts[3] || '').replace(/0+$/, '');
    const answer = (parts[1] === '-' ? '-' : '') + whole + (fraction ? '.' + fraction : '');
    if (!(Math.abs(Number(answer)) <= FLOAT_MAX)) {
      return { message: 'Die Zahl ist zu groß für den Rechner.' };
    }
    return { answer };
  }

  const answerOf = (field) => check(field).answer ?? defaultAnswer(field);
  const answersInput = (fields) => encoder.encode(fields.map((f) => answerOf(f) + '\n').join(''));

  // What the link and the storage keep of a field: its answer, empty where the field is empty.
  function keptValue(field) {
    if (field.raw.trim() === '' && field.kind !== 'choice') return '';
    return answerOf(field);
  }

  // ---- learning the questions ---------------------------------------------------------------

  const form = {
    args: null,
    fields: [],
    shape: '',
    run: null,
    remembered: new Map(), // label -> what was typed, so that switching options back keeps it
  };
  const baseKeysCache = new Map();

  // The manual-value fields are the questions that -m adds: those the same options without -m
  // do not ask.
  function manualTest(args) {
    if (!args.includes('-m')) return () => false;
    const base = args.filter((flag) => flag !== '-m');
    const id = base.join(' ');
    if (!baseKeysCache.has(id)) {
      baseKeysCache.set(id, new Set(learn(base, () => false).fields.map((f) => f.key)));
    }
    const keys = baseKeysCache.get(id);
    return (key) => !keys.has(key);
  }

  // Runs the core with the answers known so far, and a default for each question it stops at,
  // until it reaches the end; returns the questions and the finished run.
  function learn(args, isManual) {
    const fields = [];
    for (let guard = 0; guard < 1000; guard += 1) {
      const run = runCore(args, answersInput(fields), false);
      if (!run.waiting) {
        run.reads.slice(0, fields.length).forEach((read, i) => refreshField(fields[i], read));
        return { fields, run };
      }
      const field = makeField(run.waiting, isManual);
      field.raw = form.remembered.get(field.key) ?? '';
      fields.push(field);
    }
    throw new Error('Der Plan hört nicht auf zu fragen.');
  }

  // The run over the fields as they are, when they still fit the questions; null otherwise.
  function runKnown(args, fields) {
    const run = runCore(args, answersInput(fields), false);
    if (run.waiting) return null;
    const asked = run.reads.filter((read) => read.kind !== 'end');
    if (asked.length !== fields.length) return null;
    for (let i = 0; i < fields.length; i += 1) {
      if (asked[i].kind !== fields[i].kind || asked[i].choices !== fields[i].choices) return null;
    }
    asked.forEach((read, i) => refreshField(fields[i], read));
    return run;
  }

  // ---- the form -------------------------------------------------------------------------------

  function currentArgs() {
    return OPTIONS.filter((option) => $('opt' + option.flag).checked).map((option) => option.flag);
  }

  function buildOptions() {
    const list = $('option-list');
    for (const option of OPTIONS) {
      const row = document.createElement('div');
      row.className = 'option';
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.id = 'opt' + option.flag;
      const label = document.createElement('label');
      label.htmlFor = box.id;
      label.textContent = option.text + ' ';
      const code = document.createElement('code');
      code.textContent = option.flag;
      label.append(code);
      row.append(box, label);
      list.append(row);
      box.addEventListener('change', update);
    }
  }

  function choiceNames(field) {
    const names = {};
    for (const [, letter, name] of field.label.matchAll(/([a-z])=([^/)]+)/g)) names[letter] = name;
    return names;
  }

  function fieldControl(field, id) {
    if (field.kind === 'choice') {
      const select = document.createElement('select');
      const names = choiceNames(field);
      for (const letter of field.choices) {
        const option = document.createElement('option');
        option.value = letter;
        const name = names[letter] || CHOICE_WORDS[letter];
        option.textContent = name ? `${letter} (${name})` : letter;
        select.append(option);
      }
      select.id = id;
      return select;
    }
    const input = document.createElement('input');
    input.type = 'text';
    input.id = id;
    input.autocomplete = 'off';
    input.inputMode = field.kind === 'real' ? 'decimal' : 'numeric';
    return input;
  }

  // Builds the fields anew when the questions changed, else only their labels.
  function renderFields() {
    const fields = form.fields;
    const shape =
      form.args.join(' ') + '|' + fields.map((f) => f.kind + f.choices + f.manual).join(',');
    if (shape !== form.shape) {
      form.shape = shape;
      const optionQuestions = $('option-questions');
      const questions = $('question-list');
      optionQuestions.replaceChildren();
      questions.replaceChildren();
      let inOptions = true;
      fields.forEach((field, i) => {
        // The yes/no questions the switches ask come before the first number.
        if (field.kind !== 'choice') inOptions = false;
        const id = 'field-' + i;
        const row = document.createElement('div');
        row.className = 'field' + (field.group && i > 0 ? ' group' : '');
        const label = document.createElement('label');
        label.htmlFor = id;
        label.id = id + '-label';
        const control = fieldControl(field, id);
        const message = document.createElement('p');
        message.className = 'message';
        message.id = id + '-message';
        message.setAttribute('aria-live', 'polite');
        const described = [message.id];
        row.append(label, control);
        if (field.manual) {
          const note = document.createElement('p');
          note.className = 'note';
          note.id = id + '-note';
          note.textContent = `Leer lassen: der berechnete Wert bleibt (das Formular gibt dann „${KEEP}“ weiter, wie man es dem Konsolenprogramm antwortet).`;
          row.append(note);
          described.push(note.id);
        }
        row.append(message);
        control.setAttribute('aria-describedby', described.join(' '));
        // A choice that holds no valid letter (from a damaged link) shows none, so that the
        // field matches its message and picking any letter counts as a change.
        if (field.kind === 'choice') control.value = check(field).answer ?? '';
        else control.value = field.raw;
        control.addEventListener(field.kind === 'choice' ? 'change' : 'input', () => {
          field.raw = control.value;
          form.remembered.set(field.key, field.raw);
          update();
        });
        (inOptions ? optionQuestions : questions).append(row);
      });
    }
    fields.forEach((field, i) => {
      const label = $('field-' + i + '-label');
      const parts = [];
      if (field.before) {
        const before = document.createElement('span');
        before.className = 'before';
        before.textContent = field.before;
        parts.push(before, document.createElement('br'));
      }
      parts.push(document.createTextNode(field.label));
      label.replaceChildren(...parts);
    });
  }

  // Shows each field's message; true when every field holds a valid answer.
  function showChecks() {
    let valid = true;
    form.fields.forEach((field, i) => {
      const result = check(field);
      const control = $('field-' + i);
      $('field-' + i + '-message').textContent = result.message || '';
      if (result.message) {
        control.setAttribute('aria-invalid', 'true');
        valid = false;
      } else {
        control.removeAttribute('aria-invalid');
      }
    });
    return valid;
  }

  // The console output after the last question of the dialogue itself, as the console shows it.
  function resultsText(run) {
    let start = 0;
    let offset = 0;
    run.reads.forEach((read, i) => {
      offset += read.prompt.length;
      const field = form.fields[i];
      if (field && !field.manual) start = offset;
    });
    return run.output.slice(start);
  }

  function showFiles(list, files) {
    list.replaceChildren();
    for (const file of files) {
      const item = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.className = 'download';
      button.dataset.name = file.name;
      button.textContent = `${file.name} herunterladen (${file.bytes.length} Bytes)`;
      button.addEventListener('click', () => download(file.name, file.bytes));
      item.append(button);
      list.append(item);
    }
    if (files.length === 0) {
      const item = document.createElement('li');
      item.textContent = 'Dieser Plan schreibt keine Dateien.';
      list.append(item);
    }
  }

  function download(name, bytes) {
    const url = URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' }));
    const link = document.createElement('a');
    link.href = url;
    link.download = name;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function showResults(run, valid) {
    const results = $('results');
    const waiting = !valid;
    results.classList.toggle('waiting', waiting);
    for (const button of $('form-files').querySelectorAll('button')) button.disabled = waiting;
    if (waiting) {
      $('results-state').textContent =
        'Die Ergebnisse warten, bis die markierten Felder berichtigt sind.';
      return;
    }
    form.run = run;
    $('results-state').textContent = '';
    // The empty lines the console puts before the results only push them down here.
    $('results-text').textContent = resultsText(run).replace(/^\n+/, '');
    $('form-console').textContent = run.output;
    const errors = $('results-errors');
    errors.textContent = run.errors;
    errors.hidden = run.errors === '';
    showFiles($('form-files'), run.files);
  }

  // Runs the plan of the form and shows it.
  function update() {
    const args = currentArgs();
    $('options-message').textContent = '';
    $('plan-message').textContent = '';
    let run = null;
    const sameArgs = form.args !== null && form.args.join(' ') === args.join(' ');
    const allValid = form.fields.every((f) => !check(f).message);
    if (sameArgs && allValid) run = runKnown(args, form.fields);
    // Other options ask other questions; a field that is not valid keeps the ones there are.
    if (!run && (!sameArgs || allValid)) {
      const learned = learn(args, manualTest(args));
      form.fields = learned.fields;
      run = learned.run;
    }
    form.args = args;
    renderFields();
    const valid = showChecks() && run !== null;
    showResults(run, valid);
    $('console-command').textContent =
      ['werksverbundplan', ...args].join(' ') + ' < ' + ANSWERS_FILE;
    if (valid) keepPlan();
  }

  // ---- plans that last: link, storage, answers file ---------------------------------------

  function planFragment() {
    return (
      'o=' +
      form.args.join(',') +
      '&a=' +
      form.fields.map(keptValue).map(encodeURIComponent).join(',')
    );
  }

  function keepPlan() {
    const fragment = '#' + planFragment();
    try {
      history.replaceState(null, '', fragment);
    } catch (error) {
      location.replace(fragment);
    }
    $('plan-link').value = location.href;
    try {
      localStorage.setItem(STORAGE_KEY, fragment);
    } catch (error) {
      // A browser that keeps nothing still has the link.
    }
  }

  class PlanError extends Error {
    constructor(where, message) {
      super(message);
      this.where = where;
    }
  }

  const shown = (text) => (text.length > 40 ? text.slice(0, 40) + '…' : text);

  function parseFragment(fragment) {
    const plan = { args: [], values: [] };
    for (const part of fragment.replace(/^#/, '').split('&')) {
      if (part === '') continue;
      const equals = part.indexOf('=');
      const name = equals < 0 ? part : part.slice(0, equals);
      const value = equals < 0 ? '' : part.slice(equals + 1);
      if (name === 'o') {
        for (const flag of value.split(',')) {
          if (flag === '') continue;
          if (!OPTIONS.some((option) => option.flag === flag) || plan.args.includes(flag)) {
            throw new PlanError(
              'options',
              `Unbekannte Option im Link: „${shown(safeDecode(flag))}“.`,
            );
          }
          plan.args.push(flag);
        }
      } else if (name === 'a') {
        plan.values = value === '' ? [] : value.split(',').map(safeDecode);
      }
    }
    return plan;
  }

  function safeDecode(text) {
    try {
      return decodeURIComponent(text);
    } catch (error) {
      return text;
    }
  }

  function setOptions(args) {
    for (const option of OPTIONS) $('opt' + option.flag).checked = args.includes(option.flag);
  }

  // Opens a plan from a link or the storage. A damaged plan leaves the message of the part it
  // breaks and an otherwise empty form.
  function restore(fragment) {
    form.remembered.clear();
    let plan;
    try {
      plan = parseFragment(fragment);
    } catch (error) {
      setOptions([]);
      form.args = null;
      update();
      $(error.where === 'options' ? 'options-message' : 'plan-message').textContent = error.message;
      return;
    }
    setOptions(plan.args);
    form.args = null;
    const learned = learn(plan.args, manualTest(plan.args));
    const fields = learned.fields;
    if (plan.values.length > fields.length) {
      form.fields = fields;
      update();
      $('plan-message').textContent =
        `Der Link enthält ${plan.values.length} Antworten, der Plan hat aber nur ${fields.length} Fragen.`;
      return;
    }
    plan.values.forEach((value, i) => {
      fields[i].raw = value;
    });
    if (fields.some((field) => check(field).message)) {
      for (const field of fields) if (!check(field).message) field.raw = '';
    }
    form.fields = fields;
    form.args = plan.args;
    form.shape = '';
    update();
  }

  function saveAnswers() {
    if (form.fields.some((field) => check(field).message)) {
      $('plan-message').textContent = 'Erst die markierten Felder berichtigen, dann speichern.';
      return;
    }
    download(ANSWERS_FILE, answersInput(form.fields));
  }

  // A file as the form saves it goes into the form; any other runs in the dialogue, as the
  // console program reads it.
  async function loadAnswers(file) {
    const bytes = new Uint8Array(await file.arrayBuffer());
    const lines = latin1.decode(bytes).split('\n');
    if (lines[lines.length - 1] === '') lines.pop();
    const fields = form.fields;
    const fits =
      lines.length === fields.length &&
      lines.every((line, i) => {
        const probe = { ...fields[i], raw: line };
        return (fields[i].manual && line === KEEP) || check(probe).answer === line;
      });
    if (fits) {
      lines.forEach((line, i) => {
        fields[i].raw = fields[i].manual && line === KEEP ? '' : line;
        form.remembered.set(fields[i].key, fields[i].raw);
      });
      form.shape = '';
      update();
      $('plan-message').textContent = `${file.name} geladen.`;
      return;
    }
    showView('dialog');
    $('command-line').value = ['werksverbundplan', ...form.args].join(' ');
    startDialog(bytes);
    $('dialog-state').textContent =
      `${file.name} passt nicht zu diesem Formular; der Dialog führt die Datei aus, wie das Konsolenprogramm sie liest. ` +
      $('dialog-state').textContent;
  }

  // ---- the dialogue ---------------------------------------------------------------------------

  const dialog = { args: [], lines: [], ended: false, file: null };

  function parseCommandLine(text) {
    const words = text
      .trim()
      .split(/\s+/)
      .filter((word) => word !== '');
    if (words.length > 0 && /(^|[/\\])werksverbundplan(\.exe|\.js)?$/i.test(words[0]))
      words.shift();
    return words;
  }

  function startDialog(file) {
    dialog.args = parseCommandLine($('command-line').value);
    dialog.lines = [];
    dialog.ended = file !== null;
    dialog.file = file;
    runDialog();
  }

  const WANTED = {
    whole: 'eine ganze Zahl',
    real: 'eine Zahl',
    choice: 'einen Buchstaben',
  };

  function runDialog() {
    const input = dialog.file || encoder.encode(dialog.lines.map((line) => line + '\n').join(''));
    const run = runCore(dialog.args, input, dialog.ended);
    const text = $('dialog-text');
    text.replaceChildren();
    const out = (value) => {
      const span = document.createElement('span');
      span.className = 'out';
      span.textContent = value;
      text.append(span);
    };
    let offset = 0;
    for (const read of run.reads) {
      out(read.prompt);
      offset += read.prompt.length;
      if (read.answer !== '') {
        const typed = document.createElement('span');
        typed.className = 'typed';
        typed.textContent = read.answer;
        text.append(typed);
      }
    }
    out(run.output.slice(offset));
    const errors = $('dialog-errors');
    errors.textContent = run.errors;
    errors.hidden = run.errors === '';
    const line = $('dialog-line');
    if (run.waiting) {
      const letters =
        run.waiting.kind === 'choice' ? ` (${run.waiting.choices.split('').join(', ')})` : '';
      // The question itself too, for those who do not see the console above.
      const question = run.waiting.prompt.split('\n').pop().trim();
      $('dialog-state').textContent =
        `${question} – das Programm wartet auf ${WANTED[run.waiting.kind]}${letters}.`;
      line.disabled = false;
      $('dialog-end').disabled = false;
    } else {
      $('dialog-state').textContent = `Programm beendet, Rückgabewert ${run.status}.`;
      line.disabled = true;
      $('dialog-end').disabled = true;
    }
    text.scrollTop = text.scrollHeight;
    showFiles($('dialog-files'), run.files);
  }

  // ---- views and start ------------------------------------------------------------------------

  function showView(name) {
    for (const view of ['form', 'dialog']) {
      $('view-' + view).hidden = view !== name;
      $('tab-' + view).setAttribute('aria-pressed', String(view === name));
    }
  }

  function wire() {
    buildOptions();
    $('plan').addEventListener('submit', (event) => event.preventDefault());
    $('tab-form').addEventListener('click', () => showView('form'));
    $('tab-dialog').addEventListener('click', () => {
      showView('dialog');
      if (dialog.lines.length === 0 && !dialog.ended && $('dialog-text').childElementCount === 0) {
        startDialog(null);
      }
    });
    $('save-answers').addEventListener('click', saveAnswers);
    $('load-answers').addEventListener('change', (event) => {
      const file = event.target.files[0];
      event.target.value = '';
      if (file) loadAnswers(file);
    });
    $('run-answers').addEventListener('change', async (event) => {
      const file = event.target.files[0];
      event.target.value = '';
      if (file) startDialog(new Uint8Array(await file.arrayBuffer()));
    });
    $('dialog-start').addEventListener('submit', (event) => {
      event.preventDefault();
      startDialog(null);
      $('dialog-line').focus();
    });
    $('dialog-answer').addEventListener('submit', (event) => {
      event.preventDefault();
      const line = $('dialog-line');
      if (line.disabled) return;
      dialog.lines.push(line.value);
      line.value = '';
      runDialog();
      if (!line.disabled) line.focus();
    });
    const endInput = () => {
      dialog.ended = true;
      runDialog();
    };
    $('dialog-end').addEventListener('click', endInput);
    $('dialog-line').addEventListener('keydown', (event) => {
      if (event.ctrlKey && (event.key === 'd' || event.key === 'D')) {
        event.preventDefault();
        endInput();
      }
    });
    window.addEventListener('hashchange', () => restore(location.hash));
  }

  function start(module) {
    core = module;
    wire();
    let fragment = location.hash;
    if (fragment.length <= 1) {
      try {
        fragment = localStorage.getItem(STORAGE_KEY) || '';
      } catch (error) {
        fragment = '';
      }
    }
    restore(fragment);
    $('loading').hidden = true;
    document.body.dataset.ready = 'true';
    performance.mark('werksverbundplan-first-results');
  }

  const failed = () => {
    $('loading').textContent = 'Das Rechenwerk konnte nicht geladen werden.';
  };
  try {
    // The core is compiled while it is created; `ready` settles once it can run.
    const planner = createPlanner();
    Promise.resolve(planner.ready || planner).then(start, failed);
  } catch (error) {
    failed();
  }
})();
