// A plan as text: the part of a link after "#", which is also the plan code. o= the options,
// a= the answers in the order of the questions, n= the plan's name. Whatever a code carries is
// data: it reaches the page only as text.
import { LONGEST_ANSWER } from './fields.js';
import { OPTIONS, inPageOrder } from './options.js';

export const LONGEST_NAME = 60;
// The most questions a plan asks (with every option that adds questions); the tests hold it
// against the core.
export const MOST_QUESTIONS = 80;
// Room for the largest plan a code may carry: every option, every answer at its longest and
// each of its characters escaped, and the longest name in characters of three UTF-8 bytes.
export const LONGEST_CODE =
  'o=&a=&n='.length +
  OPTIONS.map((option) => option.flag).join(',').length +
  MOST_QUESTIONS * (3 * (LONGEST_ANSWER + 1) + 1) +
  LONGEST_NAME * 9;

export class PlanError extends Error {}

const shown = (text) => (text.length > 40 ? text.slice(0, 40) + '…' : text);

function safeDecode(text) {
  try {
    return decodeURIComponent(text);
  } catch (error) {
    return text;
  }
}

// A name as a plan may carry it: one line, no control characters, at most LONGEST_NAME long.
export function cleanName(text) {
  return text
    .replace(/[\u0000-\u001f\u007f]+/g, ' ')
    .trim()
    .slice(0, LONGEST_NAME)
    .trim();
}

// `values` are the texts the link keeps of each question, in order.
export function planCode({ args, values, name }) {
  const parts = ['o=' + args.join(','), 'a=' + values.map(encodeURIComponent).join(',')];
  if (name) parts.push('n=' + encodeURIComponent(name));
  return parts.join('&');
}

// { args, values, hasAnswers, name } of a code; a code that is too long or names an option the
// page does not know throws PlanError with the message to show.
export function parseCode(code, what = 'Der Link') {
  const text = code.replace(/^#/, '');
  if (text.length > LONGEST_CODE) {
    throw new PlanError(
      `${what} ist mit ${text.length.toLocaleString('de-DE')} Zeichen länger als jeder Plan (höchstens ${LONGEST_CODE.toLocaleString('de-DE')}); nichts geöffnet.`,
    );
  }
  const plan = { args: [], values: [], hasAnswers: false, name: '' };
  for (const part of text.split('&')) {
    if (part === '') continue;
    const equals = part.indexOf('=');
    const key = equals < 0 ? part : part.slice(0, equals);
    const value = equals < 0 ? '' : part.slice(equals + 1);
    if (key === 'o') {
      for (const flag of value.split(',')) {
        if (flag === '') continue;
        if (plan.args.includes(flag)) {
          throw new PlanError(`Die Option „${flag}“ steht zweimal im Link; nichts geöffnet.`);
        }
        if (!OPTIONS.some((option) => option.flag === flag)) {
          throw new PlanError(`Unbekannte Option im Link: „${shown(safeDecode(flag))}“.`);
        }
        plan.args.push(flag);
      }
    } else if (key === 'a') {
      plan.hasAnswers = true;
      // Longer than any answer: kept just long enough for the field to say so.
      const values = value === '' ? [] : value.split(',');
      plan.values = values.map((v) => safeDecode(v).slice(0, LONGEST_ANSWER + 1));
    } else if (key === 'n') {
      plan.name = cleanName(safeDecode(value));
    } else {
      // A format of a later page, say: opening what is left of it would be another plan.
      throw new PlanError(
        `${what} hat eine Form, die diese Seite nicht kennt („${shown(safeDecode(key))}=“, vielleicht von einer neueren Ausgabe); nichts geöffnet.`,
      );
    }
  }
  plan.args = inPageOrder(plan.args);
  return plan;
}

// A comparison of two plans: the marker, then each plan's code as a single plan has it, apart by
// an empty part (a plan's code has none). Each plan keeps a single plan's bound.
const COMPARISON = 'vergleich';
export const LONGEST_COMPARISON = `${COMPARISON}&&&`.length + 2 * LONGEST_CODE;

export const comparisonCode = (a, b) => `${COMPARISON}&${a}&&${b}`;
export const isComparison = (code) => code.replace(/^#/, '').startsWith(COMPARISON + '&');

// The codes and parsed plans [a, b] of a comparison; PlanError where it or a plan does not fit.
export function parseComparison(code, what = 'Der Link') {
  const text = code.replace(/^#/, '');
  if (text.length > LONGEST_COMPARISON) {
    throw new PlanError(
      `${what} ist mit ${text.length.toLocaleString('de-DE')} Zeichen länger als jeder Vergleich (höchstens ${LONGEST_COMPARISON.toLocaleString('de-DE')}); nichts geöffnet.`,
    );
  }
  const codes = text.slice(COMPARISON.length + 1).split('&&');
  if (codes.length !== 2 || codes.some((part) => part === '')) {
    throw new PlanError(`${what} soll zwei Pläne vergleichen, hält aber nicht zwei; nichts geöffnet.`);
  }
  return codes.map((part, i) => ({
    code: part,
    plan: parseCode(part, `${what} (Plan ${'AB'[i]})`),
  }));
}

// Whether the code `text` carries the plan whose current code is `stored`: the same options
// and answers, and the same name where `text` names one.
export function sameCode(text, stored) {
  if (stored === '') return false;
  try {
    const a = parseCode(text);
    const b = parseCode(stored);
    return (
      a.args.join() === b.args.join() &&
      JSON.stringify(a.values) === JSON.stringify(b.values) &&
      (a.name === '' || a.name === b.name)
    );
  } catch (error) {
    if (error instanceof PlanError) return false;
    throw error;
  }
}

// The code of a plan from a whole link or the code alone; null when the text is neither.
export function codeOf(text) {
  const trimmed = text.trim();
  const code = trimmed.includes('#') ? trimmed.slice(trimmed.indexOf('#') + 1) : trimmed;
  return /^(o|a|n)=/.test(code) || isComparison(code) ? code : null;
}

// What the values of a code gave a plan of `questions` questions, said as the page says it, or
// '' when they fit.
export function countMessage(what, values, questions) {
  const count = values.length;
  if (count === questions) return '';
  if (count < questions) {
    const one = questions - count === 1;
    return `${what} enthält ${count} der ${questions} Antworten. Fehlt ${one ? 'eine Antwort' : 'eine Antwort oder mehr'} mitten im Link, stehen alle folgenden ${one ? 'ein Feld' : 'Felder'} zu früh.`;
  }
  const extra = values.slice(questions);
  const named = extra
    .slice(0, 3)
    .map((value) => `„${shown(value)}“`)
    .join(', ');
  const more = extra.length > 3 ? ` und ${extra.length - 3} weitere` : '';
  return `${what} enthält ${count} Antworten, der Plan hat aber nur ${questions} Fragen: ${extra.length === 1 ? 'die überzählige' : `die ${extra.length} überzähligen`} (${named}${more}) ${extra.length === 1 ? 'ist' : 'sind'} weggelassen.`;
}
