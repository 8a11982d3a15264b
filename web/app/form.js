// The form: the options, one field per question the core asks, and the run of the whole plan on
// every change. The questions are learned by running the core; nothing of the dialogue is
// written down here.
import { runCore } from './core.js';
import { $, encoder } from './dom.js';
import { answerOf, answersInput, check, makeField, refreshField } from './fields.js';
import { layoutFields, showGuidance } from './groups.js';
import { showResults } from './results.js';

// The switches the form offers, in the one order in which it passes them.
export const OPTIONS = [
  { flag: '-xl', text: 'XL-Varianten (Minen und Fabriken auch in XL)' },
  { flag: '-or', text: 'Fünf weitere Völker' },
  { flag: '-d', text: 'Ergebnisse als Datei (Ergebnis.txt)' },
  { flag: '-br', text: 'Übersicht der Variablen (Eingaben-Variablen.txt)' },
  { flag: '-es', text: 'Unberücksichtigten EZ-Überschuss zeigen' },
  { flag: '-m', text: 'Berechnete Werte von Hand ersetzen' },
  { flag: '-h', text: 'Hilfedatei (readme.txt)' },
];
const CHOICE_WORDS = { j: 'ja', n: 'nein' };

export const form = {
  args: null,
  fields: [],
  shape: '',
  run: null,
  // What each question was answered, by its memory key, also for questions the options ask no
  // more: switching them back brings the answers back.
  remembered: new Map(),
};
const baseKeysCache = new Map();
const listeners = { shown: () => {}, change: () => {}, typing: () => {}, typed: () => {} };

// `shown` hears of every plan the form shows; `change` is told before an option or a choice
// changes the plan, `typing` before a text field does, `typed` when the field loses the focus.
export function listen(events) {
  Object.assign(listeners, events);
}

// A question's key in the memory: its label, numbered where the same label comes again.
export function memoryKeys(fields) {
  const seen = new Map();
  for (const field of fields) {
    const count = (seen.get(field.key) || 0) + 1;
    seen.set(field.key, count);
    field.memory = count === 1 ? field.key : `${field.key}#${count}`;
  }
}

// The manual-value fields are the questions that -m adds: those the same options without -m
// do not ask.
export function manualTest(args) {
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
// until it reaches the end; returns the questions and the finished run. Each question is
// answered `values[i]` when given, else what `memory` holds for it.
export function learn(args, isManual, memory = form.remembered, values = null) {
  const fields = [];
  for (let guard = 0; guard < 1000; guard += 1) {
    const run = runCore(args, answersInput(fields), false);
    if (!run.waiting) {
      run.reads.slice(0, fields.length).forEach((read, i) => refreshField(fields[i], read));
      memoryKeys(fields);
      return { fields, run };
    }
    const field = makeField(run.waiting, isManual);
    fields.push(field);
    memoryKeys(fields);
    field.raw = values ? (values[fields.length - 1] ?? '') : (memory.get(field.memory) ?? '');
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
  memoryKeys(fields);
  return run;
}

function currentArgs() {
  return OPTIONS.filter((option) => $('opt' + option.flag).checked).map((option) => option.flag);
}

export function setOptions(args) {
  for (const option of OPTIONS) $('opt' + option.flag).checked = args.includes(option.flag);
}

export function buildOptions() {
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
    box.addEventListener('change', () => {
      listeners.change();
      update();
    });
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

function fieldRow(field, i) {
  const id = 'field-' + i;
  const row = document.createElement('div');
  row.className =
    'field' + (field.group && i > 0 ? ' group' : '') + (field.manual ? ' manual' : '');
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
  // Empty keeps the computed value; the group's hint says so once for all its fields.
  if (field.manual && field.about.topic === 'manual') described.push('hint-manual');
  if (field.about.computed !== '') {
    const computed = document.createElement('p');
    computed.className = 'computed';
    computed.id = id + '-computed';
    row.append(computed);
    described.push(computed.id);
  }
  // Counts below 0 are taken as the console program takes them, with a warning.
  const warning = document.createElement('p');
  warning.className = 'warning';
  warning.id = id + '-warning';
  row.append(message, warning);
  described.push(warning.id);
  control.setAttribute('aria-describedby', described.join(' '));
  // A choice that holds no valid letter (from a damaged link) shows none, so that the
  // field matches its message and picking any letter counts as a change.
  if (field.kind === 'choice') control.value = check(field).answer ?? '';
  else control.value = field.raw;
  control.addEventListener(field.kind === 'choice' ? 'change' : 'input', () => {
    if (field.kind === 'choice') listeners.change();
    else listeners.typing(control);
    field.raw = control.value;
    update();
  });
  if (field.kind !== 'choice') control.addEventListener('blur', () => listeners.typed(control));
  return row;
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
    layoutFields(fields, fieldRow, optionQuestions, questions);
  }
  fields.forEach((field, i) => {
    const label = $('field-' + i + '-label');
    const parts = [];
    // A manual field's line before it is the console's computed value, which stands below it.
    if (field.before && !field.manual) {
      const before = document.createElement('span');
      before.className = 'before';
      before.textContent = field.before;
      parts.push(before, document.createElement('br'));
    }
    parts.push(document.createTextNode(field.label));
    label.replaceChildren(...parts);
    const computed = $('field-' + i + '-computed');
    if (computed) computed.textContent = 'berechnet: ' + field.about.computed;
  });
}

// Shows each field's message; true when every field holds a valid answer.
function showChecks() {
  let valid = true;
  form.fields.forEach((field, i) => {
    const result = check(field);
    const control = $('field-' + i);
    $('field-' + i + '-message').textContent = result.message || '';
    const negative = !field.manual && field.kind === 'whole' && /^-[1-9]/.test(result.answer || '');
    $('field-' + i + '-warning').textContent = negative
      ? 'Eine negative Anzahl: das Programm rechnet damit, die Ergebnisse sind aber kaum sinnvoll.'
      : '';
    if (result.message) {
      control.setAttribute('aria-invalid', 'true');
      valid = false;
    } else {
      control.removeAttribute('aria-invalid');
    }
  });
  return valid;
}

// Runs the plan of the form and shows it.
export function update() {
  const args = currentArgs();
  $('options-message').textContent = '';
  $('plan-message').textContent = '';
  $('plan-status').textContent = '';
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
  for (const field of form.fields) form.remembered.set(field.memory, field.raw);
  renderFields();
  if (run) showGuidance(run, $('guidance-notes'), $('guidance-warning'));
  const valid = showChecks() && run !== null;
  if (valid) form.run = run;
  showResults({ run, fields: form.fields, valid, args });
  listeners.shown(valid);
}

// The plan as it stands: its options and every answer remembered.
export const currentState = () => ({
  args: form.args.slice(),
  answers: new Map(form.remembered),
});

// Shows a plan: its options and answers, or fields already learned for them.
export function showState({ args, answers, fields = null }) {
  setOptions(args);
  form.remembered = new Map(answers);
  form.args = fields ? args.slice() : null;
  form.fields = fields || [];
  form.shape = '';
  update();
}

// The answer a value would give, guessed before its question is known: an empty field most
// often is a count.
const guessed = (value) => (value.trim() === '' ? '0' : value.trim().toLowerCase());

// The questions of a plan whose values are given in their order. Each run gives the core every
// value still to place as it would be answered, so that a plan typed as the form writes it takes
// one run; where a guess proves wrong (the question was of another kind), the next run goes on
// from there.
function learnValues(args, isManual, values) {
  const fields = [];
  for (let guard = 0; guard < 1000; guard += 1) {
    const base = fields.length;
    const guesses = values.slice(base, 1000).map(guessed);
    const known = fields.map((field) => answerOf(field) + '\n').join('');
    const input = encoder.encode(known + guesses.map((guess) => guess + '\n').join(''));
    const run = runCore(args, input, false);
    const asked = run.reads.filter((read) => read.kind !== 'end');
    let matched = true;
    for (let k = base; k < asked.length && matched; k += 1) {
      const field = makeField(asked[k], isManual);
      field.raw = values[k] ?? '';
      fields.push(field);
      matched = answerOf(field) === guesses[k - base];
    }
    if (!matched) continue;
    if (run.waiting) {
      const field = makeField(run.waiting, isManual);
      field.raw = values[fields.length] ?? '';
      fields.push(field);
      continue;
    }
    memoryKeys(fields);
    // Values left over were read by the closing wait; the plan's own run has none.
    return values.length > fields.length
      ? learn(args, isManual, answersOf(fields))
      : { fields, run };
  }
  throw new Error('Der Plan hört nicht auf zu fragen.');
}

// The fields of a plan given in the order of its questions (a link, a file): where one value
// is not valid, it alone is kept, so that the form shows what is wrong and nothing else.
export function fieldsFromValues(args, values) {
  const { fields } = learnValues(args, manualTest(args), values);
  if (fields.some((field) => check(field).message)) {
    for (const field of fields) if (!check(field).message) field.raw = '';
  }
  return fields;
}

export const answersOf = (fields) => new Map(fields.map((field) => [field.memory, field.raw]));
