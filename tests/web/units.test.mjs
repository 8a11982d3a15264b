// The page's pure modules without a browser: plan codes and file names, the plan store's rules
// between tabs over a storage that behaves as the browser's does, the undo history, and the plan
// runner over the node build of the core.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { UNCHOSEN, check } from '../../web/app/fields.js';
import { answersFileName, nameFromFile } from '../../web/app/file_names.js';
import { createHistory } from '../../web/app/history.js';
import {
  LONGEST_CODE,
  LONGEST_NAME,
  MOST_QUESTIONS,
  PlanError,
  countMessage,
  parseCode,
  planCode,
  sameCode,
} from '../../web/app/plan_code.js';
import { createStore, parseEntry } from '../../web/app/plan_store.js';
import { evaluate, planFromValues } from '../../web/app/runner.js';
import { browserStorage } from '../../web/app/storage.js';
import { connectNodeCore } from './support.mjs';

connectNodeCore();

describe('plan codes', () => {
  test('a name travels with the plan, as text, and a code without one opens as before', () => {
    const name = 'Mein Boron-Komplex & <b>Co</b>, 100%';
    const code = planCode({ args: ['-d'], values: ['j', '', '7'], name });
    assert.match(code, /^o=-d&a=j,,7&n=/);
    assert.deepEqual(parseCode('#' + code), {
      args: ['-d'],
      values: ['j', '', '7'],
      hasAnswers: true,
      name,
    });
    assert.equal(parseCode('o=-d&a=1').name, '');
    // Cut to its longest, control characters and a broken escape taken as text.
    assert.equal(parseCode('n=' + 'x'.repeat(200)).name.length, LONGEST_NAME);
    assert.equal(parseCode('n=a%0Ab').name, 'a b');
    assert.equal(parseCode('n=a%E0%A4').name, 'a%E0%A4');
    assert.deepEqual(parseCode('o=&a=%31').values, ['1']);
    // Options come in the page's order whatever order the link gives.
    assert.deepEqual(parseCode('o=-m,-xl').args, ['-xl', '-m']);
  });

  test('a code longer than the largest plan or with an unknown option is refused', () => {
    assert.throws(() => parseCode('a=' + '1'.repeat(LONGEST_CODE)), (error) => {
      assert.ok(error instanceof PlanError);
      assert.match(error.message, /länger als jeder Plan.*nichts geöffnet/);
      return true;
    });
    assert.throws(() => parseCode('o=-d,-q'), /Unbekannte Option im Link: „-q“/);
    assert.throws(() => parseCode('o=-d,-d&a=j'), /Die Option „-d“ steht zweimal/);
    // The largest valid plan fits: every option, every answer at its longest, escaped, and the
    // longest name of characters of three bytes.
    const largest = planCode({
      args: ['-xl', '-or', '-d', '-br', '-es', '-m', '-h'],
      values: Array(MOST_QUESTIONS).fill('%'.repeat(65)),
      name: 'ü'.repeat(LONGEST_NAME),
    });
    assert.ok(largest.length <= LONGEST_CODE, `${largest.length} > ${LONGEST_CODE}`);
    assert.doesNotThrow(() => parseCode(largest));
  });

  test('the same plan is found by options and answers, and by name where the link names one', () => {
    const stored = 'o=-d&a=j,1&n=Halle';
    for (const [text, same] of [
      ['o=-d&a=j,1', true],
      ['o=-d&a=j,1&n=Halle', true],
      ['o=-d&a=j,1&n=Halle%202', false],
      ['o=&a=j,1', false],
      ['o=-d&a=j,2', false],
    ]) {
      assert.equal(sameCode(text, stored), same, text);
    }
    assert.equal(sameCode('o=&a=', ''), false);
  });

  test('how many answers a code had, said with the consequence', () => {
    assert.equal(countMessage('Der Link', Array(25).fill('0'), 25), '');
    assert.equal(
      countMessage('Der Link', Array(24).fill('0'), 25),
      'Der Link enthält 24 der 25 Antworten. Fehlt eine Antwort mitten im Link, stehen alle folgenden ein Feld zu früh.',
    );
    assert.match(countMessage('Der Plan-Code', Array(16).fill('0'), 25), /^Der Plan-Code enthält 16 der 25 Antworten/);
    assert.equal(
      countMessage('Der Link', [...Array(25).fill('0'), '7', 'x'], 25),
      'Der Link enthält 27 Antworten, der Plan hat aber nur 25 Fragen: die 2 überzähligen („7“, „x“) sind weggelassen.',
    );
  });
});

describe('answers file names', () => {
  test('a saved file gives its name back, less the options it fits and a browser’s " (2)"', () => {
    assert.equal(answersFileName('Basis Ölraffinerie/2', ['-d', '-br']), 'Antworten-Basis_Ölraffinerie_2-d.txt');
    for (const [file, args, name] of [
      ['Antworten-Chipwerk_Argon_Prime-d.txt', ['-d'], 'Chipwerk_Argon_Prime'],
      ['Antworten-Halle-d-d.txt', ['-d'], 'Halle-d'],
      ['Antworten-Halle-xl-or-d-m (2).txt', ['-xl', '-or', '-d', '-m', '-es'], 'Halle'],
      ['Antworten-Halle-d.txt', [], 'Halle-d'],
      ['Antworten-Halle-or-d.txt', ['-d'], 'Halle-or'],
      ['Antworten-d.txt', ['-d'], 'd'],
      ['plan-ohne-d.txt', [], 'plan-ohne-d'],
      ['Antworten-.txt', [], ''],
    ]) {
      assert.equal(nameFromFile(file, args), name, file);
    }
  });
});

// Storage as a browser gives it to several tabs: each tab reads its own copy at once, writes go
// to the browser in the order made, and another tab hears of them when it is delivered. A write
// that reaches a tab after its own later write of the same key is not applied there (its own
// stands, as the browser will keep it).
function browserOf() {
  const log = []; // { tab, key, value }
  const tabs = [];
  return {
    log,
    tab() {
      const tab = { copy: new Map(), delivered: 0, store: null };
      tabs.push(tab);
      for (const { key, value } of log) {
        if (value === null) tab.copy.delete(key);
        else tab.copy.set(key, value);
      }
      tab.delivered = log.length;
      const write = (key, value) => {
        if (value === null) tab.copy.delete(key);
        else tab.copy.set(key, value);
        log.push({ tab, key, value });
      };
      const area = {
        get length() {
          return tab.copy.size;
        },
        key: (i) => [...tab.copy.keys()][i] ?? null,
        getItem: (key) => tab.copy.get(key) ?? null,
        setItem: (key, value) => write(key, String(value)),
        removeItem: (key) => write(key, null),
      };
      tab.storage = browserStorage(() => area);
      return tab;
    },
    // What another tab hears: each write of the others, in order, then the tab's store told.
    deliver(tab, openId, editing = null) {
      const heard = [];
      while (tab.delivered < log.length) {
        const at = tab.delivered++;
        const { tab: from, key, value } = log[at];
        if (from === tab) continue;
        if (log.slice(at + 1).some((later) => later.tab === tab && later.key === key)) continue;
        if (value === null) tab.copy.delete(key);
        else tab.copy.set(key, value);
        if (key.startsWith('werksverbundplan.plans.')) {
          heard.push(tab.store.heard(key.slice('werksverbundplan.plans.'.length), openId, editing));
        }
      }
      return heard;
    },
    // The plans the browser holds in the end: the last write of each key.
    final() {
      const entries = new Map();
      for (const { key, value } of log) {
        if (!key.startsWith('werksverbundplan.plans.')) continue;
        if (value === null) entries.delete(key);
        else entries.set(key, parseEntry(value));
      }
      return [...entries.values()];
    },
  };
}

let ids = 0;
const newId = () => `id${(ids += 1)}`;
const answers = (value) => new Map([['Sonnenkraftwerke M:', value]]);
const valueOf = (plan) => plan.answers.get('Sonnenkraftwerke M:');

function twoTabs() {
  const browser = browserOf();
  const one = browser.tab();
  one.store = createStore(one.storage, { newId, said: (id, text) => (one.said = text) });
  one.store.load();
  const id = one.store.add('Basis', { args: [], answers: answers('') });
  const two = browser.tab();
  two.store = createStore(two.storage, { newId, said: (id, text) => (two.said = text) });
  two.store.load();
  return { browser, one, two, id };
}

describe('two tabs never lose an edit', () => {
  // Both tabs change the plan before either hears of the other; then each hears, in the two
  // orders the browser may deliver them.
  for (const firstHeard of ['one', 'two']) {
    test(`a race of two writes keeps both versions (${firstHeard} hears first)`, () => {
      const { browser, one, two, id } = twoTabs();
      const stands = { one: one.store.change(id, { answers: answers('31') }) };
      stands.two = two.store.change(id, { answers: answers('32') });
      const order = firstHeard === 'one' ? [one, two, one] : [two, one, two];
      for (const tab of order) browser.deliver(tab, id);
      const values = browser.final().map(valueOf).sort();
      assert.deepEqual(values, ['31', '32']);
      // The tab whose write was overtaken (one's landed first) says where its version stands.
      assert.match(one.said, /beide Fassungen.*„Basis \(dieser Tab\)“/);
      assert.equal(two.said, undefined);
      // Each tab holds its own version, under the id it now stands at.
      const copyId = [...one.store.plans.keys()].find((key) => key !== id);
      assert.equal(valueOf(one.store.plans.get(copyId)), '31');
      assert.equal(valueOf(two.store.plans.get(id)), '32');
    });
  }

  test('a write that finds a version it has not seen keeps both, before any event', () => {
    const { browser, one, two, id } = twoTabs();
    one.store.change(id, { answers: answers('31') });
    // Two's copy is brought up to date, but its store has not heard yet.
    two.delivered = 0;
    two.copy = new Map(one.copy);
    const stands = two.store.change(id, { answers: answers('32') });
    assert.notEqual(stands, id);
    assert.deepEqual(browser.final().map(valueOf).sort(), ['31', '32']);
    assert.match(two.said, /beide Fassungen/);
  });

  test('edits one after the other make no copies, and each tab shows the latest', () => {
    const { browser, one, two, id } = twoTabs();
    const before = one.store.plans.get(id);
    one.store.change(id, { answers: answers('1') });
    // Each write is a new version over the one it was made on, and raises the revision that
    // older pages compare.
    const after = parseEntry(one.copy.get('werksverbundplan.plans.' + id));
    assert.equal(after.base, before.ver);
    assert.notEqual(after.ver, before.ver);
    assert.equal(after.rev, before.rev + 1);
    assert.deepEqual(browser.deliver(two, id), ['adopted']);
    two.store.change(id, { answers: answers('2') });
    assert.deepEqual(browser.deliver(one, id), ['adopted']);
    assert.equal(browser.final().length, 1);
    assert.equal(valueOf(one.store.plans.get(id)), '2');
  });

  test('in the field the user is in, another version waits, and an edit there keeps both', () => {
    const key = 'Sonnenkraftwerke M:';
    // Two has written nothing: one's version waits until the field is left.
    const { browser, one, two, id } = twoTabs();
    one.store.change(id, { answers: answers('31') });
    assert.deepEqual(browser.deliver(two, id, key), ['deferred']);
    assert.equal(valueOf(two.store.plans.get(id)), '');
    two.store.change(id, { answers: answers('32') });
    assert.deepEqual(browser.final().map(valueOf).sort(), ['31', '32']);
    // The tab that made the plan but typed nothing there waits the same way.
    const maker = twoTabs();
    maker.two.store.change(maker.id, { answers: answers('31') });
    assert.deepEqual(maker.browser.deliver(maker.one, maker.id, key), ['deferred']);
    // One typed there and is still in the field: a version built on its own keeps both too.
    const race = twoTabs();
    race.one.store.change(race.id, { answers: answers('31') });
    race.browser.deliver(race.two, race.id);
    race.two.store.change(race.id, { answers: answers('32') });
    const [outcome] = race.browser.deliver(race.one, race.id, key);
    assert.ok(outcome.moved);
    assert.deepEqual(race.browser.final().map(valueOf).sort(), ['31', '32']);
    // Another field, or none: taken at once.
    const calm = twoTabs();
    calm.one.store.change(calm.id, { answers: answers('31') });
    calm.browser.deliver(calm.two, calm.id);
    assert.equal(valueOf(calm.two.store.plans.get(calm.id)), '31');
  });

  test('a plan removed in one tab while open in the other stays there and is stored again', () => {
    const { browser, one, two, id } = twoTabs();
    one.store.remove(id);
    assert.deepEqual(browser.deliver(two, id), ['kept']);
    assert.ok(two.store.plans.has(id));
    assert.match(two.said, /in einem anderen Tab gelöscht/);
    two.store.change(id, { answers: answers('5') });
    assert.deepEqual(browser.final().map(valueOf), ['5']);
    // Not open there: it goes from the list.
    const { browser: other, one: a, two: b, id: shared } = twoTabs();
    a.store.remove(shared);
    assert.deepEqual(other.deliver(b, 'another'), ['listed']);
    assert.ok(!b.store.plans.has(shared));
  });

  test('an entry another version of the page wrote is read, its unknown fields kept; one it cannot read is left alone', () => {
    const { browser, one, id } = twoTabs();
    const key = 'werksverbundplan.plans.' + id;
    const newer = { ...JSON.parse(one.copy.get(key)), colour: 'blau' };
    one.copy.set(key, JSON.stringify(newer));
    const fresh = browser.tab();
    fresh.store = createStore(fresh.storage, { newId });
    fresh.copy.set(key, JSON.stringify(newer));
    fresh.store.load();
    fresh.store.change(id, { answers: answers('3') });
    assert.equal(JSON.parse(fresh.copy.get(key)).colour, 'blau');

    fresh.copy.set('werksverbundplan.plans.fremd', '{"name":["x"]}');
    const again = createStore(fresh.storage, { newId });
    assert.equal(again.load(), 1);
    assert.equal(fresh.copy.get('werksverbundplan.plans.fremd'), '{"name":["x"]}');
  });
});

describe('undo history', () => {
  test('going back removes the entry a change made, going forward brings it back', () => {
    const plans = new Map([['a', 'A']]);
    let open = 'a';
    const history = createHistory();
    const apply = (entry) => {
      const restored = !plans.has(entry.id);
      if (restored) plans.set(entry.id, entry.plan);
      if (entry.made) plans.delete(entry.made);
      open = entry.id;
      return restored;
    };
    history.record({ id: 'a', plan: 'A' }).made = 'b';
    plans.set('b', 'B');
    open = 'b';
    history.undo({ id: open, plan: plans.get(open) }, apply);
    assert.deepEqual([[...plans.keys()], open], [['a'], 'a']);
    history.redo({ id: open, plan: plans.get(open) }, apply);
    assert.deepEqual([[...plans.keys()], open], [['a', 'b'], 'b']);
    history.undo({ id: open, plan: plans.get(open) }, apply);
    assert.deepEqual([[...plans.keys()], open], [['a'], 'a']);
  });

  test('typing into one field is one step until a pause or the end of typing', () => {
    let now = 0;
    const history = createHistory({ now: () => now });
    const apply = () => false;
    history.record({ id: 'a', plan: 1 }, 'field:x');
    now = 500;
    history.record({ id: 'a', plan: 2 }, 'field:x');
    now = 2000;
    history.record({ id: 'a', plan: 3 }, 'field:x');
    history.endGroup();
    history.record({ id: 'a', plan: 4 }, 'field:x');
    let steps = 0;
    while (history.undo({ id: 'a', plan: 0 }, apply)) steps += 1;
    assert.equal(steps, 3);
  });
});

describe('the plan runner', () => {
  test('the most questions a plan asks fit the code’s bound', () => {
    const values = Array(200).fill('');
    values[0] = 'j';
    const { questions } = planFromValues(['-xl', '-or', '-d', '-m'], values);
    assert.ok(questions <= MOST_QUESTIONS, `${questions} questions`);
  });

  test('a link one answer short keeps what it has in order and leaves the race unchosen', () => {
    const values = ',2,,,,,,1,,,,,,3,2,,,,,,,,,a'.split(',');
    const plan = planFromValues([], values, (field) => (field.kind === 'choice' ? UNCHOSEN : ''));
    assert.equal(plan.questions, 25);
    const evaluation = evaluate(plan);
    assert.equal(evaluation.valid, false);
    const race = evaluation.fields[24];
    assert.equal(race.kind, 'choice');
    assert.match(check(race).message, /Buchstaben/);
    // The letter landed one field early, kept and marked there; the numbers before it stay.
    assert.equal(evaluation.fields[23].raw, 'a');
    assert.match(check(evaluation.fields[23]).message, /ganze Zahl/);
    assert.deepEqual(
      evaluation.fields.slice(0, 16).map((field) => field.raw),
      values.slice(0, 16),
    );
  });
});
