// What one count costs: the plan as it is against the plan with one more of it, or without it
// (its group at 0). The variant is a plan in memory only; the runner runs it like any other.
import { answerOf, fieldName } from './fields.js';

const COSTED = ['solar', 'ore', 'silicon', 'level1', 'level2', 'special', 'level3'];
const INT_MAX = 2147483647n;
const WITHOUT = {
  solar: 'stehende Sonnenkraftwerke',
  ore: 'Erzminen',
  silicon: 'Siliziumminen',
  level1: 'Level-1-Fabriken',
  level2: 'Level-2-Fabriken',
};

// The counts that can cost something: not the choices (the race) and not the values that
// replace computed ones.
export const costable = (field) =>
  field.kind === 'whole' && !field.manual && COSTED.includes(field.about.topic);


// The fields that "ohne" sets to 0 with `field`: its sizes, or the level-3 factories of its race;
// a special factory stands alone.
export function groupOf(fields, field) {
  if (field.about.topic === 'special') return [field];
  const { topic, race } = field.about;
  return fields.filter((f) => costable(f) && f.about.topic === topic && f.about.race === race);
}

function groupName(field) {
  if (field.about.topic === 'level3') return `Level-3-Fabriken der ${field.about.race}`;
  return WITHOUT[field.about.topic] || fieldName(field);
}

// { what, plan } of the plan with one more (`more`) of the count `memory` or without its group
// (`without`); { what, refused } where the count cannot grow.
export function costVariant(plan, fields, memory, change) {
  const field = fields.find((each) => each.memory === memory);
  const answers = new Map(plan.answers);
  if (change === 'more') {
    const value = BigInt(answerOf(field));
    const what = `${fieldName(field)} +1`;
    if (value >= INT_MAX) {
      return { what, refused: 'Die Anzahl kann nicht wachsen: 2147483647 ist die größte.' };
    }
    answers.set(memory, String(value + 1n));
    return { what, plan: { args: plan.args, answers } };
  }
  for (const each of groupOf(fields, field)) answers.set(each.memory, '0');
  return { what: `ohne ${groupName(field)}`, plan: { args: plan.args, answers } };
}
