// Two plans set against each other, and the build list from one to the other, from the two
// evaluations alone: result lines are matched by the ids the core gives them (the crystal line
// also by its race, whose factories are others), and the only arithmetic is the difference of
// two whole numbers the core reported; where either is not one, no difference is given.
import { answerOf, fieldName } from './fields.js';
import { whole } from './mine_needs.js';
import { SURPLUS_WORDS } from './results_table.js';

const COLUMNS = [
  ['xl', 'XL'],
  ['l', 'L'],
  ['m', 'M'],
  ['surplus', 'Überschuss'],
  ['energy', 'EZ-Überschuss'],
  ['critical', 'Kritisch'],
  ['sufficient', 'Ausreichend'],
  ['recommended', 'Empfohlen'],
  ['text', 'Meldung'],
];
const SIZES = COLUMNS.slice(0, 3);
const SUPPLIES = ['solar', 'crystal', 'chains'];
const CONSUMERS = ['level1', 'level2', 'special', 'level3'];
const MINUS = '\u2212';

const textOf = (line, column) => {
  const value = line[column];
  if (value === null || value === '') return null;
  if (column === 'surplus') return SURPLUS_WORDS[value] || value;
  return String(value);
};

// "+1", "−2" or "gleich" for two texts of whole numbers; null where either is none.
export function difference(a, b) {
  const from = whole(a);
  const to = whole(b);
  if (from === null || to === null) return null;
  const by = to - from;
  if (by === 0) return 'gleich';
  return by > 0 ? `+${by}` : `${MINUS}${-by}`;
}

const crystalRace = (fields) => {
  const field = fields.find((each) => each.about.topic === 'crystal');
  return field ? answerOf(field) : '';
};
// A result line's key across the two plans.
function keyOf(line, fields) {
  return line.id === 'crystal' ? `crystal:${crystalRace(fields)}` : line.id;
}

function linesByKey(evaluation) {
  return new Map(evaluation.run.lines.map((line) => [keyOf(line, evaluation.fields), line]));
}

// The keys of both, B's order first, then what only A has, where it stood in A.
function unionKeys(a, b) {
  const keys = [...b.keys()];
  let at = 0;
  for (const key of a.keys()) {
    const found = keys.indexOf(key);
    if (found >= 0) at = found + 1;
    else keys.splice(at++, 0, key);
  }
  return keys;
}

const fieldText = (field) => (field.raw.trim() === '' ? answerOf(field) : field.raw.trim());

// The inputs whose answers differ, in the order of the questions (B's, then A's own).
function differingInputs(a, b) {
  const inA = new Map(a.fields.map((field) => [field.memory, field]));
  const inB = new Map(b.fields.map((field) => [field.memory, field]));
  const keys = unionKeys(inA, inB);
  const inputs = [];
  for (const key of keys) {
    const [from, to] = [inA.get(key), inB.get(key)];
    if (from && to && answerOf(from) === answerOf(to)) continue;
    inputs.push({
      key,
      label: fieldName(to || from),
      a: from ? fieldText(from) : null,
      b: to ? fieldText(to) : null,
    });
  }
  return inputs;
}

// { a, b, inputs, rows } of two plans, each `{ name, args, evaluation }`. A plan whose results
// wait for a corrected field gives no rows: `a.waiting` or `b.waiting` says so.
export function comparisonModel(a, b) {
  const side = (plan) => ({ name: plan.name, args: plan.args, waiting: !plan.evaluation.valid });
  const model = {
    a: side(a),
    b: side(b),
    inputs: differingInputs(a.evaluation, b.evaluation),
    rows: [],
  };
  if (model.a.waiting || model.b.waiting) return model;
  const inA = linesByKey(a.evaluation);
  const inB = linesByKey(b.evaluation);
  for (const key of unionKeys(inA, inB)) {
    const [from, to] = [inA.get(key), inB.get(key)];
    const cells = [];
    for (const [column, name] of COLUMNS) {
      const textA = from ? textOf(from, column) : null;
      const textB = to ? textOf(to, column) : null;
      if (textA === null && textB === null) continue;
      const diff = from && to ? (textA === textB ? 'gleich' : difference(textA, textB)) : null;
      const changed = textA !== textB;
      cells.push({ key: `${key} ${column}`, name, a: textA, b: textB, diff, changed });
    }
    model.rows.push({
      key,
      label: (to || from).label,
      only: from && to ? null : from ? 'a' : 'b',
      cells,
    });
  }
  return model;
}

const counted = (text) => (text === null ? 0 : whole(text));

// One item: "bauen N" where B needs more than A has, "übrig N" where A has more; null where the
// two are equal, and an item without a count where either is not a whole number.
function item(key, what, have, want) {
  const from = counted(have);
  const to = counted(want);
  if (from === null || to === null) return { key, what, verb: null, count: null };
  if (from === to) return null;
  return to > from
    ? { key, what, verb: 'bauen', count: to - from }
    : { key, what, verb: 'übrig', count: from - to };
}

// The build list from A (what stands) to B (what is wanted), each an evaluation: per supply row
// and size in the order of the results, then per consumer input in the order of the questions.
// Null where either plan waits for a corrected field.
export function buildList(a, b) {
  if (!a.valid || !b.valid) return null;
  const items = [];
  const inA = linesByKey(a);
  const inB = linesByKey(b);
  for (const key of unionKeys(inA, inB)) {
    const [from, to] = [inA.get(key), inB.get(key)];
    const line = to || from;
    if (line.kind !== 'plants' || !SUPPLIES.includes(line.section)) continue;
    for (const [size, name] of SIZES) {
      const have = from ? textOf(from, size) : null;
      const want = to ? textOf(to, size) : null;
      if (have === null && want === null) continue;
      const found = item(`${key} ${size}`, `${line.label} ${name}`, have, want);
      if (found) items.push(found);
    }
  }
  const consumers = (fields) =>
    new Map(
      fields
        .filter((field) => CONSUMERS.includes(field.about.topic) && !field.manual)
        .map((field) => [field.memory, field]),
    );
  const fromA = consumers(a.fields);
  const fromB = consumers(b.fields);
  for (const key of unionKeys(fromA, fromB)) {
    const [from, to] = [fromA.get(key), fromB.get(key)];
    const have = from ? answerOf(from) : null;
    const want = to ? answerOf(to) : null;
    const found = item(key, fieldName(to || from), have, want);
    if (found) items.push(found);
  }
  return items;
}

export const itemText = ({ what, verb, count }) =>
  verb === null ? `${what}: keine ganze Zahl, nichts zu sagen` : `${what}: ${verb} ${count}`;

// The build list as a text file: a title line, then one item a line.
export function buildListText(nameA, nameB, items) {
  const lines = [`Ausbau von „${nameA}“ zu „${nameB}“`, ...items.map(itemText)];
  if (items.length === 0) lines.push('Nichts zu bauen: B braucht nicht mehr, als A hat.');
  return lines.join('\n') + '\n';
}
