// The results as a plan in a real browser: the tables against the golden scenarios, what to
// build, what changed, warnings, the grouped questions and the core's notes, small screens and
// zoom, print, the dark theme, accessibility (axe-core) and the HTML checker.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  FILE_RUNNING,
  formAnswers,
  golden,
  launch,
  openPage,
  pagePath,
  pageUrl,
  resultsPart,
  root,
} from './support.mjs';

const require = createRequire(import.meta.url);
const shots = join(root, 'build', 'web');
mkdirSync(shots, { recursive: true });

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const FORM_OPTIONS = ['-xl', '-or', '-d', '-br', '-es', '-m', '-h'];
const SURPLUS_LETTERS = {
  keiner: '-',
  'eine halbe M-Fabrik': 'S',
  'eine M-Fabrik': 'M',
  Rechenfehler: 'F',
};
const KEYS = 'XL|L|M|Ueberschuss|Überschuss|EZ-Ueber|EZ-Überschuss|Kritisch|Ausreichend|Empfohlen';

// The values of one result line of the console or the file, in order.
function lineValues(line) {
  if (/^Fehler in der Berechnung der /.test(line)) return ['Fehler'];
  if (/^-kein (Erz|Silizium)bedarf-$/.test(line)) return ['kein Bedarf'];
  const spare = /^Unberuecksichtigter EZ-Ueberschuss: (\S+)$/.exec(line);
  if (spare) return [spare[1]];
  const pairs = [...line.matchAll(new RegExp(`(?:^|\\s)(?:${KEYS}): (\\S+)`, 'g'))];
  return pairs.map((pair) => pair[1]);
}

// The result lines of a console text or a result file, each as its values.
function expectedLines(text) {
  return text
    .split(/\r?\n/)
    .filter((line) => !/^(berechnete|manuelle)/.test(line))
    .map((line) => ({ line, values: lineValues(line) }))
    .filter(({ values }) => values.length > 0);
}

// The tables as the page draws them: one entry per result line, its label and its values.
const tableLines = (page) =>
  page.evaluate((letters) => {
    const lines = [];
    for (const group of document.querySelectorAll('#results-tables .result-group')) {
      if (group.getAttribute('aria-labelledby') === 'result-solar') {
        const total = [...group.querySelectorAll('tbody tr')].pop();
        const facts = [...group.querySelectorAll('dd')].map((dd) => dd.textContent);
        const sizes = [...total.querySelectorAll('td')].map((td) => td.textContent);
        lines.push({ label: 'Sonnenkraftwerke', values: [...sizes, facts[0]] });
        const spare = group.querySelectorAll('dt')[1];
        if (spare) lines.push({ label: spare.textContent, values: [facts[1]] });
        continue;
      }
      // The rows that set the entered yields against a need are no result line.
      for (const row of group.querySelectorAll('tbody tr:not(.have)')) {
        const values = [...row.querySelectorAll('td')]
          .map((td) => td.textContent)
          .filter((text) => text !== '–')
          .map((text) => letters[text] ?? text)
          .map((text) => (text.startsWith('Fehler in der Berechnung') ? 'Fehler' : text));
        lines.push({ label: row.querySelector('th').textContent, values });
      }
    }
    return lines;
  }, SURPLUS_LETTERS);

describe('the results table', () => {
  test('for every golden scenario the loader takes, the table holds the console and file values', async () => {
    const names = readdirSync(join(root, 'tests', 'golden'), { withFileTypes: true })
      .filter((entry) => entry.isDirectory())
      .map((entry) => entry.name);
    const loaded = [];
    const left = [];
    const started = Date.now();
    // One page for all: each scenario starts from a new plan with its options ticked.
    const { page, context, troubles } = await openPage(browser);
    for (const name of names) {
      const scenario = golden(name);
      if (!scenario.stdin || scenario.args.some((arg) => !FORM_OPTIONS.includes(arg))) {
        left.push(`${name}: arguments the form does not offer (${scenario.args.join(' ')})`);
        continue;
      }
      // In one step: a new plan, the scenario's options ticked, no message left.
      await page.evaluate(
        ({ flags, args }) => {
          document.getElementById('tab-form').click();
          document.getElementById('new-plan').click();
          for (const flag of flags) document.getElementById('opt' + flag).checked = args.includes(flag);
          document.getElementById('opt' + flags[0]).dispatchEvent(new Event('change'));
          for (const id of ['plan-status', 'plan-message', 'dialog-state']) {
            document.getElementById(id).textContent = '';
          }
        },
        { flags: FORM_OPTIONS, args: scenario.args },
      );
      await page.setInputFiles('#load-answers', join(root, 'tests', 'golden', name, 'stdin'));
      await page.waitForFunction(
        (running) =>
          ['plan-status', 'plan-message', 'dialog-state'].some(
            (id) => document.getElementById(id).textContent !== '',
          ) && !document.getElementById('dialog-state').textContent.startsWith(running),
        FILE_RUNNING,
        { polling: 'raf' },
      );
      const ticked = await page.evaluate((flags) =>
        flags.filter((flag) => document.getElementById('opt' + flag).checked),
      FORM_OPTIONS);
      const wanted = FORM_OPTIONS.filter((flag) => scenario.args.includes(flag));
      const inForm = !(await page.isHidden('#view-form'));
      const shown = inForm ? await page.textContent('#results-text') : '';
      const expected = resultsPart(scenario.stdout);
      if (inForm && ticked.join() === wanted.join() && shown !== expected) {
        // The same options, another plan: the -d and -or questions answered the other way.
        const first = shown.split('\n').find((line, i) => line !== expected.split('\n')[i]);
        left.push(`${name}: loads as another plan, first line that differs: ${first}`);
      } else if (inForm && ticked.join() === wanted.join()) {
        const table = await tableLines(page);
        const console = expectedLines(expected);
        assert.deepEqual(
          table.map((line) => line.values),
          console.map((line) => line.values),
          name,
        );
        const file = scenario.files['Ergebnis.txt'];
        if (file) {
          // The result lines, before the legend.
          const results = file.toString('latin1').split('\r\n\r\n\r\nEmpfohlen: Es wird')[0];
          const fileLines = expectedLines(results).filter(({ values }) => values[0] !== 'Fehler');
          const rows = table.filter((line) => line.values[0] !== 'Fehler');
          assert.deepEqual(
            rows.map((line) => line.values),
            fileLines.map((line) => line.values),
          );
          rows.forEach((row, i) => {
            if (row.values[0] === 'kein Bedarf') return;
            assert.ok(fileLines[i].line.startsWith(row.label), `${name}: ${fileLines[i].line}`);
          });
        }
        loaded.push(name);
      } else if (inForm) {
        left.push(`${name}: loads with other options (${ticked.join(' ')})`);
      } else {
        const why = await page.textContent('#dialog-state');
        left.push(`${name}: ${why.split('; der Dialog')[0]}`);
      }
    }
    assert.deepEqual(troubles, []);
    await context.close();
    console.log(`${Date.now() - started} ms; loaded into the form: ${loaded.length}; left out:\n  ${left.join('\n  ')}`);
    // As many as the loader took when the table came.
    assert.ok(loaded.length >= 32, `only ${loaded.length} scenarios load into the form`);
  });

  test('solar plants read as existing, to build and in all; otherwise the totals with a note', async () => {
    // 3 existing M plants, a demand of 4 M and 1 L.
    const { page, context, troubles } = await openPage(browser, {
      url: pageUrl + '#o=&a=3,0,0,0,0,0,0,0,0,0,0,1,1,1,1,1,0,0,0,0,0,0,0,0,u',
    });
    const rows = await page.$$eval('#results-tables [aria-labelledby="result-solar"] tbody tr', (all) =>
      all.map((row) => [...row.children].map((cell) => cell.textContent)),
    );
    const total = rows.find((row) => row[0] === 'gesamt');
    const built = rows.find((row) => row[0] === 'neu bauen');
    assert.deepEqual(rows[0], ['vorhanden', '0', '0', '3']);
    assert.deepEqual(
      built.slice(1),
      total.slice(1).map((value, i) => String(Number(value) - Number(rows[0][i + 1]))),
    );
    await page.fill('#field-0', '-2');
    assert.match(await page.textContent('#field-0-warning'), /negative Anzahl/);
    const only = await page.$$eval('#results-tables [aria-labelledby="result-solar"] tbody th', (all) =>
      all.map((th) => th.textContent),
    );
    assert.deepEqual(only, ['gesamt']);
    assert.match(await page.textContent('#results-tables'), /Nur die Gesamtzahlen/);
    assert.equal(await page.isHidden('#results-wraps'), true);
    // Counts at the top of the range make the sums wrap: said above the table.
    await page.fill('#field-0', '2147483647');
    await page.fill('#field-11', '2147483647');
    assert.equal(await page.isVisible('#results-wraps'), true);
    assert.match(await page.textContent('#results-wraps'), /nicht aussagekräftig/);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('the last edit marks what it changed and a polite live region says it', async () => {
    const { page, context, troubles } = await openPage(browser);
    assert.equal(await page.getAttribute('#results-changes', 'role'), 'status');
    await page.fill('#field-11', '3');
    const marked = await page.$$eval('#results-tables .changed', (all) =>
      all.map((cell) => cell.dataset.key),
    );
    assert.ok(marked.includes('Sonnenkraftwerke gesamt L'), marked.join());
    assert.match(await page.textContent('#results-changes'), /^Geändert: Sonnenkraftwerke [^;]* → \d/);
    assert.match(await page.textContent('#results-changes'), /Sonnenkraftwerke gesamt L: 0 → 1/);
    // An edit that changes no result clears the marks.
    await page.fill('#field-11', '03');
    assert.equal(await page.locator('#results-tables .changed').count(), 0);
    assert.equal(await page.textContent('#results-changes'), '');
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('console-only lines stay out of the table; the console text is one click away', async () => {
    const scenario = golden('manual_overrides');
    const { page, context, troubles } = await openPage(browser, {
      url: `${pageUrl}#o=${scenario.args.join(',')}`,
    });
    const tables = await page.textContent('#results-tables');
    for (const consoleOnly of [/Enter druecken/, /Kommandozeilenparameter/, /Version 1\.7/, /manuell/]) {
      assert.doesNotMatch(tables, consoleOnly);
    }
    assert.match(tables, /Sonnenblumenölraffinerien und Gewächsstationen/);
    assert.equal(await page.isVisible('#results-text'), false);
    await page.click('#console-box summary');
    assert.equal(await page.isVisible('#results-text'), true);
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('the tables’ columns', () => {
  // The head of each table and the cells each row spans, as [header, ...spans].
  const shape = (page, id) =>
    page.$eval(`[aria-labelledby="${id}"] table`, (table) => ({
      head: [...table.tHead.rows[0].cells].map((cell) => cell.textContent.replace(/\u00ad/g, '')),
      rows: [...table.tBodies[0].rows].map((row) =>
        [...row.cells].reduce((sum, cell) => sum + cell.colSpan, 0),
      ),
    }));
  // The sizes are columns only where a line has them; an error row spans every column.
  const cases = [
    {
      what: 'without -xl the crystal and chain tables have no XL column',
      code: () => 'o=-d&a=' + examplePlan.join(','),
      head: ['Fabrik', 'L', 'M', 'Überschuss'],
    },
    { what: 'with -xl they have one', code: () => 'o=-xl&a=', head: ['Fabrik', 'XL', 'L', 'M', 'Überschuss'] },
    {
      what: 'the error row of a chain that does not split spans every column',
      code: () => 'o=&a=1,1,0,5,0,3,0,1,0,1,0,2,1,1,1,2,0,0,-5,0,0,0,3,0,a',
      head: ['Fabrik', 'L', 'M', 'Überschuss'],
      errors: 1,
    },
  ];
  for (const { what, code, head, errors = 0 } of cases) {
    test(what, async () => {
      const { page, context, troubles } = await openPage(browser, { url: `${pageUrl}#${code()}` });
      for (const id of ['result-crystal', 'result-chains']) {
        const table = await shape(page, id);
        assert.deepEqual(table.head, head, id);
        // Every row fills its table: a cell too few or too many shifts the columns.
        for (const cells of table.rows) assert.equal(cells, head.length, id);
      }
      const errorRows = page.locator('[aria-labelledby="result-chains"] tr.error');
      assert.equal(await errorRows.count(), errors);
      assert.deepEqual(troubles, []);
      await context.close();
    });
  }
});

describe('the records the tables show', () => {
  const rowHeads = (page) =>
    page.$$eval('#results-tables tbody th', (all) => all.map((th) => th.textContent));
  test('the energy the entered plants leave unused stands beside the surplus, not as a second one', async () => {
    const { page, context, troubles } = await openPage(browser, {
      url: `${pageUrl}#o=-d,-es&a=j,0,2,0,10,4,0,6,2,1,1,0,1,2,0,3,2,0,1,0,0,2,0,0,0,b`,
    });
    const facts = await page.$$eval('#result-solar ~ dl.facts dt', (all) =>
      all.map((dt) => dt.textContent),
    );
    assert.equal(facts.length, 2);
    assert.equal(facts[0], 'EZ-Überschuss');
    assert.notEqual(facts[1], facts[0]);
    for (const head of [...facts, ...(await rowHeads(page))]) assert.doesNotMatch(head, /:\s*$/, head);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('an error row of an unnamed race is named like its chain and says the core’s text', async () => {
    const scenario = golden('extra_race_names_in_food_chain_error_records');
    const { page, context, troubles } = await openPage(browser, {
      url: `${pageUrl}#o=${scenario.args.join(',')}&a=${formAnswers(scenario.stdin).join(',')}`,
    });
    const rows = await page.$$eval('[aria-labelledby="result-chains"] tbody tr', (all) =>
      all.map((row) => ({
        error: row.className === 'error',
        head: row.cells[0].textContent,
        text: row.cells[1].textContent,
      })),
    );
    const errors = rows.filter((row) => row.error);
    assert.deepEqual(
      errors.map((row) => row.head),
      ['Rasse1', 'Rasse2', 'Rasse3', 'Rasse4', 'Rasse5'].map((race) => `${race} L2+L1Fabriken`),
    );
    for (const { head, text } of errors) {
      assert.match(text, /^Fehler in der Berechnung der L2Fabanzahl \S/, head);
      // The plain row of the same chain stands beside its error row.
      assert.ok(rows.some((row) => !row.error && row.head === head), head);
    }
    for (const head of await rowHeads(page)) assert.doesNotMatch(head, /:\s*$/, head);
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('guidance', () => {
  test("the questions come in the core's groups, level 3 as a grid, the banner's notes above", async () => {
    const { page, context, troubles } = await openPage(browser, { url: pageUrl + '#o=-or,-m' });
    const legends = await page.$$eval('#question-list fieldset.group > legend', (all) =>
      all.map((legend) => legend.textContent),
    );
    assert.deepEqual(legends, [
      'Sonnenkraftwerke',
      'Erzminen',
      'Siliziumminen',
      'Level-1-Fabriken',
      'Level-2-Fabriken (+L1)',
      'Besondere Fabriken',
      'Level-3-Fabriken',
      'Kristallfabriken',
      'Berechnete Werte ersetzen',
    ]);
    const grid = await page.$$eval('#question-list table.grid tbody tr', (rows) =>
      rows.map((row) => [row.querySelector('th').textContent, row.querySelectorAll('input').length]),
    );
    assert.equal(grid.length, 10);
    assert.deepEqual(grid[0], ['Argonen', 2]);
    assert.ok(grid.every(([, inputs]) => inputs === 2));
    // Each manual value shows the computed value the core reports.
    const computed = await page.$$eval('.field .computed', (all) => all.map((p) => p.textContent));
    assert.equal(computed.length, 6);
    assert.ok(computed.every((text) => /^berechnet: -?\d+$/.test(text)), computed.join());
    // The notes as the console prints them, joined into running text.
    const banner = golden('typical_run_with_all_files').stdout;
    const notes = banner.slice(banner.indexOf('Bedienung:\n\n') + 12, banner.indexOf('\n\nACHTUNG'));
    const flowing = (text) => text.replace(/\s*\n\s*/g, ' ').trim();
    assert.equal(
      (await page.$$eval('#guidance-notes p', (all) => all.map((p) => p.textContent))).join(' '),
      flowing(notes),
    );
    assert.match(await page.textContent('#guidance-warning'), /^ACHTUNG: .*NICHT in der Enduebersicht\.$/);
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

const examplePlan = readFileSync(join(root, 'examples', 'plan.txt'), 'latin1')
  .split('\n')
  .filter((line) => line !== '');
const exampleUrl = `${pageUrl}#o=-d&a=${examplePlan.join(',')}`;

describe('every screen', () => {
  test('at 390 px and zoomed the summary stays in view while a field is edited', async () => {
    // A phone, and a 1280 × 800 screen zoomed to 200 % and 400 %.
    for (const { width, height, scale } of [
      { width: 390, height: 800, scale: 1 },
      { width: 640, height: 400, scale: 2 },
      { width: 320, height: 200, scale: 4 },
    ]) {
      const context = await browser.newContext({
        viewport: { width, height },
        deviceScaleFactor: scale,
      });
      const { page, troubles } = await openPage(browser, { url: exampleUrl, context });
      await page.focus('#field-20');
      await page.keyboard.type('1');
      const summary = await page.locator('#results-summary').boundingBox();
      const field = await page.locator('#field-20').boundingBox();
      assert.ok(summary && summary.y + summary.height <= height + 1 && summary.y >= 0, `${width}`);
      assert.ok(field.y + field.height <= summary.y + 1, `the field is not under the summary at ${width}`);
      assert.match(await page.textContent('#results-summary'), /Sonnenkraftwerke neu bauen: XL \d+/);
      assert.ok((await page.evaluate(() => document.documentElement.scrollWidth)) <= width);
      if (width === 390) {
        await page.screenshot({ path: join(shots, 'results-390.png') });
      }
      assert.deepEqual(troubles, []);
      await context.close();
    }
  });

  test('at 320 px no number of the table is cut off, with every option and huge counts', async () => {
    const answers = Array(38).fill('2147483647');
    const { page, context, troubles } = await openPage(browser, {
      url: `${pageUrl}#o=-xl,-or,-es&a=n,${answers.join(',')},u`,
      width: 320,
    });
    const clipped = await page.$$eval('#results-tables th, #results-tables td', (cells) =>
      cells.filter((cell) => cell.scrollWidth > cell.clientWidth + 1).map((cell) => cell.textContent),
    );
    assert.deepEqual(clipped, []);
    const outside = await page.$$eval('#results-tables td', (cells) =>
      cells.filter((cell) => cell.getBoundingClientRect().right > 320).length,
    );
    assert.equal(outside, 0);
    assert.ok((await page.evaluate(() => document.documentElement.scrollWidth)) <= 320);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('screenshots at 1920 and 1280 px and in the dark theme', async () => {
    for (const [width, scheme, name] of [
      [1920, 'light', 'results-1920.png'],
      [1280, 'light', 'results-1280.png'],
      [1280, 'dark', 'results-dark.png'],
    ]) {
      const context = await browser.newContext({ viewport: { width, height: 1100 }, colorScheme: scheme });
      const { page, troubles } = await openPage(browser, { url: exampleUrl, context });
      await page.fill('#field-12', '3');
      await page.evaluate(() => window.scrollTo(0, 0));
      const background = await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
      if (scheme === 'dark') assert.equal(background, 'rgb(21, 23, 27)');
      else assert.equal(background, 'rgb(251, 251, 248)');
      await page.screenshot({ path: join(shots, name) });
      assert.deepEqual(troubles, []);
      await context.close();
    }
  });

  test('the Beispielplan prints on one A4 page: name, date, inputs, tables, legend, no controls', async () => {
    const { page, context, troubles } = await openPage(browser, { url: exampleUrl });
    await page.emulateMedia({ media: 'print' });
    const visibleControls = await page.$$eval('button, input, select, summary', (all) =>
      all.filter((e) => e.getClientRects().length > 0).map((e) => e.id || e.textContent),
    );
    assert.deepEqual(visibleControls, []);
    assert.match(await page.textContent('#print-inputs'), /^Optionen: -d\. Eingaben: .*Erzminen M Ausbeute: 10/);
    assert.ok(await page.isVisible('#print-legend'));
    assert.ok(await page.isVisible('#results-tables'));
    const pdf = await page.pdf({ format: 'A4' });
    const pages = pdf.toString('latin1').match(/\/Type\s*\/Page(?!s)/g).length;
    assert.equal(pages, 1);
    const file = join(shots, 'print.pdf');
    writeFileSync(file, pdf);
    execFileSync('pdftoppm', ['-png', '-r', '70', '-f', '1', '-l', '1', '-singlefile', file, join(shots, 'print-page-1')]);
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('accessibility', () => {
  const axeSource = readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');

  async function violations(page) {
    await page.addScriptTag({ content: axeSource });
    return page.evaluate(async () => {
      const result = await window.axe.run(document, {
        runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice'] },
      });
      return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
    });
  }

  const openReason = (page) => page.locator('.chain-wide .supplier[data-group="solar"]').click();
  const openRowReason = (page) => page.locator('tr[data-group="mines.silicon"] th').click();
  const states = [
    { name: 'empty', url: pageUrl },
    { name: 'typical plan', url: exampleUrl },
    { name: 'invalid field', url: exampleUrl, act: (page) => page.fill('#field-3', '1,5') },
    { name: 'all seven options', url: `${pageUrl}#o=${FORM_OPTIONS.join(',')}` },
    { name: 'dialogue view', url: exampleUrl, act: (page) => page.click('#tab-dialog') },
    { name: 'dark', url: exampleUrl, scheme: 'dark' },
    { name: 'dark, invalid field', url: exampleUrl, scheme: 'dark', act: (page) => page.fill('#field-3', 'x') },
    { name: 'the reason of a box open', url: exampleUrl, act: openReason },
    { name: 'dark, the reason of a table row open', url: exampleUrl, scheme: 'dark', act: openRowReason },
  ];
  for (const { name, url, act, scheme = 'light' } of states) {
    test(`axe-core finds nothing: ${name}`, async () => {
      // Only here is the policy bypassed, so that the checker can be injected.
      const context = await browser.newContext({ bypassCSP: true, colorScheme: scheme, viewport: { width: 1280, height: 900 } });
      const { page, troubles } = await openPage(browser, { url, context });
      if (act) await act(page);
      assert.deepEqual(await violations(page), []);
      assert.deepEqual(troubles, []);
      await context.close();
    });
  }

  test('the focus ring and the skip link: Tab first reaches the link, which leads to the results', async () => {
    const { page, context, troubles } = await openPage(browser, { url: exampleUrl });
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.className), 'skip');
    await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'results');
    assert.equal(await page.evaluate(() => location.hash.startsWith('#o=')), true);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('the focus ring stands out at least 3:1 against the page in both themes', async () => {
    for (const colorScheme of ['light', 'dark']) {
      const context = await browser.newContext({ colorScheme });
      const { page, troubles } = await openPage(browser, { context });
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      const ratio = await page.evaluate(() => {
        const rgb = (text) => text.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number);
        const luminance = (text) => {
          const [r, g, b] = rgb(text).map((c) => {
            const v = c / 255;
            return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
          });
          return 0.2126 * r + 0.7152 * g + 0.0722 * b;
        };
        const ring = luminance(getComputedStyle(document.activeElement).outlineColor);
        const page = luminance(getComputedStyle(document.documentElement).backgroundColor);
        return (Math.max(ring, page) + 0.05) / (Math.min(ring, page) + 0.05);
      });
      assert.ok(ratio >= 3, `${colorScheme}: ${ratio}`);
      assert.deepEqual(troubles, []);
      await context.close();
    }
  });

  test('the built page passes the Nu HTML checker without an error', () => {
    const jar = require.resolve('vnu-jar/build/dist/vnu.jar');
    // Throws, with the messages, when the checker reports an error.
    execFileSync('java', ['-jar', jar, '--errors-only', pagePath], { stdio: 'pipe' });
  });
});

describe('hostile links', () => {
  for (const fragment of [
    '#o=-d&a=<script>window.__pwned=1</script>',
    '#o=&a=0,<img src=x onerror=window.__pwned=1>,5',
    '#o=-es&a=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,%3Cb%3Eu%3C%2Fb%3E',
  ]) {
    test(`the table holds only numbers and the core's texts: ${fragment.slice(0, 30)}`, async () => {
      const { page, context, troubles } = await openPage(browser, { url: pageUrl + fragment });
      const cells = await page.$$eval('#results-tables td, #results-tables th', (all) =>
        all.map((cell) => cell.textContent),
      );
      for (const text of cells) {
        assert.match(text, /^(-?\d+|–|[A-Za-zÄÖÜäöüß0-9 ().+\-]+)$/, text);
        assert.doesNotMatch(text, /pwned|<|>/);
      }
      assert.equal(await page.evaluate(() => window.__pwned), undefined);
      assert.equal(await page.locator('#results img, #results script, #results b').count(), 0);
      assert.deepEqual(troubles, []);
      await context.close();
    });
  }
});
