// The plan runner: a plan ({ args, answers }) in, its questions, checks and finished run out.
// It is the only place that runs the core for a plan, whether the plan is on screen or not. The
// questions are learned by running the core with the answers so far and a default for each
// question it stops at; once learned for a set of options they are tried first, and learned
// again only where the run asks otherwise.
import { runCore } from './core.js';
import { encoder } from './dom.js';
import { answerOf, answersInput, check, makeField, refreshField } from './fields.js';

const GUARD = 1000;
const baseKeysCache = new Map();
const learnedByArgs = new Map(); // options -> the fields last learned for them
const evaluated = new Map(); // plan content -> its evaluation, the latest last
const CACHED = 32;

// A question's key in a plan's answers: its label, numbered where the same label comes again.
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
    baseKeysCache.set(id, new Set(learn(base, () => false, new Map()).fields.map((f) => f.key)));
  }
  const keys = baseKeysCache.get(id);
  return (key) => !keys.has(key);
}

// Runs the core with the answers known so far, and a default for each question it stops at,
// until it reaches the end; returns the questions and the finished run. Each question is
// answered what `answers` holds for it.
export function learn(args, isManual, answers) {
  const fields = [];
  for (let guard = 0; guard < GUARD; guard += 1) {
    const run = runCore(args, answersInput(fields), false);
    if (!run.waiting) {
      run.reads.slice(0, fields.length).forEach((read, i) => refreshField(fields[i], read));
      memoryKeys(fields);
      return { fields, run };
    }
    const field = makeField(run.waiting, isManual);
    fields.push(field);
    memoryKeys(fields);
    field.raw = answers.get(field.memory) ?? '';
  }
  throw new Error('Der Plan hört nicht auf zu fragen.');
}

// The run over `fields` as they are, when they still fit the questions; null otherwise.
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

// A plan's answers by question, as its fields hold them.
const answersOf = (fields) => new Map(fields.map((field) => [field.memory, field.raw]));

const contentKey = (plan) => JSON.stringify([plan.args, [...plan.answers]]);

// { fields, valid, run } of a plan: each field with its answer from the plan, valid when every
// field holds a valid answer. The fields are shared with the cache: read them, do not change
// them.
export function evaluate(plan) {
  const key = contentKey(plan);
  const cached = evaluated.get(key);
  if (cached) {
    evaluated.delete(key);
    evaluated.set(key, cached);
    return cached;
  }
  const id = plan.args.join(' ');
  let fields = null;
  let run = null;
  const known = learnedByArgs.get(id);
  if (known) {
    fields = known.map((field) => ({ ...field, raw: plan.answers.get(field.memory) ?? '' }));
    run = runKnown(plan.args, fields);
    // The labels may have changed with the answers (the names of other races): then the
    // answers were taken under keys the questions no longer have.
    if (run && fields.some((field) => (plan.answers.get(field.memory) ?? '') !== field.raw)) {
      run = null;
    }
  }
  if (!run) ({ fields, run } = learn(plan.args, manualTest(plan.args), plan.answers));
  learnedByArgs.set(id, fields);
  const valid = fields.every((field) => !check(field).message);
  const result = { fields, valid, run };
  evaluated.set(key, result);
  if (evaluated.size > CACHED) evaluated.delete(evaluated.keys().next().value);
  return result;
}

// The answer a value would give, guessed before its question is known: an empty field most
// often is a count.
const guessed = (value) => (value.trim() === '' ? '0' : value.trim().toLowerCase());

// The questions of a plan whose values are given in their order. Each run gives the core every
// value still to place as it would be answered, so that a plan typed as the form writes it takes
// one run; where a guess proves wrong (the question was of another kind), the next run goes on
// from there. `missing(field)` gives the raw text of a question the values do not reach.
function learnValues(args, isManual, values, missing) {
  const fields = [];
  const rawOf = (field, i) => (i < values.length ? values[i] : missing(field));
  for (let guard = 0; guard < GUARD; guard += 1) {
    const base = fields.length;
    const guesses = values.slice(base, GUARD).map(guessed);
    const known = fields.map((field) => answerOf(field) + '\n').join('');
    const input = encoder.encode(known + guesses.map((guess) => guess + '\n').join(''));
    const run = runCore(args, input, false);
    const asked = run.reads.filter((read) => read.kind !== 'end');
    let matched = true;
    for (let k = base; k < asked.length && matched; k += 1) {
      const field = makeField(asked[k], isManual);
      field.raw = rawOf(field, k);
      fields.push(field);
      matched = answerOf(field) === guesses[k - base];
    }
    if (!matched) continue;
    if (run.waiting) {
      const field = makeField(run.waiting, isManual);
      field.raw = rawOf(field, fields.length);
      fields.push(field);
      continue;
    }
    memoryKeys(fields);
    return fields;
  }
  throw new Error('Der Plan hört nicht auf zu fragen.');
}

// A plan given as values in the order of its questions (a link, a file, the example): its
// answers, how many questions it has, and how many values were left over. A value that does not
// fit its field stays in it, to be marked there; a question the values do not reach gets
// `missing(field)`.
export function planFromValues(args, values, missing = () => '') {
  const fields = learnValues(args, manualTest(args), values, missing);
  return {
    args: args.slice(),
    answers: answersOf(fields),
    questions: fields.length,
    extra: Math.max(0, values.length - fields.length),
  };
}
