// Which options an answers file fits. A set fits when, with those options, the file has exactly
// one line per question and each line is what the form writes for its answer, give or take what
// the console program reads alike: a choice letter in either case with blanks after it, blanks
// around a number, a CR before the LF. After the last answer one empty line may follow (the
// Enter of the closing wait).
// Sets that cannot fit are ruled out before the core runs: a file with more lines than any plan
// has questions, a line that no question of any kind takes, a first line that the first question
// of the set does not take. Only the sets still possible run the core, once each.
import { runCore } from './core.js';
import { KEEP, check, makeField } from './fields.js';
import { QUESTION_OPTIONS, inPageOrder, questionOptions } from './options.js';
import { MOST_QUESTIONS } from './plan_code.js';
import { manualTest, memoryKeys } from './runner.js';

// More lines than any plan has questions by far: the lines are not even taken apart.
const MOST_LINES = 1000;
const LF = 10;
const CR = 13;
const latin1 = new TextDecoder('latin1');

// Whether bytes [start, end) are an empty line once a CR at its end is dropped.
const emptyLine = (bytes, start, end) =>
  end === start || (end === start + 1 && bytes[start] === CR);

// The lines of a file (its bytes after any BOM): split at LF, a CR before it dropped; nothing
// after the last LF is no line, nor is one empty line after the last answer. `count` is the
// number of lines; up to MOST_LINES also `texts` (bytes as Latin-1), `input`, the bytes the
// console gets (every line with its LF), and `ends`, where each line ends in it.
export function answerLines(bytes) {
  let breaks = 0;
  for (let i = 0; i < bytes.length; i += 1) if (bytes[i] === LF) breaks += 1;
  const lastBreak = bytes.lastIndexOf(LF);
  let count = breaks + 1;
  if (emptyLine(bytes, lastBreak + 1, bytes.length)) {
    count -= 1;
    const before = lastBreak > 0 ? bytes.lastIndexOf(LF, lastBreak - 1) : -1;
    if (count > 0 && emptyLine(bytes, before + 1, lastBreak)) count -= 1;
  }
  if (count > MOST_LINES) return { count, texts: null, ends: null, input: null };
  const text = latin1.decode(bytes);
  const spans = [];
  for (let start = 0; spans.length < count; ) {
    const at = bytes.indexOf(LF, start);
    const end = at < 0 ? bytes.length : at;
    spans.push([start, end > start && bytes[end - 1] === CR ? end - 1 : end]);
    start = end + 1;
  }
  const input = new Uint8Array(spans.reduce((sum, [start, end]) => sum + end - start + 1, 0));
  const ends = [];
  let at = 0;
  for (const [start, end] of spans) {
    input.set(bytes.subarray(start, end), at);
    at += end - start;
    input[at] = LF;
    at += 1;
    ends.push(at);
  }
  return { count, texts: spans.map(([start, end]) => text.slice(start, end)), ends, input };
}

const WANTED = {
  whole: 'eine ganze Zahl, ohne führende Null und ohne Vorzeichen +',
  real: 'eine Zahl mit Dezimalpunkt',
};

function wants(field, manual) {
  if (field.kind === 'choice') return `einen der Buchstaben ${field.choices.split('').join(', ')}`;
  return WANTED[field.kind] + (manual ? ` oder „${KEEP}“` : '');
}

const CHOICE_LINE = /^[A-Za-z][ \t]*$/;
const NUMBER_LINE = /^[ \t]*(\S+)[ \t]*$/;
const isNumber = (kind, text) => check({ kind, raw: text }).answer === text;

// The answer a line gives a field, or null where the form would not have written it so.
// `isManual(key)` is asked only where it matters: for "x" in a number's place.
function lineAnswer(line, field, isManual) {
  if (field.kind === 'choice') {
    if (!CHOICE_LINE.test(line)) return null;
    const letter = line[0].toLowerCase();
    return field.choices.includes(letter) ? letter : null;
  }
  const number = NUMBER_LINE.exec(line);
  if (!number) return null;
  if (number[1] === KEEP && isManual(field.key)) return '';
  return isNumber(field.kind, number[1]) ? number[1] : null;
}

// Whether some question of some kind could take the line.
function anyAnswer(line) {
  if (CHOICE_LINE.test(line)) return true;
  const number = NUMBER_LINE.exec(line);
  if (!number) return false;
  return number[1] === KEEP || isNumber('whole', number[1]) || isNumber('real', number[1]);
}

const shown = (text) => (text.length > 30 ? text.slice(0, 30) + '…' : text);

function misfit(lines, i, field, isManual) {
  const manual = field.kind !== 'choice' && isManual(field.key);
  return {
    problem: `Zeile ${i + 1} („${shown(lines.texts[i])}“) passt zu keiner Frage: „${field.label}“ will ${wants(field, manual)}.`,
  };
}

const tooManyLines = (lines) => ({
  problem: `Die Datei hat ${lines.count} Zeilen, weit mehr als der Plan Fragen hat.`,
});

// The manual-value test of `args`, learned only once a line needs it.
function lazyManual(args) {
  let test = null;
  return (key) => (test ??= manualTest(args))(key);
}

// The outcome for `args` of one run over the first `upTo` lines, as over the whole file:
// { answers, labels } or { problem }; null where the lines after them could still decide it.
function runOver(args, lines, upTo) {
  const input = lines.input.subarray(0, upTo > 0 ? lines.ends[upTo - 1] : 0);
  const run = runCore(args, input, false);
  const asked = run.reads.filter((read) => read.kind !== 'end');
  const isManual = lazyManual(args);
  const fields = asked.slice(0, lines.count).map((read) => makeField(read, () => false));
  for (let i = 0; i < fields.length; i += 1) {
    const answer = lineAnswer(lines.texts[i], fields[i], isManual);
    if (answer === null) return misfit(lines, i, fields[i], isManual);
    fields[i].raw = answer;
  }
  if (run.waiting) {
    if (upTo < lines.count) return null;
    const question = makeField(run.waiting, () => false).label;
    return { problem: `Die Datei endet vor der Frage „${question}“.` };
  }
  if (asked.length < lines.count) {
    return {
      problem: `Zeile ${asked.length + 1} ist zu viel: mit diesen Optionen hat der Plan ${asked.length} Fragen.`,
    };
  }
  memoryKeys(fields);
  return {
    answers: new Map(fields.map((field) => [field.memory, field.raw])),
    labels: fields.map((field) => field.label),
  };
}

// { answers, labels } where `lines` fit `args`, else { problem } saying where they do not: one
// run of the core over the whole file.
export function fitOf(args, lines) {
  return lines.count > MOST_LINES ? tooManyLines(lines) : runOver(args, lines, lines.count);
}

// The first question each set of options asks, the same whatever the answers.
const firstQuestions = new Map();
function firstQuestion(args) {
  const id = args.join(' ');
  if (!firstQuestions.has(id)) {
    const { waiting } = runCore(args, new Uint8Array(0), false);
    firstQuestions.set(id, waiting && makeField(waiting, () => false));
  }
  return firstQuestions.get(id);
}

// The same as fitOf, the core run only when the first line fits the first question, and over no
// more than `upTo` lines when these already decide it.
function quickFitOf(args, lines, upTo = lines.count) {
  if (lines.count > MOST_LINES) return tooManyLines(lines);
  const first = lines.count > 0 && firstQuestion(args);
  const isManual = lazyManual(args);
  if (first && lineAnswer(lines.texts[0], first, isManual) === null) {
    return misfit(lines, 0, first, isManual);
  }
  return (upTo < lines.count && runOver(args, lines, upTo)) || runOver(args, lines, lines.count);
}

// Every set of the question options the lines fit, each { set, answers, note }, and the
// problem of the ticked set. The output options stay as ticked.
export function findFits(lines, ticked) {
  const output = ticked.filter((flag) => !QUESTION_OPTIONS.includes(flag));
  const tickedSet = inPageOrder(questionOptions(ticked));
  // A line no question takes, or more lines than any plan has questions, fit no set; the ticked
  // set still says where, which the lines up to that one decide.
  const unfit = lines.count > MOST_LINES ? -1 : lines.texts.findIndex((line) => !anyAnswer(line));
  const fitsNone = lines.count > MOST_QUESTIONS || unfit >= 0;
  const fits = [];
  let tickedProblem = '';
  for (let mask = 0; mask < 1 << QUESTION_OPTIONS.length; mask += 1) {
    const set = inPageOrder(QUESTION_OPTIONS.filter((flag, bit) => mask & (1 << bit)));
    const args = inPageOrder([...set, ...output]);
    const isTicked = set.join(' ') === tickedSet.join(' ');
    if (fitsNone && !isTicked) continue;
    const fit = quickFitOf(args, lines, unfit >= 0 ? unfit + 1 : lines.count);
    if (isTicked && fit.problem) tickedProblem = fit.problem;
    let other = null;
    if (!fitsNone && set.includes('-or') && set.includes('-d')) {
      // The console asks the two in the order given; the page gives -or first.
      const swapped = args.filter((flag) => flag !== '-d');
      swapped.splice(swapped.indexOf('-or'), 0, '-d');
      other = quickFitOf(swapped, lines);
    }
    if (fit.answers) {
      fits.push({
        set,
        args,
        answers: fit.answers,
        note: other?.answers ? orderNote(fit, other) : '',
      });
    } else if (other?.answers) {
      fits.push({ set, args, answers: other.answers, note: '' });
    }
  }
  return { fits, tickedProblem };
}

// Both orders fit: which line answered which of the two questions, in the page's order.
function orderNote(fit, other) {
  const lines = [];
  fit.labels.forEach((label, i) => {
    if (label !== other.labels[i] && lines.length < 2) lines.push(`Zeile ${i + 1} „${label}“`);
  });
  return `Die Datei passt auch mit -d vor -or; genommen ist die Reihenfolge dieser Seite: ${lines.join(', ')}.`;
}
