// A plan as the part of a link after "#": o= the options, a= the answers in the order of the
// questions. Whatever a link carries is data: it reaches the page only as text.
import { keptValue } from './fields.js';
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
          throw new PlanError('options', `Unbekannte Option im Link: „${shown(safeDecode(flag))}“.`);
        }
        plan.args.push(flag);
      }
    } else if (name === 'a') {
      plan.values = value === '' ? [] : value.split(',').map(safeDecode);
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
