// The flows of the plan's chain as the page receives them: the example plan through the node
// build of the page's core, its records taken apart by core.js. Every amount and term must reach
// the page as the core holds it, so that the page computes nothing of its own.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, test } from 'node:test';

import { runCore } from '../../web/app/core.js';
import { evaluate } from '../../web/app/runner.js';
import { connectNodeCore, root } from './support.mjs';

connectNodeCore();

const example = readFileSync(join(root, 'examples', 'plan.txt'));
// -d as the example plan is answered, -br for the dump the oracles read.
const run = runCore(['-d', '-br'], example, true);
const dump = new TextDecoder('latin1')
  .decode(run.files.find((file) => file.name === 'Eingaben-Variablen.txt').bytes)
  .replaceAll('\r', '');
const dumped = (key) => dump.match(new RegExp(key + '(-?\\d+)'))[1];
const flow = (id) => run.flows.find((each) => each.id === id);

describe('the flows of the example plan', () => {
  test('arrive whole: ids, groups, goods, amounts and terms as plain values', () => {
    assert.equal(run.status, 0);
    assert.ok(run.flows.length > 10);
    assert.equal(new Set(run.flows.map((each) => each.id)).size, run.flows.length);
    for (const each of run.flows) {
      assert.equal(each.id, `${each.source}>${each.target}`);
      assert.ok(['Energiezellen', 'Kristalle', 'Nahrung', 'Erz', 'Silizium'].includes(each.good));
      assert.ok(['int32', 'double', 'float'].includes(each.held), each.id);
      if (each.made === 'sizes') assert.equal(each.amount, null, each.id);
      else assert.ok(Number.isFinite(each.amount), each.id);
      if (each.held === 'int32' && each.amount !== null) assert.ok(Number.isInteger(each.amount));
      for (const term of each.terms) assert.ok(Number.isFinite(term.value), each.id);
    }
    // The example plan enters no manual value and stays in range.
    assert.ok(run.flows.every((each) => !each.wrapped && !each.manual));
  });

  test('hold the amounts the core computed: the demand is the sum of the energy links', () => {
    const total = flow('solar>complex');
    assert.equal(total.made, 'sum');
    const links = total.terms.map((term) => flow(term.of));
    assert.deepEqual(
      links.map((link) => link.target),
      ['mines.ore', 'mines.silicon', 'level1', 'level2', 'factories'],
    );
    // Each term is its link's amount to the last bit, the reals among them too.
    links.forEach((link, at) => assert.equal(total.terms[at].value, link.amount));
    assert.equal(Math.trunc(links.reduce((sum, link) => sum + link.amount, 0)), total.amount);
    const surplus = flow('solar>surplus');
    const solar = run.lines.find((line) => line.id === 'solar');
    assert.equal(surplus.amount, solar.energy);
  });

  test("each chain's links add up to its units in the dump, and the mines' to ME and MS", () => {
    const labels = { 'chains.argon': 'ANP: ', 'chains.boron': 'BNP: ', 'chains.teladi': 'TNP: ' };
    for (const [chain, key] of Object.entries(labels)) {
      const sum = run.flows
        .filter((each) => each.source === chain)
        .reduce((units, each) => units + each.amount, 0);
      assert.equal(String(sum), dumped(key), chain);
    }
    assert.equal(String(Math.round(flow('mines.ore>factories.ore').amount)), dumped('ME: '));
    assert.equal(String(Math.round(flow('mines.silicon>factories.silicon').amount)), dumped('MS: '));
  });

  test('result lines carry their ids and the entered counts come as answered', () => {
    assert.ok(run.lines.every((line) => typeof line.id === 'string' && line.id !== ''));
    assert.equal(run.lines[0].id, 'solar');
    assert.ok(run.lines.some((line) => line.id === 'mines.silicon'));
    // The answers after j: solar plants M, L, XL, then ore and silicon yields M, L.
    const answers = example.toString('latin1').split('\n').slice(1).map(Number);
    assert.deepEqual(run.entered, [
      { group: 'mines.ore', m: answers[3], l: answers[4], xl: null },
      { group: 'mines.silicon', m: answers[5], l: answers[6], xl: null },
      { group: 'solar', m: answers[0], l: answers[1], xl: answers[2] },
    ]);
  });
});

// Seeded random plans with -m through the node build: the WebAssembly core must report the flows
// the native one does, so the console's own demand line is the oracle.
describe('the flows of random plans', () => {
  let seed = 20270103;
  const next = (below) => {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    return (seed >>> 8) % below;
  };
  const plan = () => {
    const args = ['-m', ...['-xl', '-or', '-br'].filter(() => next(2) === 1)];
    const { fields } = evaluate({ args, answers: new Map() });
    const answers = new Map();
    for (const field of fields) {
      let answer = '';
      if (field.kind === 'choice') answer = field.choices[next(field.choices.length)];
      else if (field.kind === 'whole') answer = String(next(4) === 0 ? 0 : next(60));
      answers.set(field.memory, answer);
    }
    return { args, answers };
  };

  test('the energy links add up to the demand the console shows before the manual one', () => {
    for (let i = 0; i < 40; i += 1) {
      const { run, valid } = evaluate(plan());
      assert.ok(valid);
      const shown = /berechneter EZ-Bedarfswert: (-?\d+)/.exec(run.output);
      const links = run.flows.find((each) => each.id === 'solar>complex').terms;
      // Left to right in double precision, as the calculation adds them.
      const sum = links.reduce((total, term) => total + term.value, 0);
      assert.equal(String(Math.trunc(sum)), shown[1], `plan ${i}`);
    }
  });
});
