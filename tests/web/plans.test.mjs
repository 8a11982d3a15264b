// The page keeps every plan: answers across option switches, undo and redo, named plans in the
// browser's storage and across tabs, answers files that come back with their options, plans
// shared as links and codes, and bounds on every file, link and stored plan.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  consoleRun,
  downloadBytes,
  fileRunInDialog,
  formAnswers,
  golden,
  launch,
  loadFile,
  openPage,
  pageUrl,
  resultsPart,
  resultsText,
  root,
  savedAnswers,
} from './support.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const typical = golden('typical_run_with_all_files');
const typicalAnswers = formAnswers(typical.stdin);
const typicalLink = pageUrl + '#o=-d,-br&a=' + typicalAnswers.join(',');

const fieldValues = (page) =>
  page.$$eval('[id^="field-"]:is(input, select)', (all) => all.map((field) => field.value));
const planNames = (page) =>
  page.$$eval('#plan-list option', (all) => all.map((o) => o.textContent));
const example = (name) => readFileSync(join(root, 'examples', name));

describe('no plan is lost', () => {
  test('switching options keeps the answers of a link, and switching back brings them back', async () => {
    const { page, context, troubles } = await openPage(browser, { url: typicalLink });
    const answers = await fieldValues(page);
    const results = await resultsText(page);
    for (const flag of ['-xl', '-or', '-m', '-d']) {
      await page.click('#opt' + flag);
      await page.click('#opt' + flag);
      assert.deepEqual(await fieldValues(page), answers, flag);
      assert.equal(await resultsText(page), results, flag);
    }
    // An answer to a question only -xl asks comes back when it is ticked again.
    const labels = () =>
      page.$$eval('[id^="field-"][id$="-label"]', (all) => all.map((l) => l.textContent));
    const without = await labels();
    await page.check('#opt-xl');
    const xlField = (await labels()).findIndex((label, i) => label !== without[i]);
    await page.fill('#field-' + xlField, '4');
    await page.uncheck('#opt-xl');
    assert.equal(await resultsText(page), results);
    await page.check('#opt-xl');
    assert.equal(await page.inputValue('#field-' + xlField), '4');
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('Rückgängig and Wiederholen step through answers, options and loads; Ctrl+Z outside text fields', async () => {
    const { page, context, troubles } = await openPage(browser);
    assert.ok(await page.isDisabled('#undo'));
    const empty = await resultsText(page);
    await page.type('#field-0', '12'); // one field from focus to blur: one step
    await page.press('#field-0', 'Tab');
    const typed = await resultsText(page);
    await page.check('#opt-xl');
    await page.click('body');
    await page.keyboard.press('Control+z');
    assert.ok(!(await page.isChecked('#opt-xl')));
    assert.equal(await page.inputValue('#field-0'), '12');
    await page.keyboard.press('Control+z');
    assert.equal(await page.inputValue('#field-0'), '');
    assert.equal(await resultsText(page), empty);
    await page.keyboard.press('Control+y');
    assert.equal(await resultsText(page), typed);
    await page.keyboard.press('Control+Shift+z');
    assert.ok(await page.isChecked('#opt-xl'));
    assert.ok(await page.isDisabled('#redo'));
    // In a text field Ctrl+Z is the field's own.
    await page.focus('#field-1');
    await page.keyboard.press('Control+z');
    assert.ok(await page.isChecked('#opt-xl'));

    // A hundred and twenty steps, all of them undone.
    const steps = await page.evaluate(() => {
      const box = document.getElementById('opt-es');
      for (let i = 0; i < 120; i += 1) box.click();
      let undone = 0;
      while (!document.getElementById('undo').disabled) {
        document.getElementById('undo').click();
        undone += 1;
      }
      return undone;
    });
    assert.equal(steps, 120 + 2);
    assert.equal(await resultsText(page), empty);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('named plans: new, example, rename, copy, delete; the plan open last comes back', async () => {
    const { page, context, troubles } = await openPage(browser);
    await page.fill('#field-0', '3');
    const first = (await planNames(page))[0];
    assert.match(first, /^Plan vom \d\d\.\d\d\.\d{4} \d\d:\d\d$/);
    await page.click('#new-plan');
    assert.equal(await page.inputValue('#field-0'), '');
    assert.equal((await planNames(page)).length, 2);

    await page.click('#example-plan');
    assert.equal(await page.inputValue('#plan-name'), 'Beispielplan');
    assert.ok(await page.isChecked('#opt-d'));
    const saved = await downloadBytes(page, () => page.click('#save-answers'));
    assert.equal(saved.name, 'Antworten-Beispielplan-d.txt');
    assert.ok(saved.bytes.equals(example('plan.txt')), "the page's copy is examples/plan.txt");
    assert.equal(
      await resultsText(page),
      resultsPart(consoleRun(['-d'], example('plan.txt')).stdout),
    );
    assert.match(await page.textContent('#console-command'), /-d < Antworten-Beispielplan-d\.txt$/);

    for (const [name, wrong] of [
      ['', /1 bis 60 Zeichen/],
      ['x'.repeat(61), /1 bis 60 Zeichen/],
      [first, /heißt schon/],
    ]) {
      await page.fill('#plan-name', name);
      await page.press('#plan-name', 'Enter');
      assert.match(await page.textContent('#plans-message'), wrong);
    }
    await page.fill('#plan-name', 'Basis Ölraffinerie/2');
    await page.press('#plan-name', 'Enter');
    assert.equal(
      (await downloadBytes(page, () => page.click('#save-answers'))).name,
      'Antworten-Basis_Ölraffinerie_2-d.txt',
    );
    await page.click('#copy-plan');
    assert.equal(await page.inputValue('#plan-name'), 'Basis Ölraffinerie/2 (Kopie)');
    await page.click('#delete-plan');
    assert.deepEqual((await planNames(page)).slice(-1), ['Basis Ölraffinerie/2']);

    await page.selectOption('#plan-list', { label: first });
    assert.equal(await page.inputValue('#field-0'), '3');
    const again = await openPage(browser, { context });
    assert.equal(await again.page.inputValue('#plan-name'), first);
    assert.equal(await again.page.inputValue('#field-0'), '3');
    assert.equal((await planNames(again.page)).length, 3);
    assert.deepEqual([...troubles, ...again.troubles], []);
    await context.close();
  });

  test("links, pasted codes and today's stored plan open as entries of their own", async () => {
    const context = await browser.newContext({ acceptDownloads: true });
    await context.addInitScript(() => {
      if (!sessionStorage.getItem('seeded')) {
        sessionStorage.setItem('seeded', '1');
        localStorage.setItem('werksverbundplan.plan', '#o=-xl&a=7');
      }
    });
    const { page, troubles } = await openPage(browser, { context });
    assert.deepEqual(await planNames(page), ['Letzter Plan']);
    assert.ok(await page.isChecked('#opt-xl'));
    assert.equal(await page.inputValue('#field-0'), '7');

    const code = 'o=-d,-br&a=' + typicalAnswers.join(',');
    await page.fill('#paste-plan', pageUrl + '#' + code);
    await page.click('#open-pasted');
    assert.equal(await resultsText(page), resultsPart(typical.stdout));
    assert.equal((await planNames(page)).length, 2);
    await page.fill('#paste-plan', 'Sonnenkraftwerke: 5');
    await page.press('#paste-plan', 'Enter');
    assert.match(await page.textContent('#share-status'), /weder ein Link/);
    await page.click('#undo');
    assert.equal(await page.inputValue('#plan-name'), 'Letzter Plan');
    assert.equal(await page.inputValue('#field-0'), '7');

    // Reloading a link opens the entry it made, not another one.
    const linked = await openPage(browser, { context, url: pageUrl + '#' + code });
    const names = await planNames(linked.page);
    const reloaded = await openPage(browser, { context, url: pageUrl + '#' + code });
    assert.deepEqual(await planNames(reloaded.page), names);
    assert.deepEqual([...troubles, ...linked.troubles, ...reloaded.troubles], []);
    await context.close();
  });

  test('two tabs show each other’s changes, and a plan changed in both keeps both versions', async () => {
    const { page: one, context, troubles } = await openPage(browser);
    const two = await openPage(browser, { context });
    await one.fill('#field-0', '5');
    await two.page.waitForFunction(() => document.getElementById('field-0').value === '5');
    await one.close();
    // Another tab's write whose event has not come yet: this tab's change keeps both.
    await two.page.evaluate(() => {
      const key = Object.keys(localStorage).find((k) => k.startsWith('werksverbundplan.plans.'));
      const plan = JSON.parse(localStorage.getItem(key));
      plan.rev += 1;
      plan.answers = plan.answers.map(([k, v]) => [
        k,
        k.startsWith('Sonnenkraftwerke M') ? '9' : v,
      ]);
      localStorage.setItem(key, JSON.stringify(plan));
    });
    await two.page.fill('#field-0', '6');
    assert.match(await two.page.textContent('#plans-message'), /beide Fassungen/);
    const names = await planNames(two.page);
    assert.equal(names.length, 2);
    assert.match(names[1], /\(dieser Tab\)$/);
    assert.equal(await two.page.inputValue('#field-0'), '6');
    await two.page.selectOption('#plan-list', { index: 0 });
    assert.equal(await two.page.inputValue('#field-0'), '9');
    assert.deepEqual([...troubles, ...two.troubles], []);
    await context.close();
  });

  const storageCases = [
    {
      name: 'forbidden',
      init: () => {
        Object.defineProperty(window, 'localStorage', {
          get() {
            throw new DOMException('no storage', 'SecurityError');
          },
        });
      },
      message: /lässt diese Seite nichts speichern/,
    },
    {
      name: 'full',
      init: () => {
        Storage.prototype.setItem = () => {
          throw new DOMException('full', 'QuotaExceededError');
        };
      },
      message: /Speicher des Browsers ist voll/,
    },
    {
      name: 'damaged',
      init: () => {
        localStorage.setItem('werksverbundplan.plans.x', '{"name": 5}');
        localStorage.setItem('werksverbundplan.plans.y', 'not json');
      },
      message: /2 gespeicherte Einträge sind beschädigt/,
    },
  ];
  for (const { name, init, message } of storageCases) {
    test(`storage ${name}: a clear message, and the page still works`, async () => {
      const context = await browser.newContext();
      await context.addInitScript(init);
      const { page, troubles } = await openPage(browser, { context, url: typicalLink });
      assert.match(await page.textContent('#plans-message'), message);
      assert.equal(await resultsText(page), resultsPart(typical.stdout));
      await page.fill('#field-1', '2');
      await page.click('#new-plan');
      await page.click('#undo');
      assert.equal(await page.inputValue('#field-1'), '2');
      assert.deepEqual(troubles, []);
      await context.close();
    });
  }
});

describe('answers files come back as they were saved', () => {
  const plain = example('plan-ohne-d.txt');
  const withD = example('plan.txt');
  const crlf = (bytes) => Buffer.from(bytes.toString('latin1').replace(/\n/g, '\r\n'), 'latin1');
  const lines = withD.toString('latin1').split('\n');
  const changed = (i, text) =>
    Buffer.from([...lines.slice(0, i), text, ...lines.slice(i + 1)].join('\n'), 'latin1');
  const fits = [
    { file: withD, args: ['-d'] },
    { file: plain, args: [] },
    { file: crlf(withD), args: ['-d'] },
    { file: crlf(plain), args: [] },
    { file: Buffer.concat([withD, Buffer.from('\n')]), args: ['-d'] },
    { file: changed(0, 'N  '), args: ['-d'], same: withD },
    { file: changed(1, ' 0 '), args: ['-d'], same: withD },
    {
      file: Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), withD]),
      args: ['-d'],
      same: withD,
      note: /BOM/,
    },
  ];
  for (const [i, { file, args, same = file, note }] of fits.entries()) {
    test(`a file the form writes loads with the options it fits (${i + 1})`, async () => {
      const { page, context, troubles } = await openPage(browser);
      await loadFile(page, 'plan.txt', file);
      await page.waitForFunction(() =>
        /geladen/.test(document.getElementById('plan-status').textContent),
      );
      for (const flag of ['-d', '-or', '-xl', '-m']) {
        assert.equal(await page.isChecked('#opt' + flag), args.includes(flag), flag);
      }
      const expected = consoleRun(args, same);
      assert.equal(await resultsText(page), resultsPart(expected.stdout));
      if (note) assert.match(await page.textContent('#plan-status'), note);
      assert.deepEqual(troubles, []);
      await context.close();
    });
  }

  const misfits = [
    { text: changed(1, '010'), line: /Zeile 2 \(„010“\)/ },
    { text: changed(1, '+7'), line: /Zeile 2 \(„\+7“\)/ },
    { text: changed(2, '2,5'), line: /Zeile 3 \(„2,5“\)/ },
    { text: changed(0, ' n'), line: /Zeile 1 \(„ n“\).*j, n/ },
    { text: Buffer.concat([withD, Buffer.from('\n\n')]), line: /zu viel/ },
  ];
  for (const { text, line } of misfits) {
    test(`a file no option set fits runs in the dialogue and says which line: ${line}`, async () => {
      const { page, context, troubles } = await openPage(browser);
      await page.check('#opt-d');
      await loadFile(page, 'plan.txt', text);
      await fileRunInDialog(page);
      assert.match(await page.textContent('#dialog-state'), line);
      const dialog = await page.$$eval('#dialog-text .out', (s) =>
        s.map((x) => x.textContent).join(''),
      );
      assert.equal(dialog, consoleRun(['-d'], text).stdout);
      assert.deepEqual(troubles, []);
      await context.close();
    });
  }

  test('with -or and -d both orders fit; the page takes its own and says which line is which', async () => {
    const { page, context, troubles } = await openPage(browser);
    await page.check('#opt-or');
    await page.check('#opt-d');
    await page.selectOption('#field-0', 'j');
    const saved = await savedAnswers(page);
    await page.click('#new-plan');
    await loadFile(page, 'zwei.txt', saved);
    await page.waitForFunction(() =>
      /geladen/.test(document.getElementById('plan-status').textContent),
    );
    assert.match(await page.textContent('#plan-status'), /mit -or -d\..*Zeile 1 „.*“, Zeile 2 „/);
    assert.equal(await page.inputValue('#field-0'), 'j');
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('bounds', () => {
  const refused = [
    { bytes: Buffer.alloc(1048577, '0\n'), reason: /größer als 1 MiB/ },
    { bytes: Buffer.from('0\n0\u0000\n', 'latin1'), reason: /Nullbyte/ },
    { bytes: Buffer.from('\ufeff0\n', 'utf16le'), reason: /UTF-16/ },
    { bytes: Buffer.from([0xfe, 0xff, 0, 0x30, 0, 0x0a]), reason: /UTF-16/ },
  ];
  test('a file too large, with a NUL or in UTF-16 loads nothing and says why', async () => {
    const { page, context, troubles } = await openPage(browser, { url: typicalLink });
    const before = await fieldValues(page);
    for (const { bytes, reason } of refused) {
      await loadFile(page, 'groß.txt', bytes);
      await page.waitForFunction(() => document.getElementById('plan-message').textContent !== '');
      assert.match(await page.textContent('#plan-message'), reason);
      assert.deepEqual(await fieldValues(page), before);
      assert.ok(await page.isDisabled('#undo'));
      await page.evaluate(() => (document.getElementById('plan-message').textContent = ''));
    }
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('a megabyte of answers runs in the dialogue within a scrollback of 10,000 lines', async () => {
    const { page, context, troubles } = await openPage(browser);
    for (const line of ['0\n', '\n']) {
      const bytes = Buffer.alloc(1048576, line);
      await page.click('#tab-dialog');
      await page.evaluate(() => (document.getElementById('dialog-state').textContent = ''));
      await loadFile(page, 'viel.txt', bytes, '#run-answers');
      await page.waitForFunction(() =>
        /beendet/.test(document.getElementById('dialog-state').textContent),
      );
      const shown = await page.textContent('#dialog-text');
      assert.ok(shown.split('\n').length <= 10002, `${shown.split('\n').length} lines`);
      assert.ok(
        consoleRun([], bytes).stdout.endsWith(
          await page.$$eval('#dialog-text .out', (s) =>
            s
              .map((x) => x.textContent)
              .join('')
              .split('\n')
              .slice(-50)
              .join('\n'),
          ),
        ),
      );
      assert.ok((await page.locator('#dialog-text span').count()) <= 20001);
      if (line === '0\n') assert.match(shown, /ältere Zeilen sind nicht mehr zu sehen/);
    }
    assert.ok(await page.isDisabled('#dialog-back'));
    await loadFile(page, 'mehr.txt', Buffer.alloc(1048577, '\n'), '#run-answers');
    await page.waitForFunction(() =>
      /größer als 1 MiB/.test(document.getElementById('dialog-state').textContent),
    );
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('a link beyond the largest plan is refused before anything is stored; a long answer gets its message', async () => {
    const { page, context, troubles } = await openPage(browser, {
      url: pageUrl + '#a=' + '9'.repeat(1000000) + ',' + 'j'.repeat(70),
    });
    assert.match(await page.textContent('#options-message'), /länger als jeder Plan.*nichts geöffnet/);
    assert.equal((await planNames(page)).length, 1);
    await page.fill('#paste-plan', 'a=' + '9'.repeat(70) + ',' + 'j'.repeat(70));
    await page.click('#open-pasted');
    assert.match(await page.textContent('#field-0-message'), /zu lang/);
    assert.match(await page.textContent('#field-1-message'), /zu lang/);
    assert.ok((await page.inputValue('#field-0')).length <= 65);
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('sharing and the dialogue', () => {
  test('Link kopieren and Plan-Code kopieren put the plan on the clipboard; file:// says to send the code', async () => {
    const context = await browser.newContext();
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const { page, troubles } = await openPage(browser, { context, url: typicalLink });
    assert.ok(await page.isVisible('#link-note'));
    await page.click('#copy-link');
    const named = typicalLink + '&n=' + encodeURIComponent(await page.inputValue('#plan-name'));
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), named);
    await page.click('#copy-code');
    const code = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(code, named.split('#')[1]);
    assert.match(await page.textContent('#share-status'), /Plan-Code kopiert/);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('Eine Antwort zurück replays the dialogue without the last line; Ctrl+Z stays out of it', async () => {
    const { page, context, troubles } = await openPage(browser);
    await page.check('#opt-xl');
    await page.click('#tab-dialog');
    assert.ok(await page.isDisabled('#dialog-back'));
    for (const line of ['1', '2']) {
      await page.fill('#dialog-line', line);
      await page.press('#dialog-line', 'Enter');
    }
    const afterOne = consoleRun([], '1\n').stdout;
    await page.click('#dialog-back');
    const shown = await page.$$eval('#dialog-text .out', (s) =>
      s.map((x) => x.textContent).join(''),
    );
    assert.ok(afterOne.startsWith(shown) && shown.length > 0);
    assert.match(await page.textContent('#dialog-state'), /Sonnenkraftwerke L/);
    await page.click('#dialog-text');
    await page.keyboard.press('Control+z');
    await page.click('#tab-form');
    assert.ok(await page.isChecked('#opt-xl'));
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('the new controls at desktop and phone widths', () => {
  test('plans, undo, sharing and the dialogue step back fit at 1280 and 390 px', async () => {
    for (const width of [1280, 390]) {
      const { page, context, troubles } = await openPage(browser, { url: typicalLink, width });
      await page.fill('#field-1', '2');
      await page.click('#copy-code');
      assert.ok(
        (await page.evaluate(() => document.documentElement.scrollWidth)) <= width,
        `no sideways scrolling at ${width} px`,
      );
      const shots = join(root, 'build', 'web');
      await page.locator('#plans').screenshot({ path: join(shots, `plans-${width}.png`) });
      await page.locator('#keeping').screenshot({ path: join(shots, `sharing-${width}.png`) });
      await page.click('#tab-dialog');
      await page.fill('#dialog-line', '1');
      await page.press('#dialog-line', 'Enter');
      await page.locator('#dialog-answer').screenshot({ path: join(shots, `dialog-${width}.png`) });
      assert.deepEqual(troubles, []);
      await context.close();
    }
  });
});
