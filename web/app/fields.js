// The field rules: what a field of the form passes to the core, or what it says is wanted.
import { encoder } from './dom.js';

// A manual-value field left empty passes an answer that is no number, which the console
// program takes as "keep the computed value".
export const KEEP = 'x';
const INT_MIN = -2147483648n;
const INT_MAX = 2147483647n;
const FLOAT_MAX = 3.4028234663852886e38;
// A choice no answer was given for (a link cut short): no letter, so that nothing is computed
// with one the plan did not carry.
export const UNCHOSEN = '?';
// Longer than any valid answer; such a text gets its message before any arithmetic on it.
export const LONGEST_ANSWER = 64;

// A question as the form shows it: the last line of the prompt is its label; the line before
// it, when not empty, belongs to it (a computed value, or the question over a letter list).
const NO_GROUP = { topic: 'none', race: '', based: '', computed: '' };

export function makeField(request, isManual) {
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
    // What the core says the question is about: its topic, race and base, computed value.
    about: request.group || NO_GROUP,
    raw: '',
  };
}

export function refreshField(field, request) {
  const fresh = makeField(request, () => false);
  field.key = fresh.key;
  field.label = fresh.label;
  field.before = fresh.before;
  field.about = fresh.about;
}

function defaultAnswer(field) {
  if (field.kind === 'choice') return field.choices.slice(-1); // n (no), or u (no race)
  return field.manual ? KEEP : '0';
}

// { answer } as the core gets it, or { message } saying what is wanted.
export function check(field) {
  if (field.raw.length > LONGEST_ANSWER) {
    return { message: `Die Antwort ist zu lang: höchstens ${LONGEST_ANSWER} Zeichen.` };
  }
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

export const answerOf = (field) => check(field).answer ?? defaultAnswer(field);
export const answersInput = (fields) =>
  encoder.encode(fields.map((f) => answerOf(f) + '\n').join(''));

// What the link and the storage keep of a field: its answer, empty where the field is empty.
export function keptValue(field) {
  if (field.raw.trim() === '' && field.kind !== 'choice') return '';
  return answerOf(field);
}

// A question's label without its colon, to name it in a sentence.
export const fieldName = (field) => field.label.replace(/:$/, '');
