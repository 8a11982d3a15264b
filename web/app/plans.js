// Named plans kept in the browser. Every change of the open plan is kept at once; a plan opened
// from a link, a pasted code or the example is a new entry, so that no stored plan changes until
// it is edited. Two tabs never overwrite each other: a change in one shows in the other, and a
// plan changed in both is kept in both versions.
import { $ } from './dom.js';
import { LONGEST_ANSWER } from './fields.js';
import { OPTIONS, answersOf, currentState, fieldsFromValues, form, showState } from './form.js';
import { PlanError, parseFragment, planFragment } from './sharing.js';
import {
  onOtherTab,
  readEntry,
  readStorage,
  removeEarlier,
  removeEntry,
  writeEntry,
  writeOpen,
} from './storage.js';
import { step } from './undo.js';
import examplePlanText from '../../examples/plan.txt';

const LONGEST_NAME = 60;
// The options the README runs the example plan with.
const EXAMPLE_ARGS = ['-d'];

const plans = new Map(); // id -> { name, created, changed, rev, args, answers, fragment }
let openId = null;
let storageTrouble = '';

const NOT_ALLOWED =
  'Der Browser lässt diese Seite nichts speichern (etwa in einem privaten Fenster): die Pläne bleiben nur, solange die Seite offen ist. Link, Plan-Code und Antwortdatei halten einen Plan auch so.';
const FULL =
  'Der Speicher des Browsers ist voll: die letzte Änderung steht nur auf dieser Seite. Alte Pläne löschen oder den Plan als Antwortdatei sichern.';

function trouble(outcome) {
  if (outcome === 'ok') return;
  storageTrouble = outcome === 'full' ? FULL : NOT_ALLOWED;
  showPlansMessage('');
}

function showPlansMessage(text) {
  $('plans-message').textContent = [storageTrouble, text].filter((t) => t).join(' ');
}

const two = (n) => String(n).padStart(2, '0');
function dateName(when) {
  const d = new Date(when);
  return `Plan vom ${two(d.getDate())}.${two(d.getMonth() + 1)}.${d.getFullYear()} ${two(d.getHours())}:${two(d.getMinutes())}`;
}

function nameTaken(name, exceptId = null) {
  for (const [id, plan] of plans) if (id !== exceptId && plan.name === name) return true;
  return false;
}

function uniqueName(base) {
  const stem = base.slice(0, LONGEST_NAME);
  if (!nameTaken(stem)) return stem;
  for (let n = 2; ; n += 1) {
    const suffix = ` (${n})`;
    const name = stem.slice(0, LONGEST_NAME - suffix.length) + suffix;
    if (!nameTaken(name)) return name;
  }
}

const newId = () => Date.now().toString(36) + Math.random().toString(36).slice(2, 8);

// A stored entry, read only as answers: anything else than this page writes is left alone.
function parseEntry(text) {
  let data;
  try {
    data = JSON.parse(text);
  } catch (error) {
    return null;
  }
  const isText = (value, longest) => typeof value === 'string' && value.length <= longest;
  if (!data || typeof data !== 'object') return null;
  if (!isText(data.name, LONGEST_NAME) || data.name.trim() === '') return null;
  if (!Array.isArray(data.args) || !Array.isArray(data.answers)) return null;
  const flags = OPTIONS.map((option) => option.flag);
  if (
    data.args.some((flag) => !flags.includes(flag)) ||
    new Set(data.args).size !== data.args.length
  )
    return null;
  if (data.answers.length > 5000) return null;
  const answers = new Map();
  for (const pair of data.answers) {
    if (!Array.isArray(pair) || !isText(pair[0], 1000) || typeof pair[1] !== 'string') return null;
    // Longer than any answer: kept just long enough for the field to say so.
    answers.set(pair[0], pair[1].slice(0, LONGEST_ANSWER + 1));
  }
  const number = (value) => (Number.isSafeInteger(value) && value >= 0 ? value : 0);
  return {
    name: data.name,
    created: number(data.created),
    changed: number(data.changed),
    rev: number(data.rev),
    args: OPTIONS.map((option) => option.flag).filter((flag) => data.args.includes(flag)),
    answers,
    fragment: isText(data.fragment, 100000) ? data.fragment : '',
  };
}

const entryText = (plan) =>
  JSON.stringify({
    name: plan.name,
    created: plan.created,
    changed: plan.changed,
    rev: plan.rev,
    args: plan.args,
    answers: [...plan.answers],
    fragment: plan.fragment,
  });

const sameContent = (plan, state) =>
  plan.args.join(' ') === state.args.join(' ') &&
  JSON.stringify([...plan.answers]) === JSON.stringify([...state.answers]);

// Writes the plan, unless another tab changed it since this one read it: then that version
// stays and this one becomes an entry of its own.
function store(id) {
  const plan = plans.get(id);
  const stored = readEntry(id);
  const theirs = stored === null ? null : parseEntry(stored);
  if (theirs && theirs.rev !== plan.rev && !sameContent(theirs, plan)) {
    const copyId = newId();
    plans.set(id, theirs);
    plans.set(copyId, { ...plan, name: uniqueName(`${theirs.name} (dieser Tab)`), rev: 0 });
    if (openId === id) openId = copyId;
    trouble(writeEntry(copyId, entryText(plans.get(copyId))));
    trouble(writeOpen(openId));
    showPlansMessage(
      `„${theirs.name}“ wurde zugleich in einem anderen Tab geändert; beide Fassungen stehen in der Liste, diese als „${plans.get(copyId).name}“.`,
    );
    showList();
    return;
  }
  plan.rev = (theirs ? theirs.rev : plan.rev) + 1;
  trouble(writeEntry(id, entryText(plan)));
}

function addPlan(name, state) {
  const id = newId();
  const now = Date.now();
  plans.set(id, {
    name: uniqueName(name),
    created: now,
    changed: now,
    rev: 0,
    args: state.args.slice(),
    answers: new Map(state.answers),
    fragment: state.fragment || '',
  });
  store(id);
  return id;
}

function open(id, state = plans.get(id)) {
  openId = id;
  trouble(writeOpen(id));
  showState(state);
  showList();
}

// Told after every run the form shows: the open plan keeps what it now holds, and the link
// shows it when every answer is valid.
export function keepOpenPlan(valid) {
  const plan = plans.get(openId);
  if (!plan) return;
  const state = currentState();
  let fragment = plan.fragment;
  if (valid) {
    fragment = planFragment(form.args, form.fields);
    try {
      history.replaceState(null, '', '#' + fragment);
    } catch (error) {
      // The link field still shows the plan.
    }
  }
  $('plan-link').value = location.href.split('#')[0] + '#' + fragment;
  if (sameContent(plan, state) && plan.fragment === fragment) return;
  Object.assign(plan, { args: state.args, answers: state.answers, fragment, changed: Date.now() });
  store(openId);
}

// A plan given as the part of a link after "#": its state, and the message of what is wrong.
function fromFragment(fragment) {
  let plan;
  try {
    plan = parseFragment(fragment);
  } catch (error) {
    if (!(error instanceof PlanError)) throw error;
    return { state: { args: [], answers: new Map() }, where: error.where, message: error.message };
  }
  const fields = fieldsFromValues(plan.args, plan.values);
  const state = { args: plan.args, answers: answersOf(fields), fields };
  if (plan.values.length > fields.length) {
    for (const field of fields) field.raw = '';
    state.answers = answersOf(fields);
    return {
      state,
      where: 'plan',
      message: `Der Link enthält ${plan.values.length} Antworten, der Plan hat aber nur ${fields.length} Fragen.`,
    };
  }
  return { state };
}

function showFragmentMessage({ where, message }) {
  if (message) $(where === 'options' ? 'options-message' : 'plan-message').textContent = message;
}

// Opens a link's plan or a pasted code as a new entry.
export function openFragment(fragment, { asStep = true } = {}) {
  const opened = fromFragment(fragment.replace(/^#/, ''));
  if (asStep) step();
  const id = addPlan(dateName(Date.now()), {
    ...opened.state,
    fragment: fragment.replace(/^#/, ''),
  });
  open(id, opened.state);
  showFragmentMessage(opened);
}

export function newPlan() {
  step();
  open(addPlan(dateName(Date.now()), { args: [], answers: new Map() }));
}

export function openExample() {
  const lines = examplePlanText.replace(/\n$/, '').split('\n');
  const fields = fieldsFromValues(EXAMPLE_ARGS, lines);
  const state = { args: EXAMPLE_ARGS, answers: answersOf(fields), fields };
  step();
  open(addPlan('Beispielplan', state), state);
}

export function copyPlan() {
  const plan = plans.get(openId);
  step();
  open(addPlan(`${plan.name} (Kopie)`, plan));
}

export function deletePlan() {
  step();
  trouble(removeEntry(openId));
  plans.delete(openId);
  const rest = [...plans.entries()].sort((a, b) => b[1].changed - a[1].changed);
  if (rest.length > 0) open(rest[0][0]);
  else open(addPlan(dateName(Date.now()), { args: [], answers: new Map() }));
}

export function renamePlan(text) {
  const name = text.trim();
  if (name.length < 1 || name.length > LONGEST_NAME) {
    showPlansMessage(`Ein Name hat 1 bis ${LONGEST_NAME} Zeichen.`);
    return;
  }
  if (nameTaken(name, openId)) {
    showPlansMessage(`„${name}“ heißt schon ein anderer Plan.`);
    return;
  }
  plans.get(openId).name = name;
  store(openId);
  showPlansMessage('');
  showList();
}

export function openListed(id) {
  if (id === openId || !plans.has(id)) return;
  step();
  open(id);
}

export const openPlanName = () => plans.get(openId)?.name ?? '';

// What an undo step keeps, and how it is shown again: the plan open then, as it was.
export const stepState = () => ({ id: openId, name: openPlanName(), ...currentState() });

export function showStepState(state) {
  if (!plans.has(state.id)) {
    const now = Date.now();
    plans.set(state.id, {
      name: uniqueName(state.name),
      created: now,
      changed: now,
      rev: 0,
      args: state.args,
      answers: state.answers,
      fragment: '',
    });
  }
  open(state.id, state);
}

function showList() {
  const list = $('plan-list');
  const sorted = [...plans.entries()].sort((a, b) => a[1].created - b[1].created);
  list.replaceChildren(
    ...sorted.map(([id, plan]) => {
      const option = document.createElement('option');
      option.value = id;
      option.textContent = plan.name;
      return option;
    }),
  );
  list.value = openId;
  $('plan-name').value = openPlanName();
}

// Another tab wrote or removed a plan: the list follows, and so does the open plan.
function fromOtherTab(id, text) {
  if (text === null) {
    if (id !== openId) plans.delete(id);
    showList();
    return;
  }
  const theirs = parseEntry(text);
  if (!theirs) return;
  const mine = plans.get(id);
  plans.set(id, theirs);
  if (id === openId && mine && !sameContent(mine, theirs)) {
    showState(theirs);
    showPlansMessage(
      'Dieser Plan wurde in einem anderen Tab geändert; hier steht jetzt dessen Fassung.',
    );
  }
  showList();
}

// The plans stored, the one an earlier page kept taken over as "Letzter Plan"; then the plan
// the link names, or the one open last.
export function startPlans() {
  const stored = readStorage();
  if (!stored.available) storageTrouble = NOT_ALLOWED;
  let damaged = 0;
  for (const [id, text] of stored.entries) {
    const plan = parseEntry(text);
    if (plan) plans.set(id, plan);
    else damaged += 1;
  }
  if (plans.size === 0 && stored.earlier) {
    const earlier = fromFragment(stored.earlier.replace(/^#/, ''));
    addPlan('Letzter Plan', earlier.state);
    removeEarlier();
  }
  onOtherTab(fromOtherTab);
  const hash = location.hash.replace(/^#/, '');
  const linked = [...plans.entries()].find(([, plan]) => hash !== '' && plan.fragment === hash);
  if (linked) open(linked[0]);
  else if (hash !== '') openFragment(hash, { asStep: false });
  else if (stored.open && plans.has(stored.open)) open(stored.open);
  else if (plans.size > 0)
    open([...plans.entries()].sort((a, b) => b[1].changed - a[1].changed)[0][0]);
  else open(addPlan(dateName(Date.now()), { args: [], answers: new Map() }));
  showPlansMessage(
    damaged > 0
      ? `${damaged} gespeicherte Einträge sind beschädigt oder stammen nicht von dieser Seite; sie bleiben unberührt und ungelesen.`
      : '',
  );
}
