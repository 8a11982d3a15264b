// The chain of a plan, its reasons in words and the mines against what the user has, as the
// page's pure modules make them from the core's report, over the node build of the core. The
// oracles are the core's own records and the console program's figures, never a formula here.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { chainModel } from '../../web/app/chain.js';
import {
  mineNeeds,
  needWords,
  ownEnergyWords,
  withoutMineYields,
} from '../../web/app/mine_needs.js';
import { amountText, factorText, groupReason, linkSentence } from '../../web/app/reasons.js';
import { evaluate, planFromValues } from '../../web/app/runner.js';
import { connectNodeCore, golden, formAnswers, root } from './support.mjs';

connectNodeCore();

const exampleLines = readFileSync(join(root, 'examples', 'plan.txt'), 'utf8')
  .replace(/\n$/, '')
  .split('\n');
const planOf = (args, values) => planFromValues(args, values);
const example = () => planOf(['-d'], exampleLines);
const scenarioPlan = (name) => {
  const scenario = golden(name);
  return planOf(scenario.args, formAnswers(scenario.stdin));
};
// The example with one answer changed, by its question.
function changed(plan, key, value) {
  const answers = new Map(plan.answers);
  assert.ok(answers.has(key), key);
  answers.set(key, value);
  return { args: plan.args, answers };
}
const linkIds = (model) => model.links.map((link) => link.flow.id);

describe('the chain as boxes and links', () => {
  test('every flow of the example with an amount is drawn once, between its groups', () => {
    const { run } = evaluate(example());
    const model = chainModel(run);
    const between = run.flows.filter(
      (flow) => flow.amount !== 0 && !['complex', 'surplus'].includes(flow.target),
    );
    assert.deepEqual(linkIds(model).sort(), between.map((flow) => flow.id).sort());
    const ids = (boxes) => boxes.map((box) => box.id);
    for (const link of model.links) {
      assert.ok(ids(model.suppliers).includes(link.from), link.flow.id);
      assert.ok(ids(model.consumers).includes(link.to), link.flow.id);
    }
    // The Paranid and Teladi chains feed nothing here, so they are left out.
    assert.deepEqual(ids(model.suppliers), [
      'solar',
      'crystal',
      'chains.warheads',
      'chains.drones',
      'chains.argon',
      'chains.boron',
      'chains.split',
      'mines.ore',
      'mines.silicon',
    ]);
    // The solar plants' box holds the demand and the surplus, with the core's counts.
    const solar = model.suppliers[0];
    assert.equal(solar.counts, 'XL 1 · L 2 · M 1');
    assert.deepEqual(
      solar.inBox.map((flow) => [flow.target, flow.amount]),
      [
        ['complex', 53786],
        ['surplus', 4054],
      ],
    );
  });

  test('the loop runs from the mines’ energy to the crystal factories’ silicon', () => {
    const model = chainModel(evaluate(example()).run);
    assert.deepEqual(
      model.loop.map((link) => link.flow.id),
      [
        'solar>mines.ore',
        'solar>mines.silicon',
        'crystal>solar',
        'mines.silicon>factories.silicon',
      ],
    );
    assert.equal(model.consumers.find((box) => box.id === 'factories.silicon').withCrystal, true);
  });

  const cases = [
    { what: 'a plan of zeros has no link', name: 'all_zero_answers_no_switches', empty: true },
    {
      what: 'race u feeds the crystal factories by their own line',
      name: 'no_crystal_race_odd_large_solar',
      link: 'crystal.food>crystal',
    },
    {
      what: '-xl sizes the crystal factories by size',
      name: 'typical_run_large_variants',
      link: 'crystal>solar',
    },
    {
      what: '-or adds the extra races’ chains',
      name: 'extra_races_named_with_transcript',
      supplier: /^chains\.extra/,
    },
  ];
  for (const { what, name, empty, link, supplier } of cases) {
    test(what, () => {
      const { run, valid } = evaluate(scenarioPlan(name));
      assert.ok(valid);
      const model = chainModel(run);
      if (empty) assert.equal(model.empty, true);
      if (link) assert.ok(linkIds(model).includes(link), linkIds(model).join(' '));
      if (supplier) assert.ok(model.suppliers.some((box) => supplier.test(box.id)));
    });
  }
});

describe('reasons in words', () => {
  test('numbers as the core holds them', () => {
    const rows = [
      [8100, '8.100'],
      [1012.5, '1.012,5'],
      [1370.3999999999999, '≈ 1.370,4'],
      [185.99999999999997, '≈ 186'],
      [-2440, '-2.440'],
    ];
    for (const [value, text] of rows) assert.equal(amountText(value), text);
    assert.equal(factorText(37.199999999999996), '37,199999999999996');
    assert.equal(factorText(34.26), '34,26');
    assert.equal(factorText(3600), '3.600');
  });

  test('a link names the inputs it is made of, with the plan’s figures', () => {
    const { run } = evaluate(example());
    const sentence = (id) => linkSentence(run.flows.find((flow) => flow.id === id), run.lines);
    assert.equal(
      sentence('solar>mines.silicon'),
      'Sonnenkraftwerke → Siliziumminen Typ L: ≈ 1.116 EZ = 30 Ausbeute-Einheiten der ' +
        'Siliziumminen × 37,199999999999996',
    );
    assert.equal(
      sentence('solar>factories'),
      'Sonnenkraftwerke → Spezial- und Level-3-Fabriken: 39.600 EZ = (1 Gefechtskopffabriken + ' +
        '2 Kampfdrohnenmanufakturen + 5 Level-3-Fabriken Argon + 1 Level-3-Fabriken Boron + ' +
        '2 Level-3-Fabriken Split) × 3.600',
    );
    assert.match(
      sentence('mines.silicon>factories.silicon'),
      /\+ 22 Silizium-Einheiten der Kristallfabriken\) × 37,5$/,
    );
    assert.equal(
      sentence('crystal>solar'),
      'Boron Kristallfabriken → Sonnenkraftwerke: 11 Kristallfabriken = 5 für die ' +
        'L-Sonnenkraftwerke + 5 für die XL-Sonnenkraftwerke + 1 für die M-Sonnenkraftwerke',
    );
  });

  test('a group says what it draws, what it supplies and that the total is rounded once', () => {
    const { run } = evaluate(example());
    const { title, sentences } = groupReason('solar', run.flows, run.lines);
    assert.equal(title, 'Sonnenkraftwerke');
    assert.match(sentences[0], /^bezieht Boron Kristallfabriken → Sonnenkraftwerke: 11/);
    const demand = sentences.find((text) => text.startsWith('Bedarf des Komplexes'));
    assert.match(demand, /^Bedarf des Komplexes: 53\.786 EZ = ≈ 1\.370,4 für Erzminen Typ L \+/);
    assert.match(demand, /\(gerundet: /);
    assert.equal(sentences.at(-1), 'Überschuss: 4.054 EZ');
  });

  test('the fixture of 5 silicon yield units: a link of ≈ 186 and a total of 185', () => {
    const zeros = scenarioPlan('all_zero_answers_no_switches');
    // One L mine of yield 1 weighs 5 units.
    const { run } = evaluate(changed(zeros, 'Siliziumminen L Ausbeute: ', '1'));
    const link = run.flows.find((flow) => flow.id === 'solar>mines.silicon');
    const total = run.flows.find((flow) => flow.id === 'solar>complex');
    assert.equal(total.amount, 185);
    assert.equal(total.rounded, true);
    assert.match(
      linkSentence(link, run.lines),
      /: ≈ 186 EZ = 5 Ausbeute-Einheiten der Siliziumminen/,
    );
  });
});

describe('the mines against what the user has', () => {
  test('the example: the L yield entered against Ausreichend and Empfohlen, M named', () => {
    const evaluation = evaluate(example());
    const needs = mineNeeds(evaluation.run, evaluation.run);
    assert.deepEqual(needs.get('mines.silicon'), {
      type: 'L',
      entered: 6,
      others: [],
      sufficient: 125,
      recommended: 140,
      own: 0,
    });
    assert.equal(
      needWords(needs.get('mines.silicon')),
      'L-Ausbeute eingegeben 6; bis Ausreichend fehlen 125, bis Empfohlen fehlen 140',
    );
    assert.equal(
      needWords(needs.get('mines.ore')),
      'L-Ausbeute eingegeben 4; bis Ausreichend fehlen 28, bis Empfohlen fehlen 40 ' +
        '(M-Minen nicht mitgerechnet)',
    );
  });

  test('yields that cover the need say so, and no difference is made of a number not whole', () => {
    const run = {
      lines: [
        { id: 'mines.ore', section: 'mines', kind: 'yields', sufficient: '3', recommended: 'inf' },
      ],
      entered: [{ group: 'mines.ore', m: 0, l: 0, xl: 9 }],
    };
    const need = mineNeeds(run, null).get('mines.ore');
    assert.deepEqual(need, {
      type: 'XL',
      entered: 9,
      others: [],
      sufficient: -6,
      recommended: null,
      own: null,
    });
    assert.equal(
      needWords(need),
      'XL-Ausbeute eingegeben 9; Ausreichend reicht, Empfohlen: kein ganzzahliger Wert',
    );
  });

  test('the mines’ own energy: the need with the yields against a run without them', () => {
    const plan = changed(example(), 'Siliziumminen L Ausbeute: ', '200');
    const evaluation = evaluate(plan);
    const without = withoutMineYields(plan, evaluation.fields);
    for (const field of evaluation.fields) {
      if (!['ore', 'silicon'].includes(field.about.topic)) continue;
      assert.equal(without.answers.get(field.memory), '0');
    }
    const base = evaluate(without).run;
    const need = mineNeeds(evaluation.run, base).get('mines.silicon');
    const sufficient = (run) =>
      Number(run.lines.find((line) => line.id === 'mines.silicon').sufficient);
    assert.equal(need.own, sufficient(evaluation.run) - sufficient(base));
    assert.ok(need.own > 0);
    assert.match(
      ownEnergyWords(need),
      /^Die eingegebenen Minen brauchen selbst Energiezellen: ohne sie läge Ausreichend um \d+ niedriger\.$/,
    );
    // Without yields the mines draw nothing: no second run.
    const zeros = scenarioPlan('all_zero_answers_no_switches');
    assert.equal(withoutMineYields(zeros, evaluate(zeros).fields), null);
  });
});
