// Two plans side by side and the build list between them, driven as a user would: by the plan
// list, the tab, the labels and the buttons. The oracle for every marked cell is the node build
// of the core, run on the same two plans.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { evaluate, planFromValues } from '../../web/app/runner.js';
import { connectNodeCore, downloadBytes, launch, openPage, pageUrl, root } from './support.mjs';

connectNodeCore();
const require = createRequire(import.meta.url);
const shots = join(root, 'build', 'web');

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const exampleLines = readFileSync(join(root, 'examples', 'plan.txt'), 'utf8')
  .replace(/\n$/, '')
  .split('\n');
const ARGON_SILICON = 16; // the example's answer to the Argon silicon-based level-3 question
const withAnswer = (at, value) => exampleLines.map((line, i) => (i === at ? value : line));
const zeroLines = exampleLines.map((line) => (/^[0-9]+$/.test(line) ? '0' : line));
const codeOf = (lines, name) => `o=-d&a=${lines.join(',')}&n=${encodeURIComponent(name)}`;
const NAMES = {
  xl: 'XL',
  l: 'L',
  m: 'M',
  surplus: 'Überschuss',
  energy: 'EZ-Überschuss',
  critical: 'Kritisch',
  sufficient: 'Ausreichend',
  recommended: 'Empfohlen',
};

// "<line id> <column name>" of every cell in which the core's runs of the two plans differ.
function differingCells(linesA, linesB) {
  const runOf = (lines) => evaluate(planFromValues(['-d'], lines)).run;
  const inA = new Map(runOf(linesA).lines.map((line) => [line.id, line]));
  const cells = [];
  for (const line of runOf(linesB).lines) {
    for (const [column, name] of Object.entries(NAMES)) {
      if (line[column] !== inA.get(line.id)[column]) cells.push(`${line.id} ${name}`);
    }
  }
  return cells.sort();
}

// Opens plan A by its link, then plan B pasted as a code, then the comparison: A was opened
// before B, so the comparison sets A (what stands) against B.
async function comparing(options, a, b) {
  const { page, context, troubles } = await openPage(browser, {
    ...options,
    url: `${pageUrl}#${codeOf(a.lines, a.name)}`,
  });
  await page.getByLabel('Plan einfügen (Link oder Plan-Code)').fill(codeOf(b.lines, b.name));
  await page.getByRole('button', { name: 'Öffnen', exact: true }).click();
  await page.getByRole('button', { name: 'Vergleichen' }).click();
  return { page, context, troubles };
}

// The marked cells as "<line id> <column name>" (the crystal row's key also names its race).
const markedCells = (page) =>
  page.$$eval('#compare-results .compare-row', (rows) =>
    rows
      .flatMap((row) => {
        const id = row.dataset.key.replace(/^crystal:.*$/, 'crystal');
        const marked = [...row.querySelectorAll('tbody tr.changed th')];
        return marked.map((th) => `${id} ${th.textContent}`);
      })
      .sort(),
  );
const buildItems = (page) =>
  page.$$eval('#build-list li', (items) => items.map((li) => li.textContent));

describe('Vergleichen', () => {
  test('one more Argon silicon factory marks exactly the cells the runs differ in', async () => {
    const more = withAnswer(ARGON_SILICON, '3');
    const { page, context, troubles } = await comparing(
      {},
      { name: 'Beispiel', lines: exampleLines },
      { name: 'Eine Fabrik mehr', lines: more },
    );
    assert.equal(await page.textContent('#compare-a-name'), 'A: Beispiel');
    assert.equal(await page.textContent('#compare-b-name'), 'B: Eine Fabrik mehr');
    const expected = differingCells(exampleLines, more);
    assert.ok(expected.length > 0);
    assert.deepEqual(await markedCells(page), expected);
    const inputs = await page.$$eval('#compare-inputs tbody tr', (rows) =>
      rows.map((row) => [...row.children].map((cell) => cell.textContent)),
    );
    assert.equal(inputs.length, 1);
    assert.match(inputs[0][0], /^Argonische siliziumbasierende/);
    assert.deepEqual(inputs[0].slice(1), ['2', '3']);
    // The difference stands beside the two values, and the build list is that one factory and
    // what it needs.
    const silicon = await page.$$eval(
      '#compare-results [data-key="mines.silicon"] tbody tr.changed',
      (rows) => rows.map((row) => [...row.children].map((cell) => cell.textContent)),
    );
    for (const [, a, b, diff] of silicon) assert.equal(diff, `+${Number(b) - Number(a)}`);
    assert.deepEqual(await buildItems(page), [
      'Argonische siliziumbasierende Level 3 Fabriken (z.B. Chip-Werk): bauen 1',
    ]);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('the comparison follows an edit of either plan and the choice of another', async () => {
    const { page, context, troubles } = await comparing(
      {},
      { name: 'Beispiel', lines: exampleLines },
      { name: 'Kopie', lines: exampleLines },
    );
    assert.equal(await page.textContent('#compare-state'), 'Die Ergebnisse sind gleich.');
    assert.deepEqual(await buildItems(page), []);
    // B is edited in the form, with its own undo, and the comparison has followed.
    await page.getByRole('button', { name: 'B im Formular bearbeiten' }).click();
    await page.getByLabel(/^Argonische siliziumbasierende/).fill('5');
    await page.getByRole('button', { name: 'Vergleichen' }).click();
    const five = differingCells(exampleLines, withAnswer(ARGON_SILICON, '5'));
    assert.deepEqual(await markedCells(page), five);
    await page.getByRole('button', { name: 'B im Formular bearbeiten' }).click();
    await page.getByRole('button', { name: 'Rückgängig', exact: true }).click();
    await page.getByRole('button', { name: 'Vergleichen' }).click();
    assert.deepEqual(await markedCells(page), []);
    // Another plan chosen as A.
    await page.getByRole('button', { name: 'Formular', exact: true }).click();
    await page.getByRole('button', { name: 'Neuer Plan' }).click();
    await page.getByRole('button', { name: 'Vergleichen' }).click();
    await page.getByLabel('Plan A (was steht)').selectOption({ label: 'Kopie' });
    await page.getByLabel('Plan B (was werden soll)').selectOption({ index: 2 });
    const state = await page.textContent('#compare-state');
    assert.match(state, /^[0-9]+ von [0-9]+ Ergebniszeilen unterscheiden sich\.$/);
    assert.ok((await page.$$eval('#compare-results .only', (rows) => rows.length)) > 0);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('a plan that waits for a corrected field shows that, not a difference', async () => {
    const { page, context, troubles } = await comparing(
      {},
      { name: 'Beispiel', lines: exampleLines },
      { name: 'Falsch', lines: exampleLines },
    );
    await page.getByRole('button', { name: 'B im Formular bearbeiten' }).click();
    await page.getByLabel(/^Argonische siliziumbasierende/).fill('1,5');
    await page.getByRole('button', { name: 'Vergleichen' }).click();
    assert.match(await page.textContent('#compare-state'), /wartet auf ein berichtigtes Feld/);
    assert.equal(await page.$$eval('#compare-results .compare-row', (rows) => rows.length), 0);
    assert.match(await page.textContent('#build-state'), /wartet/);
    assert.equal(await page.isDisabled('#save-build'), true);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('on one column the rows that differ come first; side by side on a wide screen', async () => {
    for (const width of [390, 1280, 1920]) {
      const { page, context, troubles } = await comparing(
        { width },
        { name: 'Beispiel', lines: exampleLines },
        { name: 'Eine Fabrik mehr', lines: withAnswer(ARGON_SILICON, '3') },
      );
      const boxes = await page.$$eval('#compare-results .compare-row', (rows) =>
        rows.map((row) => ({
          changed: row.classList.contains('changed'),
          top: row.getBoundingClientRect().top,
        })),
      );
      const sides = await page.$$eval('.compare-side', (all) =>
        all.map((side) => side.getBoundingClientRect().toJSON()),
      );
      if (width === 390) {
        const byTop = [...boxes].sort((a, b) => a.top - b.top);
        const firstSame = byTop.findIndex((box) => !box.changed);
        assert.ok(firstSame > 0 && byTop.slice(firstSame).every((box) => !box.changed));
        assert.ok(sides[1].top >= sides[0].bottom);
      } else {
        assert.equal(sides[0].top, sides[1].top);
        assert.ok(new Set(boxes.map((box) => box.top)).size < boxes.length);
      }
      assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), width);
      await page.screenshot({ path: join(shots, `compare-${width}.png`), fullPage: true });
      assert.deepEqual(troubles, []);
      await context.close();
    }
  });
});

describe('Ausbau', () => {
  const fromZero = () =>
    comparing({}, { name: 'Leer', lines: zeroLines }, { name: 'Beispiel', lines: exampleLines });

  test('from every count 0 and race b to the example: supplies above 0, inputs', async () => {
    const { page, context, troubles } = await fromZero();
    const { run, fields } = evaluate(planFromValues(['-d'], exampleLines));
    const supplies = run.lines
      .filter((line) => line.kind === 'plants')
      .flatMap((line) =>
        ['xl', 'l', 'm']
          .filter((size) => line[size] > 0)
          .map((size) => `${line.label} ${NAMES[size]}: bauen ${line[size]}`),
      );
    const consumers = fields
      .filter((field) => ['level1', 'level2', 'special', 'level3'].includes(field.about.topic))
      .filter((field) => Number(field.raw) > 0)
      .map((field) => `${field.label.replace(/:$/, '')}: bauen ${field.raw}`);
    const items = await buildItems(page);
    assert.deepEqual(items, [...supplies, ...consumers]);
    // The solar plants' item is the "gesamt" row of the example's table.
    assert.ok(items.includes('Sonnenkraftwerke XL: bauen 1'));
    const file = await downloadBytes(page, () =>
      page.getByRole('button', { name: 'Ausbau als Textdatei speichern' }).click(),
    );
    assert.equal(file.name, 'Ausbau-Leer-zu-Beispiel.txt');
    const lines = ['Ausbau von „Leer“ zu „Beispiel“', ...items, ''];
    assert.equal(file.bytes.toString('utf8'), lines.join('\n'));
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('the build list prints on one A4 page as a checklist, without controls', async () => {
    const { page, context, troubles } = await fromZero();
    await page.emulateMedia({ media: 'print' });
    const visibleControls = await page.$$eval('button, input, select, summary', (all) =>
      all.filter((e) => e.getClientRects().length > 0).map((e) => e.id || e.textContent),
    );
    assert.deepEqual(visibleControls, []);
    assert.ok(await page.isVisible('#build-list'));
    assert.equal(await page.isVisible('#compare-results'), false);
    const pdf = await page.pdf({ format: 'A4' });
    assert.equal(pdf.toString('latin1').match(/\/Type\s*\/Page(?!s)/g).length, 1);
    await page.screenshot({ path: join(shots, 'build-print.png') });
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('accessibility of the comparison', () => {
  const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  for (const colorScheme of ['light', 'dark']) {
    test(`axe-core finds nothing in the comparison and build list, ${colorScheme}`, async () => {
      const context = await browser.newContext({
        bypassCSP: true,
        colorScheme,
        viewport: { width: 1280, height: 900 },
      });
      const { page, troubles } = await comparing(
        { context },
        { name: 'Leer', lines: zeroLines },
        { name: 'Beispiel', lines: exampleLines },
      );
      await page.addScriptTag({ content: axeSource });
      const violations = await page.evaluate(async () => {
        const tags = ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'];
        const result = await window.axe.run(document, { runOnly: { type: 'tag', values: tags } });
        return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' '))}`);
      });
      assert.deepEqual(violations, []);
      await page.screenshot({ path: join(shots, `compare-${colorScheme}.png`), fullPage: true });
      assert.deepEqual(troubles, []);
      await context.close();
    });
  }
});

describe('Was kostet das?', () => {
  const argonSilicon = (page) => page.getByLabel(/^Argonische siliziumbasierende/);
  const costButton = (page, field) =>
    page.locator('.field', { has: field }).getByRole('button', { name: 'Was kostet das?' });
  const storedKeys = (page) =>
    page.evaluate(() => Object.keys(localStorage).filter((key) => key.includes('.plans.')).sort());

  test('one more, from the field by touch or Alt+K, shows what the comparison shows', async () => {
    for (const how of ['button', 'keyboard']) {
      const { page, context, troubles } = await openPage(browser, {
        url: `${pageUrl}#${codeOf(exampleLines, 'Beispiel')}`,
      });
      const stored = await storedKeys(page);
      if (how === 'button') await costButton(page, argonSilicon(page)).click();
      else await argonSilicon(page).press('Alt+k');
      const heading = await page.textContent('#cost-heading');
      assert.match(heading, /^Was kostet das\? Argonische silizium/);
      assert.equal(await page.getByLabel('mit einer Fabrik mehr (+1)').isChecked(), true);
      const more = withAnswer(ARGON_SILICON, '3');
      assert.deepEqual(await markedCells(page), differingCells(exampleLines, more), how);
      assert.deepEqual(await buildItems(page), [
        'Argonische siliziumbasierende Level 3 Fabriken (z.B. Chip-Werk): bauen 1',
      ]);
      // "ohne" sets the group, the Argon level-3 factories, to 0.
      await page.getByRole('radio', { name: /ohne \(0/ }).check();
      const without = exampleLines.map((line, i) => (i === 15 || i === 16 ? '0' : line));
      assert.deepEqual(await markedCells(page), differingCells(exampleLines, without));
      assert.equal(await page.$$eval('#compare-inputs tbody tr', (rows) => rows.length), 2);
      // Nothing of it was stored, and the variant is not editable.
      assert.deepEqual(await storedKeys(page), stored);
      assert.equal(await page.getByRole('button', { name: 'B im Formular bearbeiten' }).count(), 0);
      assert.deepEqual(troubles, []);
      await context.close();
    }
  });

  test('Als Plan übernehmen makes the changed plan a new entry, opened in the form', async () => {
    const { page, context, troubles } = await openPage(browser, {
      url: `${pageUrl}#${codeOf(exampleLines, 'Beispiel')}`,
    });
    await argonSilicon(page).press('Alt+k');
    await page.getByRole('button', { name: 'Als Plan übernehmen' }).click();
    assert.equal(await page.isVisible('#view-form'), true);
    const names = await page.$$eval('#plan-list option', (all) => all.map((o) => o.textContent));
    assert.equal(names.length, 2);
    assert.match(names[1], /^Beispiel, Argonische siliziumbasierende/);
    assert.ok(names[1].length <= 60);
    assert.equal(await argonSilicon(page).inputValue(), '3');
    await page.getByRole('button', { name: 'Rückgängig', exact: true }).first().click();
    assert.equal(await page.$$eval('#plan-list option', (all) => all.length), 1);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('at 2147483647 a count cannot grow; the race and manual values ask nothing', async () => {
    const top = withAnswer(ARGON_SILICON, '2147483647');
    const { page, context, troubles } = await openPage(browser, {
      url: `${pageUrl}#${codeOf(top, 'Groß')}`,
    });
    await argonSilicon(page).press('Alt+k');
    const note = 'Die Anzahl kann nicht wachsen: 2147483647 ist die größte.';
    assert.equal(await page.textContent('#cost-note'), note);
    const adopt = page.getByRole('button', { name: 'Als Plan übernehmen' });
    assert.equal(await adopt.isDisabled(), true);
    assert.equal(await page.$$eval('#compare-results tr.changed', (rows) => rows.length), 0);
    await page.getByRole('button', { name: 'Formular', exact: true }).click();
    const race = page.getByLabel(/unbekannt\)/);
    assert.equal(await costButton(page, race).count(), 0);
    await page.check('#opt-m');
    const manual = page.locator('.field.manual');
    assert.ok((await manual.count()) > 0);
    assert.equal(await manual.getByRole('button', { name: 'Was kostet das?' }).count(), 0);
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('the comparison link', () => {
  test('opened in a fresh context it shows both plans by name, as two entries', async () => {
    const first = await comparing(
      {},
      { name: 'Was steht', lines: zeroLines },
      { name: 'Was werden soll', lines: exampleLines },
    );
    const link = await first.page.getByLabel(/^Link zu diesem Vergleich/).inputValue();
    assert.match(link, /#vergleich&o=-d&a=.*&n=Was%20steht&&o=-d&a=.*&n=Was%20werden%20soll$/);
    const code = link.slice(link.indexOf('#') + 1);
    await first.context.close();
    const { page, context, troubles } = await openPage(browser, { url: link });
    assert.equal(await page.isVisible('#view-compare'), true);
    assert.equal(await page.textContent('#compare-a-name'), 'A: Was steht');
    assert.equal(await page.textContent('#compare-b-name'), 'B: Was werden soll');
    const names = await page.$$eval('#plan-list option', (all) => all.map((o) => o.textContent));
    assert.deepEqual(names, ['Was steht', 'Was werden soll']);
    assert.ok((await buildItems(page)).includes('Sonnenkraftwerke XL: bauen 1'));
    // Pasted as a code into a page that has the two already, it opens those two.
    await page.getByRole('button', { name: 'Formular', exact: true }).click();
    await page.getByLabel('Plan einfügen (Link oder Plan-Code)').fill(code);
    await page.getByRole('button', { name: 'Öffnen', exact: true }).click();
    assert.equal(await page.$$eval('#plan-list option', (all) => all.length), 2);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('one step back takes both entries it made away again', async () => {
    const { page, context, troubles } = await openPage(browser);
    const link = `vergleich&${codeOf(zeroLines, 'Leer')}&&${codeOf(exampleLines, 'Beispiel')}`;
    await page.getByLabel('Plan einfügen (Link oder Plan-Code)').fill(link);
    await page.getByRole('button', { name: 'Öffnen', exact: true }).click();
    assert.equal(await page.isVisible('#view-compare'), true);
    assert.equal(await page.$$eval('#plan-list option', (all) => all.length), 3);
    await page.getByRole('button', { name: 'Formular', exact: true }).click();
    await page.getByRole('button', { name: 'Rückgängig', exact: true }).first().click();
    assert.equal(await page.$$eval('#plan-list option', (all) => all.length), 1);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('a link of a form the page does not know says so and opens none of it', async () => {
    const cases = [
      ['x=1&o=-d', /Form, die diese Seite nicht kennt \(„x=“/],
      [`vergleich&${codeOf(exampleLines, 'Beispiel')}`, /hält aber nicht zwei/],
    ];
    for (const [hash, message] of cases) {
      const { page, context, troubles } = await openPage(browser, { url: `${pageUrl}#${hash}` });
      assert.match(await page.textContent('#options-message'), message);
      const names = await page.$$eval('#plan-list option', (all) => all.map((o) => o.textContent));
      assert.equal(names.length, 1);
      assert.doesNotMatch(names[0], /Beispiel/);
      assert.deepEqual(troubles, []);
      await context.close();
    }
  });
});
