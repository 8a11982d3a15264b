// Seeded random plans through the form, the answers-file loader and the dialogue, each compared
// byte for byte with the console program (its node build). WVP_SEED picks another walk.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';

import { consoleRun, launch, loadFile, openPage, resultsPart, resultsText } from './support.mjs';

const SEED = Number(process.env.WVP_SEED || 20261220);
const PLANS = 50;
const OPTIONS = ['-xl', '-or', '-d', '-br', '-es', '-m', '-h'];
const QUESTION_OPTIONS = ['-xl', '-or', '-d', '-m'];

// Fills the form's fields in order with values as a person might type them, drawn from a small
// seeded generator (mulberry32), so that a failing walk can be walked again. Runs in the page.
function fillForm(seed) {
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  const below = (n) => Math.floor(next() * n);
  const typed = (control) => {
    const roll = next();
    if (control.tagName === 'SELECT') return control.options[below(control.options.length)].value;
    const manual = control.closest('.field').classList.contains('manual');
    if (manual && roll < 0.5) return '';
    if (control.inputMode === 'decimal')
      return `${below(5000)}${['', ',5', '.25', ',125'][below(4)]}`;
    if (roll < 0.05) return '';
    if (roll < 0.6) return String(below(21));
    if (roll < 0.85) return String(below(5001));
    if (roll < 0.9) return String(-below(50));
    if (roll < 0.95) return String(2147483647 - below(1000));
    return String(below(200000));
  };
  for (let i = 0; document.getElementById('field-' + i); i += 1) {
    const control = document.getElementById('field-' + i);
    control.value = typed(control);
    control.dispatchEvent(new Event(control.tagName === 'SELECT' ? 'change' : 'input'));
  }
}

// Downloads are caught in the page: every click on a download link records its name and bytes.
function catchDownloads() {
  const blobs = new Map();
  const make = URL.createObjectURL;
  URL.createObjectURL = (blob) => {
    const url = make.call(URL, blob);
    blobs.set(url, blob);
    return url;
  };
  window.caught = [];
  HTMLAnchorElement.prototype.click = function click() {
    window.caught.push({ name: this.download, blob: blobs.get(this.href) });
  };
  window.takeCaught = async () => {
    const files = [];
    for (const { name, blob } of window.caught.splice(0)) {
      const bytes = new Uint8Array(await blob.arrayBuffer());
      files.push([name, Array.from(bytes, (b) => String.fromCharCode(b)).join('')]);
    }
    return files;
  };
}

async function clicked(page, selector) {
  return page.evaluate(async (buttons) => {
    for (const button of document.querySelectorAll(buttons)) button.click();
    return window.takeCaught();
  }, selector);
}
const asFiles = (caught) =>
  Object.fromEntries(caught.map(([name, text]) => [name, Buffer.from(text, 'latin1')]));

function assertSameFiles(actual, expected, what) {
  assert.deepEqual(Object.keys(actual).sort(), Object.keys(expected).sort(), what);
  for (const name of Object.keys(expected)) {
    assert.ok(actual[name].equals(expected[name]), `${what}: ${name}`);
  }
}

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

test(`${PLANS} random plans (seed ${SEED}) give the console program's bytes in form, loader and dialogue`, async () => {
  const context = await browser.newContext();
  await context.addInitScript(catchDownloads);
  const { page, troubles } = await openPage(browser, { context });
  let seed = SEED;
  const next = () => {
    seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
    return seed / 4294967296;
  };
  for (let plan = 0; plan < PLANS; plan += 1) {
    const args = OPTIONS.filter(() => next() < 0.3);
    const what = `plan ${plan} (${args.join(' ')})`;
    await page.click('#new-plan');
    for (const flag of args) await page.check('#opt' + flag);
    await page.evaluate(fillForm, seed + plan);
    const [[name, text]] = await clicked(page, '#save-answers');
    const saved = Buffer.from(text, 'latin1');
    const expected = consoleRun(args, saved);
    assert.equal(await resultsText(page), resultsPart(expected.stdout), what);
    assertSameFiles(asFiles(await clicked(page, '#form-files button')), expected.files, what);

    // The saved file loads into a new plan with the options it was saved with.
    await page.click('#new-plan');
    for (const flag of args.filter((f) => !QUESTION_OPTIONS.includes(f))) {
      await page.check('#opt' + flag);
    }
    await loadFile(page, name, saved);
    await page.waitForFunction(() =>
      /geladen/.test(document.getElementById('plan-status').textContent),
    );
    const ticked = await page.$$eval('#option-list input', (all) =>
      all.filter((box) => box.checked).map((box) => box.id.slice(3)),
    );
    assert.deepEqual(ticked, args, what + ' loaded');
    assert.equal(await resultsText(page), resultsPart(expected.stdout), what + ' loaded');

    // The same file run in the dialogue, as the console program reads it.
    await page.click('#tab-dialog');
    await page.fill('#command-line', ['werksverbundplan', ...args].join(' '));
    await page.evaluate(() => (document.getElementById('dialog-state').textContent = ''));
    await loadFile(page, name, saved, '#run-answers');
    await page.waitForFunction(() =>
      /beendet/.test(document.getElementById('dialog-state').textContent),
    );
    const dialog = await page.$$eval('#dialog-text .out', (s) =>
      s.map((x) => x.textContent).join(''),
    );
    assert.equal(dialog, expected.stdout, what + ' dialogue');
    assertSameFiles(asFiles(await clicked(page, '#dialog-files button')), expected.files, what);
    await page.click('#tab-form');
  }
  assert.deepEqual(troubles, []);
  await context.close();
});
