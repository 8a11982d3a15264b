// A plan as the part of a link after "#": o= the options, a= the answers in the order of the
// questions. Whatever a link carries is data: it reaches the page only as text.
import { $ } from './dom.js';
import { LONGEST_ANSWER, keptValue } from './fields.js';
import { OPTIONS } from './form.js';

export class PlanError extends Error {
  constructor(where, message) {
    super(message);
    this.where = where;
  }
}

const shown = (text) => (text.length > 40 ? text.slice(0, 40) + '…' : text);

export function planFragment(args, fields) {
  return 'o=' + args.join(',') + '&a=' + fields.map(keptValue).map(encodeURIComponent).join(',');
}

export function parseFragment(fragment) {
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
      // Longer than any answer: kept just long enough for the field to say so.
      plan.values =
        value === ''
          ? []
          : value
              .split(',')
              .map((v) => safeDecode(v.slice(0, 12 * LONGEST_ANSWER)).slice(0, LONGEST_ANSWER + 1));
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

// Puts `text` on the clipboard; where the browser refuses, the field holding it is selected so
// that Ctrl+C copies it.
async function copy(text, field, done) {
  const status = $('share-status');
  try {
    await navigator.clipboard.writeText(text);
    status.textContent = done;
  } catch (error) {
    field.focus();
    field.select();
    status.textContent =
      'Der Browser lässt nicht kopieren; der Text ist markiert, Strg+C kopiert ihn.';
  }
}

// The code of a plan from a whole link or the code alone; null when the text is neither.
export function codeOf(text) {
  const trimmed = text.trim();
  const code = trimmed.includes('#') ? trimmed.slice(trimmed.indexOf('#') + 1) : trimmed;
  return /^(o|a)=/.test(code) ? code : null;
}

// `open(code)` opens a pasted plan.
export function wireSharing(open) {
  const link = $('plan-link');
  $('copy-link').addEventListener('click', () => copy(link.value, link, 'Link kopiert.'));
  $('copy-code').addEventListener('click', () => {
    const code = link.value.slice(link.value.indexOf('#') + 1);
    copy(code, link, 'Plan-Code kopiert.');
  });
  const openPasted = () => {
    const field = $('paste-plan');
    const code = codeOf(field.value);
    if (code === null) {
      $('share-status').textContent =
        'Das ist weder ein Link zu einem Plan noch ein Plan-Code (er beginnt mit „o=“ oder „a=“).';
      return;
    }
    field.value = '';
    $('share-status').textContent = '';
    open(code);
  };
  $('open-pasted').addEventListener('click', openPasted);
  $('paste-plan').addEventListener('keydown', (event) => {
    if (event.key !== 'Enter') return;
    event.preventDefault();
    openPasted();
  });
  $('link-note').hidden = location.protocol !== 'file:';
}
