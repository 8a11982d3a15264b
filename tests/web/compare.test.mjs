// Two plans side by side and the build list between them, as the page's pure modules make them
// from two runs of the node build of the core. The oracles are the two runs' own result lines.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { buildList, buildListText, comparisonModel, difference } from '../../web/app/compare.js';
import { costable, costVariant } from '../../web/app/cost.js';
import {
  LONGEST_CODE,
  LONGEST_COMPARISON,
  PlanError,
  codeOf,
  comparisonCode,
  isComparison,
  parseCode,
  parseComparison,
} from '../../web/app/plan_code.js';
import { evaluate, planFromValues } from '../../web/app/runner.js';
import { connectNodeCore, root } from './support.mjs';

connectNodeCore();

const exampleLines = readFileSync(join(root, 'examples', 'plan.txt'), 'utf8')
  .replace(/\n$/, '')
  .split('\n');
const example = () => planFromValues(['-d'], exampleLines);
const ARGON_SILICON = 'Argonische siliziumbasierende Level 3 Fabriken (z.B. Chip-Werk): ';
function changed(plan, changes) {
  const answers = new Map(plan.answers);
  for (const [key, value] of Object.entries(changes)) {
    assert.ok(answers.has(key), key);
    answers.set(key, value);
  }
  return { args: plan.args, answers };
}
const RACE = '(a=Argonen/b=Boronen/p=Paraniden/s=Split/t=Teladi/u=unbekannt) ';
// Every count of the plan at 0, its choices kept.
const zeroed = (plan) => ({
  args: plan.args,
  answers: new Map([...plan.answers].map(([key, v]) => [key, /^[0-9]+$/.test(v) ? '0' : v])),
});
const side = (name, plan) => ({ name, args: plan.args, evaluation: evaluate(plan) });
const SIZES = [
  ['xl', 'XL'],
  ['l', 'L'],
  ['m', 'M'],
];
const COLUMNS = ['xl', 'l', 'm', 'surplus', 'energy', 'critical', 'sufficient', 'recommended'];

// Every cell in which the two runs' lines of one id differ, from the runs alone.
function differingCells(a, b) {
  const byId = (run) => new Map(run.lines.map((line) => [line.id, line]));
  const [inA, inB] = [byId(evaluate(a).run), byId(evaluate(b).run)];
  const cells = [];
  for (const [id, line] of inB) {
    for (const column of COLUMNS) {
      if (line[column] !== inA.get(id)[column]) cells.push(`${id} ${column}`);
    }
  }
  return cells.sort();
}

describe('two plans side by side', () => {
  test('one more Argon silicon-based factory marks exactly the cells the runs differ in', () => {
    const a = example();
    const b = changed(a, { [ARGON_SILICON]: '3' });
    const model = comparisonModel(side('Beispiel', a), side('Eine mehr', b));
    const cells = model.rows.flatMap((row) => row.cells);
    const marked = cells.filter((cell) => cell.changed).map((cell) => cell.key);
    const expected = differingCells(a, b);
    assert.ok(expected.length > 0);
    assert.deepEqual(marked.sort(), expected);
    const label = ARGON_SILICON.trim().replace(/:$/, '');
    assert.deepEqual(model.inputs, [{ key: ARGON_SILICON, label, a: '2', b: '3' }]);
    assert.ok(model.rows.every((row) => row.only === null));
    // A changed whole number carries its difference, the same texts "gleich".
    for (const cell of cells) {
      if (!cell.changed) assert.equal(cell.diff, 'gleich', cell.key);
      else if (/^[0-9]+$/.test(cell.a) && /^[0-9]+$/.test(cell.b)) {
        assert.equal(cell.diff, difference(cell.a, cell.b), cell.key);
        assert.notEqual(cell.diff, 'gleich', cell.key);
      }
    }
  });

  test('another crystal race or option makes rows of one plan only', () => {
    const a = example();
    const b = changed(a, { [RACE]: 'a' });
    const model = comparisonModel(side('Boron', a), side('Argon', b));
    const only = model.rows.filter((row) => row.only !== null);
    assert.deepEqual(
      only.map((row) => [row.key, row.only, row.label]),
      [
        ['crystal:b', 'a', 'Boron Kristallfabriken'],
        ['crystal:a', 'b', 'Argon Kristallfabriken'],
      ],
    );
    for (const row of only) assert.ok(row.cells.every((cell) => cell.diff === null));
  });

  test('a plan waiting for a corrected field gives no rows, only what differs', () => {
    const a = example();
    const b = changed(a, { [ARGON_SILICON]: 'drei' });
    const model = comparisonModel(side('A', a), side('B', b));
    assert.equal(model.b.waiting, true);
    assert.deepEqual(model.rows, []);
    assert.deepEqual(model.inputs.map((input) => [input.a, input.b]), [['2', 'drei']]);
  });

  test('a difference is given only between two whole numbers', () => {
    const cases = [
      ['1', '2', '+1'],
      ['5', '3', '\u22122'],
      ['7', '7', 'gleich'],
      ['-3', '2', '+5'],
      ['1.5', '2', null],
      ['inf', '2', null],
      ['-0', '0', null],
      [null, '2', null],
      ['9007199254740993', '1', null],
    ];
    for (const [a, b, expected] of cases) assert.equal(difference(a, b), expected, `${a} ${b}`);
  });
});

describe('the build list', () => {
  test('from every count 0 and race b to the example: each supply above 0, then the inputs', () => {
    const b = example();
    const a = zeroed(b);
    const items = buildList(evaluate(a), evaluate(b));
    const { run, fields } = evaluate(b);
    const supplies = [];
    for (const line of run.lines.filter((l) => l.kind === 'plants')) {
      for (const [size, name] of SIZES) {
        if (line[size] > 0) supplies.push(`${line.label} ${name}: bauen ${line[size]}`);
      }
    }
    const consumers = fields
      .filter((f) => ['level1', 'level2', 'special', 'level3'].includes(f.about.topic))
      .filter((f) => Number(f.raw) > 0)
      .map((f) => `${f.label.replace(/:$/, '')}: bauen ${f.raw}`);
    const text = buildListText('Leer', 'Beispiel', items).split('\n');
    const title = 'Ausbau von „Leer“ zu „Beispiel“';
    assert.deepEqual(text, [title, ...supplies, ...consumers, '']);
    assert.ok(supplies.includes('Sonnenkraftwerke XL: bauen 1'));
  });

  test('the way back builds nothing: everything is left over, the same plan has no item', () => {
    const b = example();
    const a = zeroed(b);
    const forth = buildList(evaluate(a), evaluate(b));
    const back = buildList(evaluate(b), evaluate(a));
    assert.deepEqual(
      back.map((each) => [each.key, each.verb, each.count]),
      forth.map((each) => [each.key, 'übrig', each.count]),
    );
    assert.deepEqual(buildList(evaluate(b), evaluate(b)), []);
    const one = buildList(evaluate(b), evaluate(changed(b, { [ARGON_SILICON]: '3' })));
    assert.equal(one.at(-1).what, ARGON_SILICON.trim().replace(/:$/, ''));
    assert.equal(one.at(-1).count, 1);
    assert.equal(buildList(evaluate(b), evaluate(changed(b, { [ARGON_SILICON]: 'x' }))), null);
  });
});

describe('the comparison code', () => {
  const codeA = 'o=-d&a=j,0,2&n=Was%20steht';
  const codeB = 'o=-xl&a=1&n=Was%20werden%20soll';

  test('carries both plans with their names, each as a single plan code', () => {
    const text = comparisonCode(codeA, codeB);
    assert.equal(isComparison('#' + text), true);
    assert.equal(isComparison(codeA), false);
    assert.equal(codeOf(`file:///x/werksverbundplan.html#${text}`), text);
    const [a, b] = parseComparison('#' + text);
    assert.deepEqual([a.code, b.code], [codeA, codeB]);
    const shown = ({ plan }) => [plan.name, plan.args, plan.values];
    assert.deepEqual(shown(a), ['Was steht', ['-d'], ['j', '0', '2']]);
    assert.deepEqual(shown(b), ['Was werden soll', ['-xl'], ['1']]);
  });

  test('each plan within a single plan’s bound, the whole within twice it', () => {
    const longest = `o=&a=${'1'.repeat(LONGEST_CODE - 'o=&a='.length)}`;
    assert.equal(longest.length, LONGEST_CODE);
    const [a, b] = parseComparison(comparisonCode(longest, longest));
    assert.equal(a.code.length + b.code.length, 2 * LONGEST_CODE);
    assert.equal(LONGEST_COMPARISON, 2 * LONGEST_CODE + 'vergleich&&&'.length);
    const tooLong = longest + '1';
    assert.throws(() => parseComparison(comparisonCode(tooLong, codeB)), /\(Plan A\) ist mit/);
    assert.throws(() => parseComparison(comparisonCode(codeA, tooLong)), /\(Plan B\) ist mit/);
    const over = comparisonCode(longest, longest) + '1';
    assert.throws(() => parseComparison(over), /länger als jeder Vergleich/);
  });

  test('a code of a form the page does not know is refused, not opened as another plan', () => {
    const cases = [
      ['x=1', 'Der Link', /Form, die diese Seite nicht kennt \(„x=“/],
      ['o=-d&v=2', 'Der Plan-Code', /Plan-Code hat eine Form, die diese Seite nicht kennt/],
      [`vergleich&${codeA}`, 'Der Link', /hält aber nicht zwei/],
      [`vergleich&${codeA}&&${codeB}&&${codeA}`, 'Der Link', /hält aber nicht zwei/],
      [`vergleich&&&${codeB}`, 'Der Link', /hält aber nicht zwei/],
    ];
    for (const [code, what, message] of cases) {
      const parse = isComparison(code) ? parseComparison : parseCode;
      const refused = (error) => error instanceof PlanError && message.test(error.message);
      assert.throws(() => parse(code, what), refused, code);
    }
  });
});

describe('what one count costs', () => {
  const plan = example();
  const { fields } = evaluate(plan);
  const keyOf = (pattern) => fields.find((field) => pattern.test(field.label)).memory;

  test('one more goes to the field picked, "ohne" sets its group to 0', () => {
    const cases = [
      [/^Argonische silizium/, [/^Argonische erz/, /^Argonische silizium/]],
      [/^Level 1 Fabriken Typ L/, [/^Level 1 Fabriken Typ M/, /^Level 1 Fabriken Typ L/]],
      [/^Kampfdrohnen/, [/^Kampfdrohnen/]],
      [/^Sonnenkraftwerke XL/, [/^Sonnenkraftwerke [MLX]/]],
    ];
    for (const [picked, group] of cases) {
      const memory = keyOf(picked);
      const more = costVariant(plan, fields, memory, 'more').plan.answers;
      const changedKeys = (answers) => [...answers].filter(([k, v]) => plan.answers.get(k) !== v);
      assert.deepEqual(changedKeys(more), [[memory, String(Number(plan.answers.get(memory)) + 1)]]);
      const without = costVariant(plan, fields, memory, 'without').plan.answers;
      const inGroup = fields.filter((f) => group.some((p) => p.test(f.label))).map((f) => f.memory);
      const set = inGroup.filter((key) => plan.answers.get(key) !== '0');
      assert.deepEqual(changedKeys(without), set.map((key) => [key, '0']), String(picked));
    }
  });

  test('the largest count cannot grow; the race and the manual values cost nothing', () => {
    const memory = keyOf(/^Argonische silizium/);
    const top = changed(plan, { [memory]: '2147483647' });
    const { fields: topFields } = evaluate(top);
    assert.match(costVariant(top, topFields, memory, 'more').refused, /kann nicht wachsen/);
    assert.equal(costable(fields.find((field) => field.about.topic === 'crystal')), false);
    const manual = evaluate(planFromValues(['-d', '-m'], exampleLines)).fields;
    assert.ok(manual.some((field) => field.manual));
    assert.ok(manual.filter((field) => field.manual).every((field) => !costable(field)));
    assert.ok(manual.filter((field) => !field.manual && field.kind === 'whole').every(costable));
  });
});
