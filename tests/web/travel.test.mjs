// Plans travel whole and the page says what it did: names in links, codes and answers files,
// loads and links as entries of their own, links that do not fit, two tabs racing on one plan,
// deleting, messages that belong to their plan, and the form's keyboard.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launch, loadFile, openPage, pageUrl, root } from './support.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const example = (name) => readFileSync(join(root, 'examples', name));
const planNames = (page) => page.getByLabel('Offener Plan').locator('option').allTextContents();
const nameField = (page) => page.getByRole('textbox', { name: 'Name', exact: true });
const fieldValues = (page) =>
  page.$$eval('#question-list :is(input, select)', (all) => all.map((field) => field.value));
const rename = async (page, name) => {
  await nameField(page).fill(name);
  await page.getByRole('button', { name: 'Umbenennen' }).click();
};
const waitFor = (page, selector, pattern) =>
  page.waitForFunction(
    ([at, source]) => new RegExp(source).test(document.querySelector(at).textContent),
    [selector, pattern.source],
  );

describe('a plan travels with its name', () => {
  test('the link and the plan code carry the name, as text, to another browser', async () => {
    const { page, context, troubles } = await openPage(browser);
    await page.getByLabel('Sonnenkraftwerke M').fill('3');
    await rename(page, 'Mein Boron-Komplex <b>&</b>');
    const link = await page.getByLabel('Link zu diesem Plan').inputValue();
    assert.match(link, /&n=Mein%20Boron-Komplex%20%3Cb%3E%26%3C%2Fb%3E$/);
    const other = await openPage(browser, { url: link });
    assert.equal(await nameField(other.page).inputValue(), 'Mein Boron-Komplex <b>&</b>');
    assert.deepEqual(await planNames(other.page), ['Mein Boron-Komplex <b>&</b>']);
    assert.equal(await other.page.locator('#plans b, #plan-list b').count(), 0);
    // Pasted as a code into a browser that has the name already: the usual " (2)".
    await other.page.getByLabel('Plan einfügen').fill(link.split('#')[1] + '0');
    await other.page.getByRole('button', { name: 'Öffnen' }).click();
    assert.equal(await nameField(other.page).inputValue(), 'Mein Boron-Komplex <b>&</b>0');
    await other.page.getByLabel('Plan einfügen').fill(link.split('#')[1].replace('a=3', 'a=4'));
    await other.page.getByRole('button', { name: 'Öffnen' }).click();
    assert.equal(await nameField(other.page).inputValue(), 'Mein Boron-Komplex <b>&</b> (2)');
    assert.deepEqual([...troubles, ...other.troubles], []);
    await context.close();
    await other.context.close();
  });

  test('a loaded answers file opens as a new entry named from the file; undo takes it back', async () => {
    const { page, context, troubles } = await openPage(browser);
    await page.getByRole('button', { name: 'Beispielplan' }).click();
    const exampleValues = await fieldValues(page);
    await loadFile(page, 'Antworten-Chipwerk_Argon_Prime-d (2).txt', example('plan-ohne-d.txt'));
    await waitFor(page, '#plan-status', /geladen/);
    // It fits without -d, so "-d" is part of the name as written.
    assert.equal(await nameField(page).inputValue(), 'Chipwerk_Argon_Prime-d');
    assert.equal(await page.getByLabel(/Ergebnisse als Datei/).isChecked(), false);
    assert.equal((await planNames(page)).length, 3);
    await page.getByLabel('Offener Plan').selectOption({ label: 'Beispielplan' });
    assert.equal(await page.getByLabel(/Ergebnisse als Datei/).isChecked(), true);
    assert.deepEqual(await fieldValues(page), exampleValues);
    await loadFile(page, 'Antworten-Halle-d-d.txt', example('plan.txt'));
    await waitFor(page, '#plan-status', /geladen/);
    assert.equal(await nameField(page).inputValue(), 'Halle-d');
    await page.getByRole('button', { name: 'Rückgängig', exact: true }).first().click();
    assert.equal(await nameField(page).inputValue(), 'Beispielplan');
    assert.ok(!(await planNames(page)).includes('Halle-d'));
    await page.getByRole('button', { name: 'Wiederholen' }).click();
    assert.equal(await nameField(page).inputValue(), 'Halle-d');
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('links that do not fit', () => {
  const cases = [
    {
      what: 'one answer missing in the middle',
      code: 'o=&a=,2,,,,,,1,,,,,,3,2,,,,,,,,,a',
      message: /^Der Link enthält 24 der 25 Antworten\. Fehlt eine Antwort mitten im Link, stehen alle folgenden ein Feld zu früh\.$/,
      kept: { 1: '2', 7: '1', 14: '2', 23: 'a' },
    },
    {
      what: 'cut after 16 answers',
      code: 'o=&a=,2,,,,,,1,,,,,,,3,2',
      message: /^Der Link enthält 16 der 25 Antworten\./,
      kept: { 1: '2', 7: '1', 14: '3', 15: '2' },
    },
  ];
  for (const { what, code, message, kept } of cases) {
    test(`a link with ${what} keeps what it has and says so; the race stays unchosen`, async () => {
      const { page, context, troubles } = await openPage(browser, { url: pageUrl + '#' + code });
      assert.match(await page.textContent('#plan-message'), message);
      const values = await fieldValues(page);
      for (const [at, value] of Object.entries(kept)) assert.equal(values[at], value, `field ${at}`);
      const race = page.getByLabel(/a=Argonen/);
      assert.equal(await race.inputValue(), '');
      assert.equal(await race.getAttribute('aria-invalid'), 'true');
      assert.match(await page.textContent('#results-state'), /warten/);
      assert.equal(await page.locator('#results-tables table').count(), 0);
      // Opened again, the same link finds the entry it made.
      const again = await openPage(browser, { context, url: pageUrl + '#' + code });
      assert.equal((await planNames(again.page)).length, 1);
      assert.deepEqual([...troubles, ...again.troubles], []);
      await context.close();
    });
  }
});

describe('plan codes that are short, escaped or doubled', () => {
  const cases = [
    { code: 'o=-d,-d&a=j', refused: /Die Option „-d“ steht zweimal im Link; nichts geöffnet\./ },
    { code: 'o=&a=%31', first: '1', count: /^Der Link enthält 1 der 25 Antworten/ },
    { code: 'a=7', first: '7', count: /^Der Link enthält 1 der 25 Antworten/ },
  ];
  for (const { code, refused, first, count } of cases) {
    test(`the link #${code}`, async () => {
      const { page, context, troubles } = await openPage(browser, { url: pageUrl + '#' + code });
      if (refused) {
        assert.match(await page.textContent('#options-message'), refused);
        assert.equal(await page.locator('#option-list input:checked').count(), 0);
      } else {
        assert.equal(await page.getByLabel('Sonnenkraftwerke M').inputValue(), first);
        assert.match(await page.textContent('#plan-message'), count);
      }
      assert.equal((await planNames(page)).length, 1);
      assert.deepEqual(troubles, []);
      await context.close();
    });
  }
});

describe('two tabs on one plan', () => {
  // Both tabs type into the same field of the same plan, the second after `offset` ms.
  for (const offset of [0, 1, 2, 5]) {
    test(`two edits ${offset} ms apart both stay stored, and the overtaken tab says where`, async () => {
      const { page: one, context, troubles } = await openPage(browser);
      const two = await openPage(browser, { context });
      const field = (page) => page.getByLabel('Sonnenkraftwerke M');
      await Promise.all([
        field(one).fill('31'),
        new Promise((done) => setTimeout(done, offset)).then(() => field(two.page).fill('32')),
      ]);
      // Each tab has heard of the other's write once the stored plans hold both values.
      const stored = () =>
        one.evaluate(() =>
          Object.keys(localStorage)
            .filter((key) => key.startsWith('werksverbundplan.plans.'))
            .map((key) => JSON.parse(localStorage.getItem(key)).answers)
            .map((answers) => answers.find(([k]) => k.startsWith('Sonnenkraftwerke M'))?.[1]),
        );
      await one.waitForFunction(() => true);
      for (let i = 0; i < 50 && (await stored()).sort().join() !== '31,32'; i += 1) {
        await one.waitForTimeout(20);
      }
      assert.deepEqual((await stored()).sort(), ['31', '32']);
      // Each tab still shows what it typed, and one of them says where its version stands.
      assert.equal(await field(one).inputValue(), '31');
      assert.equal(await field(two.page).inputValue(), '32');
      const said = [await one.textContent('#plans-message'), await two.page.textContent('#plans-message')];
      const moved = said.map((text) => /beide Fassungen.*„.* \(dieser Tab\)“/.test(text));
      assert.equal(moved.filter((yes) => yes).length, 1, said.join(' | '));
      // Its steps went with its version: Rückgängig takes back its edit there, under its name.
      const mover = moved[0] ? one : two.page;
      await mover.getByRole('button', { name: 'Rückgängig', exact: true }).first().click();
      assert.equal(await field(mover).inputValue(), '');
      const names = await planNames(mover);
      assert.equal(new Set(names).size, names.length, names.join(' | '));
      assert.deepEqual([...troubles, ...two.troubles], []);
      await context.close();
    });
  }

  test('a plan deleted in one tab stays open in the other and is stored again at its next change', async () => {
    const { page: one, context, troubles } = await openPage(browser);
    await one.getByRole('button', { name: 'Neuer Plan' }).click();
    const two = await openPage(browser, { context });
    const name = await nameField(two.page).inputValue();
    assert.equal(await nameField(one).inputValue(), name);
    await one.getByRole('button', { name: 'Löschen' }).click();
    await waitFor(two.page, '#plans-message', /in einem anderen Tab gelöscht/);
    assert.equal(await nameField(two.page).inputValue(), name);
    await two.page.getByLabel('Sonnenkraftwerke M').fill('4');
    await one.waitForFunction((n) => [...document.querySelectorAll('#plan-list option')].some((o) => o.textContent === n), name);
    assert.deepEqual([...troubles, ...two.troubles], []);
    await context.close();
  });
});

describe('the page says what it did, and only that', () => {
  test('deleting says so with Rückgängig beside it, and the focus goes to the plan now open', async () => {
    const { page, context, troubles } = await openPage(browser);
    for (let i = 0; i < 3; i += 1) await page.getByRole('button', { name: 'Neuer Plan' }).click();
    await rename(page, 'Halle Vier');
    await page.getByRole('button', { name: 'Löschen' }).focus();
    await page.keyboard.press('Enter');
    const status = page.locator('#deleted');
    assert.equal(await status.getAttribute('role'), 'status');
    assert.match(await status.textContent(), /„Halle Vier“ gelöscht\./);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'plan-list');
    assert.equal((await planNames(page)).length, 3);
    await status.getByRole('button', { name: 'Rückgängig' }).click();
    assert.equal(await nameField(page).inputValue(), 'Halle Vier');
    assert.equal((await planNames(page)).length, 4);
    assert.equal(await page.locator('#deleted').textContent(), ' Rückgängig');
    assert.ok(await status.getByRole('button').isHidden());
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('a refused name goes with the plan it was said for; a rename reaches command and print at once', async () => {
    const { page, context, troubles } = await openPage(browser);
    const first = await nameField(page).inputValue();
    await page.getByRole('button', { name: 'Neuer Plan' }).click();
    await rename(page, first);
    assert.match(await page.textContent('#plans-message'), /heißt schon ein anderer Plan/);
    assert.equal(await nameField(page).inputValue(), first);
    await page.getByLabel('Offener Plan').selectOption({ label: first });
    assert.equal(await page.textContent('#plans-message'), '');
    assert.equal(await nameField(page).inputValue(), first);
    await rename(page, 'Werft');
    assert.match(await page.textContent('#console-command'), /< Antworten-Werft\.txt$/);
    assert.match(await page.textContent('#print-title'), /^Werksverbundplan: Werft \(gedruckt /);
    // The print title's date is the printing's.
    await page.evaluate(() => {
      document.getElementById('print-title').textContent = '';
      window.dispatchEvent(new Event('beforeprint'));
    });
    assert.match(await page.textContent('#print-title'), /^Werksverbundplan: Werft \(gedruckt \d/);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('"Geändert" lists only shown texts that changed; opening another plan marks nothing', async () => {
    const { page, context, troubles } = await openPage(browser);
    await page.getByLabel(/a=Argonen/).selectOption('a');
    assert.doesNotMatch(await page.textContent('#results-changes'), /– → –/);
    await page.getByLabel(/XL-Varianten/).check();
    assert.doesNotMatch(await page.textContent('#results-changes'), /– → –/);
    await page.getByRole('button', { name: 'Beispielplan' }).click();
    assert.equal(await page.textContent('#results-changes'), '');
    assert.equal(await page.locator('#results-tables .changed').count(), 0);
    await page.getByLabel('Sonnenkraftwerke M').fill('9');
    assert.match(await page.textContent('#results-changes'), /^Geändert: /);
    const marked = page.locator('#results-tables .changed').first();
    const weight = () => marked.evaluate((cell) => getComputedStyle(cell).fontWeight);
    assert.equal(await weight(), '700');
    // Not on paper.
    await page.emulateMedia({ media: 'print' });
    assert.equal(await weight(), '400');
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('undo', () => {
  test('a new change after Rückgängig leaves nothing to redo', async () => {
    const { page, context, troubles } = await openPage(browser);
    const first = page.getByLabel('Sonnenkraftwerke M');
    const redo = page.getByRole('button', { name: 'Wiederholen' });
    await first.type('1');
    await first.press('Tab');
    await page.getByRole('button', { name: 'Rückgängig', exact: true }).first().click();
    assert.equal(await first.inputValue(), '');
    assert.ok(await redo.isEnabled());
    await first.type('2');
    await first.press('Tab');
    assert.ok(await redo.isDisabled());
    await page.keyboard.press('Control+y');
    assert.equal(await first.inputValue(), '2');
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('keyboard and dialogue', () => {
  test('Enter in a field goes to the next question and Shift+Enter back, as the console does', async () => {
    const { page, context, troubles } = await openPage(browser);
    const first = page.getByLabel('Sonnenkraftwerke M');
    await first.fill('2');
    await first.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'field-1');
    await page.keyboard.type('5');
    await page.keyboard.press('Shift+Enter');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'field-0');
    // From the last count to the race in as many Enters as there are questions between.
    const count = await page.locator('#question-list :is(input, select)').count();
    for (let i = 0; i < count - 1; i += 1) await page.keyboard.press('Enter');
    assert.equal(await page.evaluate(() => document.activeElement.tagName), 'SELECT');
    assert.deepEqual((await fieldValues(page)).slice(0, 2), ['2', '5']);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('a click on the Dialog tab puts the focus in the answer line; a finished run disables Enter', async () => {
    const { page, context, troubles } = await openPage(browser);
    await page.getByRole('button', { name: 'Dialog' }).click();
    await page.keyboard.type('1');
    await page.keyboard.press('Enter');
    assert.match(await page.textContent('#dialog-text'), /Sonnenkraftwerke M: 1\n/);
    await page.getByRole('button', { name: 'Eingabe beenden' }).click();
    assert.match(await page.textContent('#dialog-state'), /beendet/);
    assert.ok(await page.getByRole('button', { name: 'Enter', exact: true }).isDisabled());
    assert.deepEqual(troubles, []);
    await context.close();
  });
});
