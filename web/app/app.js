// The page's shell: every action of the user or of another tab goes through `dispatch`, which
// changes the plans (the store), records the step (the history) and calls `refresh`, which alone
// evaluates the plan on screen, draws it and writes the address. Messages belong to the plan
// they were said for and go at its next change or when another plan opens.
import { buildList, buildListText, comparisonModel, itemText } from './compare.js';
import { showComparison } from './compare_view.js';
import { costVariant } from './cost.js';
import { answersFileName, buildListFileName, nameFromFile } from './file_names.js';
import { UNCHOSEN, fieldName, keptValue } from './fields.js';
import { $ } from './dom.js';
import { createHistory } from './history.js';
import { mineNeeds, withoutMineYields } from './mine_needs.js';
import {
  LONGEST_NAME,
  PlanError,
  countMessage,
  comparisonCode,
  isComparison,
  parseCode,
  parseComparison,
  planCode,
  sameCode,
} from './plan_code.js';
import { createStore, sameContent } from './plan_store.js';
import { focusedAnswer, renderForm } from './form.js';
import { showGuidance } from './groups.js';
import { showPlans } from './plans_view.js';
import { showPrintTitle, showResults } from './results.js';
import { showCommand } from './answers_file.js';
import { evaluate, planFromValues } from './runner.js';
import { showView } from './views.js';
import { browserStorage, onOtherTab } from './storage.js';

const NOT_ALLOWED =
  'Der Browser lässt diese Seite nichts speichern (etwa in einem privaten Fenster): die Pläne bleiben nur, solange die Seite offen ist. Link, Plan-Code und Antwortdatei halten einen Plan auch so.';
const FULL =
  'Der Speicher des Browsers ist voll: die letzte Änderung steht nur auf dieser Seite. Alte Pläne löschen oder den Plan als Antwortdatei sichern.';

const storage = browserStorage();
const messages = new Map(); // plan id -> { concern: text }
const store = createStore(storage, { said: (id, text) => say(id, 'plans', text) });
const history = createHistory();
let openId = null;
let shownId = null; // the plan whose results are on screen
let previousId = null; // the plan open before the open one
let compared = null; // { a, b }: the plans set side by side, once the comparison was shown
let costing = null; // { id, memory, change }: what one count of a plan costs, while asked
let startNote = '';
let deferred = false; // another tab's version of the open plan waits for the field to be left

function keepOnly(concern) {
  const text = messages.get(openId)?.[concern];
  messages.delete(openId);
  if (text) say(openId, concern, text);
}

function say(id, concern, text) {
  if (!messages.has(id)) messages.set(id, {});
  messages.get(id)[concern] = text;
}

const two = (n) => String(n).padStart(2, '0');
function dateName(when = Date.now()) {
  const d = new Date(when);
  return `Plan vom ${two(d.getDate())}.${two(d.getMonth() + 1)}.${d.getFullYear()} ${two(d.getHours())}:${two(d.getMinutes())}`;
}

const openPlan = () => store.plans.get(openId);
const emptyPlan = () => addIncoming(dateName(), { args: [], answers: new Map() });
// The plan changed last, or a new one where none is left.
function latestId() {
  const sorted = [...store.plans.entries()].sort((a, b) => b[1].changed - a[1].changed);
  return sorted.length > 0 ? sorted[0][0] : emptyPlan();
}
const snapshot = () => ({
  id: openId,
  plan: { ...openPlan(), answers: new Map(openPlan().answers) },
});

// The code of a plan whose every answer is valid, or null.
function codeFor(plan) {
  const evaluation = evaluate(plan);
  if (!evaluation.valid) return null;
  return planCode({ args: plan.args, values: evaluation.fields.map(keptValue), name: plan.name });
}

function open(id) {
  if (id !== openId) {
    messages.delete(openId);
    if (openId !== null) previousId = openId;
  }
  openId = id;
  storage.writeOpen(id);
}

// Gives back the plan of a history entry; true when it had to be restored.
function apply(entry) {
  const held = store.plans.get(entry.id);
  const restored = !held;
  if (restored) {
    store.restore(entry.id, { ...entry.plan, name: store.uniqueName(entry.plan.name) });
  } else {
    // A name another plan has taken since (this tab's version kept apart under a name of its
    // own) stays with that plan.
    const taken = store.nameTaken(entry.plan.name, entry.id);
    const plan = { ...entry.plan, name: taken ? held.name : entry.plan.name };
    if (!sameContent(held, plan) || held.name !== plan.name) {
      const fragment = codeFor(plan) ?? plan.fragment;
      moveTo(store.change(entry.id, { ...plan, fragment }), entry.id);
    }
  }
  // A comparison's link made two.
  for (const made of [entry.made].flat()) {
    if (made && made !== entry.id && store.plans.has(made)) {
      store.remove(made);
      messages.delete(made);
    }
  }
  open(store.plans.has(entry.id) ? entry.id : openId);
  return restored;
}

// A write of the plan `id` that found another tab's version there: this tab's stands at `to`.
function moveTo(to, id) {
  if (to === id) return;
  history.moved(id, to);
  if (openId === id) openId = to;
  storage.writeOpen(openId);
}

// Writes a change of the open plan.
function changeOpen(change) {
  const plan = { ...openPlan(), ...change };
  const fragment = codeFor(plan) ?? plan.fragment;
  moveTo(store.change(openId, { ...change, fragment }), openId);
}

// A plan that came in (a link, a code, a file, the example) as a new entry; returns its id.
// `source` is the code it came from, which finds it again while its answers do not fit.
function addIncoming(name, content, source = '') {
  const unique = store.uniqueName(name);
  const fragment = codeFor({ ...content, name: unique }) ?? source;
  return store.add(unique, { ...content, fragment });
}

// A missing choice stays unchosen, so that no result is computed with a letter the link did
// not carry.
const missing = (field) => (field.kind === 'choice' ? UNCHOSEN : '');

// The entry that holds a code's plan unchanged, else a new entry ({ id, made }).
function entryFor(text, parsed, what) {
  const same = [...store.plans].find(([, plan]) => sameCode(text, plan.fragment));
  if (same) return { id: same[0], made: false };
  // A link with no answers at all is a plan just begun: its choices take their defaults.
  const fill = parsed.values.length > 0 ? missing : () => '';
  const plan = planFromValues(parsed.args, parsed.values, fill);
  const id = addIncoming(parsed.name || dateName(), plan, text);
  if (parsed.hasAnswers) {
    const count = countMessage(what, parsed.values, plan.questions);
    if (count) say(id, 'plan', count);
  }
  return { id, made: true };
}

// Opens a link's plan or a pasted code: the entry that holds it unchanged, else a new entry. A
// comparison opens its two plans so, and shows them side by side.
function openCode(code, what) {
  const text = code.replace(/^#/, '');
  let parsed;
  try {
    parsed = isComparison(text)
      ? parseComparison(text, what)
      : [{ code: text, plan: parseCode(text, what) }];
  } catch (error) {
    if (!(error instanceof PlanError)) throw error;
    say(openId, 'options', error.message);
    return false;
  }
  const before = openId === null ? null : snapshot();
  const entries = parsed.map((each) => entryFor(each.code, each.plan, what));
  const made = entries.filter((entry) => entry.made).map((entry) => entry.id);
  if (before && made.length > 0) history.record(before).made = made.length === 1 ? made[0] : made;
  for (const entry of entries) open(entry.id);
  if (entries.length === 2) {
    compared = { a: entries[0].id, b: entries[1].id };
    costing = null;
    showView('compare');
  }
  return true;
}

const ACTIONS = {
  edit({ memory, raw, typing }) {
    history.record(snapshot(), typing ? 'field:' + memory : null);
    changeOpen({ answers: new Map(openPlan().answers).set(memory, raw) });
  },
  typed() {
    history.endGroup();
  },
  options({ args }) {
    history.record(snapshot());
    changeOpen({ args });
  },
  open({ id }) {
    if (id === openId || !store.plans.has(id)) return;
    history.record(snapshot());
    open(id);
    say(id, 'status', `Plan „${openPlan().name}“ geöffnet.`);
  },
  new() {
    const entry = history.record(snapshot());
    entry.made = emptyPlan();
    open(entry.made);
  },
  example({ lines }) {
    const entry = history.record(snapshot());
    entry.made = addIncoming('Beispielplan', planFromValues(['-d'], lines));
    open(entry.made);
  },
  copy() {
    const plan = openPlan();
    const entry = history.record(snapshot());
    entry.made = addIncoming(`${plan.name} (Kopie)`, plan);
    open(entry.made);
  },
  delete() {
    const name = openPlan().name;
    history.record(snapshot());
    store.remove(openId);
    messages.delete(openId);
    open(latestId());
    say(openId, 'deleted', `„${name}“ gelöscht.`);
  },
  rename({ name: text }) {
    const name = text.trim();
    if (name.length < 1 || name.length > LONGEST_NAME) {
      say(openId, 'plans', `Ein Name hat 1 bis ${LONGEST_NAME} Zeichen.`);
      return { keepName: text };
    }
    if (store.nameTaken(name, openId)) {
      say(openId, 'plans', `„${name}“ heißt schon ein anderer Plan.`);
      return { keepName: text };
    }
    if (name === openPlan().name) return null;
    history.record(snapshot());
    changeOpen({ name });
    return null;
  },
  loaded({ fileName, fit, status }) {
    const entry = history.record(snapshot());
    const name = nameFromFile(fileName, fit.args) || dateName();
    entry.made = addIncoming(name, { args: fit.args, answers: fit.answers });
    open(entry.made);
    say(openId, 'status', status);
  },
  // The comparison starts with the plan opened before (what stands) against the open one.
  compare() {
    if (compared) return;
    const before = store.plans.has(previousId) ? previousId : openId;
    compared = { a: before, b: openId };
  },
  compareWith({ side, id }) {
    if (compared && store.plans.has(id)) compared[side] = id;
  },
  // What a count of the open plan costs: the plan against itself with one more, or without it.
  cost({ memory, change = 'more' }) {
    ACTIONS.compare();
    costing = { id: openId, memory, change };
  },
  costChange({ change }) {
    if (costing) costing.change = change;
  },
  costEnd() {
    costing = null;
  },
  // The changed plan of "Was kostet das?" as a new entry of the list.
  adopt() {
    const variant = costPlans()?.variant;
    if (!variant?.plan) return;
    const base = store.plans.get(costing.id);
    const entry = history.record(snapshot());
    entry.made = addIncoming(`${base.name}, ${variant.what}`.slice(0, LONGEST_NAME), variant.plan);
    costing = null;
    open(entry.made);
    say(openId, 'status', `„${openPlan().name}“ als neuer Plan übernommen.`);
  },
  say({ concern, text }) {
    say(openId, concern, text);
  },
  code({ code, what }) {
    openCode(code, what);
  },
  undo() {
    history.undo(snapshot(), apply);
  },
  redo() {
    history.redo(snapshot(), apply);
  },
};

// What only the comparison shows, which leaves the open plan's messages standing.
const QUIET = ['say', 'compare', 'compareWith', 'cost', 'costChange', 'costEnd'];

// Every change the user makes. Returns what the action returned.
export function dispatch(action) {
  const { type, ...rest } = action;
  // The end of typing changes nothing on screen (a click that ended it must reach its button).
  if (type === 'typed') {
    ACTIONS.typed();
    // What another tab changed in the field just left is taken now.
    if (deferred) heard(openId);
    return undefined;
  }
  const left = openId;
  // What was said of the last step goes with the next; what was said of the plan itself (the
  // other tab's version, a refused name) stays while the user edits its fields.
  if (type === 'edit' || type === 'options') keepOnly('plans');
  else if (!QUIET.includes(type)) messages.delete(openId);
  const outcome = ACTIONS[type](rest);
  refresh({ marks: openId === left && shownId === left, keepName: outcome?.keepName });
  return outcome;
}

// Another tab wrote or removed a plan.
function heard(id) {
  const ids = id === null ? [...store.plans.keys()] : [id];
  deferred = false;
  for (const each of ids) {
    const outcome = store.heard(each, openId, document.hasFocus() ? focusedAnswer() : null);
    if (outcome.moved) moveTo(outcome.moved, each);
    if (outcome === 'deferred') deferred = true;
  }
  if (!store.plans.has(openId)) open(latestId());
  refresh({ marks: false });
}

function messageOf(concern) {
  return messages.get(openId)?.[concern] ?? '';
}

function showMessages() {
  const trouble = { full: FULL, forbidden: NOT_ALLOWED }[store.trouble] ?? '';
  $('plans-message').textContent = [trouble, startNote, messageOf('plans')]
    .filter((text) => text)
    .join(' ');
  $('options-message').textContent = messageOf('options');
  $('plan-message').textContent = messageOf('plan');
  $('plan-status').textContent = messageOf('status');
  const deleted = messageOf('deleted');
  $('deleted-text').textContent = deleted;
  $('deleted-undo').hidden = deleted === '';
}

// Draws the open plan: the form, the results, the list of plans, the messages, the address.
// The mines against their need, the plan run a second time with its mine yields at 0 to tell
// how much of the need the mines' own energy makes.
function needsOf(plan, evaluation) {
  const without = withoutMineYields(plan, evaluation.fields);
  const base = without ? evaluate(without) : evaluation;
  return mineNeeds(evaluation.run, base.valid ? base.run : null);
}

// Both plans of the comparison, run through the runner like any other; a plan deleted since
// gives way to the open one.
function comparedPlans() {
  for (const side of ['a', 'b']) if (!store.plans.has(compared[side])) compared[side] = openId;
  const side = (id) => {
    const plan = store.plans.get(id);
    return { id, name: plan.name, args: plan.args, evaluation: evaluate(plan) };
  };
  return { a: side(compared.a), b: side(compared.b) };
}

// The plan of "Was kostet das?" and its variant, run in memory and never stored; null when the
// plan is gone.
function costPlans() {
  if (!costing || !store.plans.has(costing.id)) return null;
  const plan = store.plans.get(costing.id);
  const { fields } = evaluate(plan);
  if (!fields.some((field) => field.memory === costing.memory)) return null;
  const label = fieldName(fields.find((field) => field.memory === costing.memory));
  return { plan, label, variant: costVariant(plan, fields, costing.memory, costing.change) };
}

function refreshComparison() {
  const cost = costPlans();
  if (!cost) costing = null;
  const { a, b } = cost ? costSides(cost) : comparedPlans();
  const items = buildList(a.evaluation, b.evaluation);
  const shown = cost && { ...costing, label: cost.label, refused: cost.variant.refused };
  // The comparison's link, while both plans are stored and valid.
  const codes = cost ? [] : [a, b].map((side) => codeFor(store.plans.get(side.id)));
  const link =
    codes.length === 2 && codes.every(Boolean)
      ? location.href.split('#')[0] + '#' + comparisonCode(...codes)
      : '';
  const model = comparisonModel(a, b);
  showComparison(store.plans, compared, model, items, itemText, { cost: shown, link });
}

function costSides({ plan, variant }) {
  const a = { id: costing.id, name: plan.name, args: plan.args, evaluation: evaluate(plan) };
  if (variant.refused) return { a, b: a };
  const name = `${plan.name}, ${variant.what}`;
  return { a, b: { id: null, name, args: plan.args, evaluation: evaluate(variant.plan) } };
}

// The build list of the comparison as a text file's name and text, or null while a plan waits.
export function buildListFile() {
  const cost = costPlans();
  const { a, b } = cost ? costSides(cost) : comparedPlans();
  const items = buildList(a.evaluation, b.evaluation);
  if (items === null) return null;
  return { name: buildListFileName(a.name, b.name), text: buildListText(a.name, b.name, items) };
}

// The plan of one side of the comparison.
export const comparedId = (side) => (costing ? costing.id : (compared?.[side] ?? openId));

function refresh({ marks = false, keepName } = {}) {
  const plan = openPlan();
  const evaluation = evaluate(plan);
  renderForm(plan.args, evaluation.fields);
  showResults(
    {
      run: evaluation.run,
      fields: evaluation.fields,
      valid: evaluation.valid,
      args: plan.args,
      needs: evaluation.valid ? needsOf(plan, evaluation) : new Map(),
    },
    { marks },
  );
  shownId = openId;
  showGuidance(evaluation.run, $('guidance-notes'), $('guidance-warning'));
  showPlans(store.plans, openId, keepName);
  showMessages();
  $('undo').disabled = !history.canUndo;
  $('redo').disabled = !history.canRedo;
  showCommand(answersFileName(plan.name, plan.args), plan.args);
  showPrintTitle(plan.name);
  const code = evaluation.valid ? codeFor(plan) : plan.fragment;
  if (evaluation.valid) {
    try {
      window.history.replaceState(null, '', '#' + code);
    } catch (error) {
      // The link field still shows the plan.
    }
  }
  $('plan-link').value = location.href.split('#')[0] + '#' + code;
  // The comparison is drawn while it is shown; showing it dispatches, so it is drawn then.
  if (compared && !$('view-compare').hidden) refreshComparison();
}

// The open plan as the controls outside the shell need it (saving, loading).
export const openPlanState = () => ({
  name: openPlan().name,
  args: openPlan().args,
  evaluation: evaluate(openPlan()),
});

// The plans stored, the one an earlier page kept taken over as "Letzter Plan"; then the plan
// the link names, or the one open last.
export function start() {
  const damaged = store.load();
  if (damaged > 0) {
    startNote = `${damaged} gespeicherte Einträge sind beschädigt oder stammen nicht von dieser Seite; sie bleiben unberührt und ungelesen.`;
  }
  const earlier = storage.readEarlier();
  if (store.plans.size === 0 && earlier) {
    try {
      const parsed = parseCode(earlier);
      addIncoming('Letzter Plan', planFromValues(parsed.args, parsed.values, missing));
    } catch (error) {
      if (!(error instanceof PlanError)) throw error;
    }
    storage.removeEarlier();
  }
  onOtherTab(heard);
  const stored = storage.readOpen();
  if (stored && store.plans.has(stored)) openId = stored;
  else if (store.plans.size > 0) openId = latestId();
  const hash = location.hash.replace(/^#/, '');
  if (hash !== '') openCode(hash, 'Der Link');
  if (openId === null) {
    // A link refused before any plan was open: its message goes to the plan made now.
    openId = emptyPlan();
    if (messages.has(null)) messages.set(openId, messages.get(null));
  }
  storage.writeOpen(openId);
  window.addEventListener('hashchange', () => {
    const code = location.hash.replace(/^#/, '');
    if (code !== '' && code !== openPlan().fragment) {
      dispatch({ type: 'code', code, what: 'Der Link' });
    }
  });
  window.addEventListener('beforeprint', () => showPrintTitle(openPlan().name));
  refresh();
}
