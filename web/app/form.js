// The form: the options, one field per question of the plan, each with its message. It draws
// the plan the page evaluated and tells of every edit; it runs nothing and reads nothing back.
import { $ } from './dom.js';
import { costable } from './cost.js';
import { check } from './fields.js';
import { layoutFields, wrappable } from './groups.js';
import { OPTIONS } from './options.js';

const CHOICE_WORDS = { j: 'ja', n: 'nein' };

const form = { fields: [], shape: '' };
// `edit(memory, raw, typing)` hears a field's new text, `typed()` the end of typing into one,
// `options(args)` the options ticked, `cost(memory)` asks what a count costs.
const listeners = { edit: () => {}, typed: () => {}, options: () => {}, cost: () => {} };

export function listen(events) {
  Object.assign(listeners, events);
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
      const args = OPTIONS.filter((o) => $('opt' + o.flag).checked).map((o) => o.flag);
      listeners.options(args);
    });
  }
}

// Enter moves to the next question and Shift+Enter to the one before, as the console's Enter
// goes on to the next question.
function moveFrom(control, back) {
  const controls = [...document.querySelectorAll('#plan [id^="field-"]:is(input, select)')];
  const next = controls[controls.indexOf(control) + (back ? -1 : 1)];
  if (next) next.focus();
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
  // Out of the Tab order, so that Tab still goes from count to count; Alt+K asks from the field.
  if (costable(field)) {
    const cost = document.createElement('button');
    cost.type = 'button';
    cost.className = 'cost';
    cost.id = id + '-cost';
    cost.tabIndex = -1;
    cost.textContent = 'Was kostet das?';
    cost.title = 'Auch mit Alt+K im Feld';
    cost.setAttribute('aria-describedby', label.id);
    cost.addEventListener('click', () => listeners.cost(form.fields[i].memory));
    row.insertBefore(cost, message);
    described.push('hint-cost');
  }
  control.setAttribute('aria-describedby', described.join(' '));
  // A choice that holds no valid letter (from a damaged link) shows none, so that the
  // field matches its message and picking any letter counts as a change.
  if (field.kind === 'choice') control.value = check(field).answer ?? '';
  else control.value = field.raw;
  control.addEventListener(field.kind === 'choice' ? 'change' : 'input', () => {
    listeners.edit(form.fields[i].memory, control.value, field.kind !== 'choice');
  });
  control.addEventListener('blur', () => listeners.typed());
  control.addEventListener('keydown', (event) => {
    if (event.altKey && event.key.toLowerCase() === 'k' && costable(field)) {
      event.preventDefault();
      listeners.cost(form.fields[i].memory);
      return;
    }
    if (event.key !== 'Enter' || event.altKey || event.ctrlKey || event.metaKey) return;
    event.preventDefault();
    moveFrom(control, event.shiftKey);
  });
  return row;
}

// Builds the fields anew when the questions changed, else only their labels.
function renderFields(args) {
  const fields = form.fields;
  const shape = args.join(' ') + '|' + fields.map((f) => f.kind + f.choices + f.manual).join(',');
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
    parts.push(...wrappable(field.label));
    label.replaceChildren(...parts);
    const computed = $('field-' + i + '-computed');
    if (computed) computed.textContent = 'berechnet: ' + field.about.computed;
    // The plan's text, unless the field shows it already (so a field being typed into keeps
    // its caret).
    const control = $('field-' + i);
    const value = field.kind === 'choice' ? (check(field).answer ?? '') : field.raw;
    if (control.value !== value) control.value = value;
  });
}

// Shows each field's message.
function showChecks() {
  form.fields.forEach((field, i) => {
    const result = check(field);
    const control = $('field-' + i);
    $('field-' + i + '-message').textContent = result.message || '';
    const negative = !field.manual && field.kind === 'whole' && /^-[1-9]/.test(result.answer || '');
    $('field-' + i + '-warning').textContent = negative
      ? 'Eine negative Anzahl: das Programm rechnet damit, die Ergebnisse sind aber kaum sinnvoll.'
      : '';
    if (result.message) control.setAttribute('aria-invalid', 'true');
    else control.removeAttribute('aria-invalid');
  });
}

// The answer of the field the user is in, by its key in the plan, or null.
export function focusedAnswer() {
  const match = /^field-(\d+)$/.exec(document.activeElement?.id || '');
  return match ? (form.fields[Number(match[1])]?.memory ?? null) : null;
}

// Draws a plan's options and fields as the runner evaluated them.
export function renderForm(args, fields) {
  for (const option of OPTIONS) $('opt' + option.flag).checked = args.includes(option.flag);
  form.fields = fields;
  renderFields(args);
  showChecks();
}
