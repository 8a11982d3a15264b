// Which options an answers file fits. A set fits when, with those options, the file has exactly
// one line per question and each line is what the form writes for its answer, give or take what
// the console program reads alike: a choice letter in either case with blanks after it, blanks
// around a number, a CR before the LF. After the last answer one empty line may follow (the
// Enter of the closing wait).
import { runCore } from './core.js';
import { KEEP, check, makeField } from './fields.js';
import { OPTIONS, manualTest, memoryKeys } from './form.js';

// The options that change the questions; the others change only what is written.
const QUESTION_OPTIONS = ['-xl', '-or', '-d', '-m'];
// More lines than any plan has questions: no set is tried.
const MOST_LINES = 1000;

// The lines of a file's text (bytes as Latin-1), or null where it does not end as answers do.
export function answerLines(text) {
  const lines = text.split('\n').map((line) => line.replace(/\r$/, ''));
  if (lines[lines.length - 1] === '') lines.pop();
  if (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
  return lines;
}

const WANTED = {
  whole: 'eine ganze Zahl, ohne führende Null und ohne Vorzeichen +',
  real: 'eine Zahl mit Dezimalpunkt',
};

function wants(field) {
  if (field.kind === 'choice') return `einen der Buchstaben ${field.choices.split('').join(', ')}`;
  return WANTED[field.kind] + (field.manual ? ` oder „${KEEP}“` : '');
}

// The answer a line gives a field, or null where the form would not have written it so.
function lineAnswer(line, field) {
  if (field.kind === 'choice') {
    if (!/^[A-Za-z][ \t]*$/.test(line)) return null;
    const letter = line[0].toLowerCase();
    return field.choices.includes(letter) ? letter : null;
  }
  const number = /^[ \t]*(\S+)[ \t]*$/.exec(line);
  if (!number) return null;
  if (field.manual && number[1] === KEEP) return '';
  return check({ ...field, raw: number[1] }).answer === number[1] ? number[1] : null;
}

const shown = (text) => (text.length > 30 ? text.slice(0, 30) + '…' : text);

// { answers, labels } where `lines` fit `args`, else { problem } saying where they do not.
export function fitOf(args, lines) {
  if (lines.length > MOST_LINES) {
    return { problem: `Die Datei hat ${lines.length} Zeilen, weit mehr als der Plan Fragen hat.` };
  }
  const input = Uint8Array.from(lines.join('\n') + '\n', (c) => c.charCodeAt(0) & 0xff);
  const run = runCore(args, input, false);
  const asked = run.reads.filter((read) => read.kind !== 'end');
  const isManual = args.includes('-m') ? manualTest(args) : () => false;
  const fields = asked.slice(0, lines.length).map((read) => makeField(read, isManual));
  for (let i = 0; i < fields.length; i += 1) {
    const answer = lineAnswer(lines[i], fields[i]);
    if (answer === null) {
      return {
        problem: `Zeile ${i + 1} („${shown(lines[i])}“) passt zu keiner Frage: „${fields[i].label}“ will ${wants(fields[i])}.`,
      };
    }
    fields[i].raw = answer;
  }
  if (run.waiting) {
    const question = makeField(run.waiting, () => false).label;
    return { problem: `Die Datei endet vor der Frage „${question}“.` };
  }
  if (asked.length < lines.length) {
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

const inPageOrder = (flags) => OPTIONS.map((o) => o.flag).filter((flag) => flags.includes(flag));

// Every set of the question options the lines fit, each { set, answers, note }, and the
// problem of the ticked set. The output options stay as ticked.
export function findFits(lines, ticked) {
  const output = ticked.filter((flag) => !QUESTION_OPTIONS.includes(flag));
  const fits = [];
  let tickedProblem = '';
  for (let mask = 0; mask < 1 << QUESTION_OPTIONS.length; mask += 1) {
    const set = inPageOrder(QUESTION_OPTIONS.filter((flag, bit) => mask & (1 << bit)));
    const args = inPageOrder([...set, ...output]);
    const fit = fitOf(args, lines);
    const isTicked =
      set.join(' ') === inPageOrder(ticked.filter((f) => QUESTION_OPTIONS.includes(f))).join(' ');
    if (isTicked && fit.problem) tickedProblem = fit.problem;
    let other = null;
    if (set.includes('-or') && set.includes('-d')) {
      // The console asks the two in the order given; the page gives -or first.
      const swapped = args.filter((flag) => flag !== '-d');
      swapped.splice(swapped.indexOf('-or'), 0, '-d');
      other = fitOf(swapped, lines);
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
