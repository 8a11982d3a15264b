// The page in a real browser (the system's chromium, headless), opened from file://: the form,
// the dialogue, plans kept in links, storage and answers files, the field rules, safety with
// hostile links, and the layout at phone and desktop widths.
import assert from 'node:assert/strict';
import { mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import {
  answerLines,
  buildDir,
  consoleRun,
  downloadBytes,
  fileRunInDialog,
  formAnswers,
  golden,
  launch,
  openPage,
  pagePath,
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

async function setOptions(page, flags) {
  for (const flag of flags) await page.check('#opt' + flag);
}

// Fills the fields in dialogue order; an empty answer leaves the field empty.
async function fillFields(page, answers) {
  for (let i = 0; i < answers.length; i += 1) {
    const field = page.locator('#field-' + i);
    if ((await field.evaluate((e) => e.tagName)) === 'SELECT') await field.selectOption(answers[i]);
    else await field.fill(answers[i]);
  }
}

const fieldCount = (page) => page.locator('[id^="field-"][id$="-label"]').count();

async function downloadedFiles(page, list) {
  const files = {};
  for (const button of await page.locator(list + ' button.download').all()) {
    const { name, bytes } = await downloadBytes(page, () => button.click());
    files[name] = bytes;
  }
  return files;
}

function assertSameFiles(actual, expected) {
  assert.deepEqual(Object.keys(actual).sort(), Object.keys(expected).sort());
  for (const name of Object.keys(expected)) {
    assert.ok(actual[name].equals(expected[name]), `${name} differs from the golden file`);
  }
}

describe('the form', () => {
  const typical = golden('typical_run_with_all_files');
  const answers = formAnswers(typical.stdin);
  let link;
  let shared;

  test('the typical plan typed by keyboard alone gives the known results and files', async () => {
    shared = await openPage(browser);
    const { page, troubles } = shared;
    assert.ok(page.url().startsWith('file://'));
    const focusOn = async (id) => {
      for (let i = 0; i < 40; i += 1) {
        if ((await page.evaluate(() => document.activeElement?.id)) === id) return;
        await page.keyboard.press('Tab');
      }
      assert.fail(`Tab never reaches #${id}`);
    };
    for (const flag of typical.args) {
      await focusOn('opt' + flag);
      await page.keyboard.press('Space');
    }
    await focusOn('field-0');
    for (let i = 0; i < answers.length; i += 1) {
      assert.equal(await page.evaluate(() => document.activeElement.id), 'field-' + i);
      const isSelect = await page.evaluate(() => document.activeElement.tagName === 'SELECT');
      if (isSelect) await page.keyboard.press(answers[i]);
      else await page.keyboard.type(answers[i]);
      await page.keyboard.press('Tab');
    }
    assert.equal(await fieldCount(page), answers.length);
    assert.equal(await resultsText(page), resultsPart(typical.stdout));
    assert.match(
      await resultsText(page),
      /Siliziumminen Typ L {3}Kritisch: 11 {2}Ausreichend: 15 {2}Empfohlen: 25/,
    );
    assertSameFiles(await downloadedFiles(page, '#form-files'), typical.files);
    assert.equal(await savedAnswers(page), answers.join('\n') + '\n');

    const shots = join(root, 'build', 'web');
    mkdirSync(shots, { recursive: true });
    // Tall enough for the whole form, so that the results stand at the top beside it.
    await page.setViewportSize({ width: 1280, height: 2000 });
    await page.screenshot({ path: join(shots, 'form-with-results.png'), fullPage: true });
    link = await page.inputValue('#plan-link');
    assert.deepEqual(troubles, []);
  });

  test('changing one answer changes the results as the console program computes them', async () => {
    const { page, troubles } = shared;
    const before = await resultsText(page);
    const argonSilicon = answers.indexOf('1');
    await page.fill('#field-' + argonSilicon, '7');
    const changed = answers.slice();
    changed[argonSilicon] = '7';
    const expected = consoleRun(typical.args, changed.join('\n') + '\n');
    assert.notEqual(await resultsText(page), before);
    assert.equal(await resultsText(page), resultsPart(expected.stdout));
    assertSameFiles(await downloadedFiles(page, '#form-files'), expected.files);
    await page.fill('#field-' + argonSilicon, '1');
    assert.equal(await resultsText(page), before);
    assert.deepEqual(troubles, []);
  });

  test('a link restores the plan in a fresh browser, the storage in the same one', async () => {
    assert.match(link, /^file:\/\/.*#o=-d,-br&a=/);
    const fresh = await openPage(browser, { url: link });
    assert.equal(await resultsText(fresh.page), resultsPart(typical.stdout));
    assert.equal(await fresh.page.inputValue('#field-' + answers.indexOf('1')), '1');
    assert.ok(await fresh.page.isChecked('#opt-d'));
    assert.deepEqual(fresh.troubles, []);
    await fresh.context.close();

    const again = await openPage(browser, { context: shared.context });
    assert.equal(await resultsText(again.page), resultsPart(typical.stdout));
    assert.deepEqual(again.troubles, []);
    await shared.context.close();
  });

  test('options follow the core: XL, extra races and manual values add their questions', async () => {
    const { page, context, troubles } = await openPage(browser);
    const plain = await fieldCount(page);
    await setOptions(page, ['-xl']);
    assert.equal(await fieldCount(page), plain + 4);
    await setOptions(page, ['-or']);
    assert.equal(await fieldCount(page), plain + 4 + 1 + 10);
    await page.selectOption('#field-0', 'j');
    assert.match(
      await page.textContent('#question-list'),
      /Piraten erzbasierende Level 3 Fabriken/,
    );
    await page.selectOption('#field-0', 'n');
    assert.match(await page.textContent('#question-list'), /Rasse1 erzbasierende Level 3 Fabriken/);
    await setOptions(page, ['-m']);
    assert.equal(await fieldCount(page), plain + 4 + 1 + 10 + 6);
    // Each manual field points to its group's one hint on what empty means.
    const described = await page.$$eval('.field.manual input', (all) =>
      all.map((input) => input.getAttribute('aria-describedby')),
    );
    assert.equal(described.length, 6);
    assert.ok(described.every((ids) => ids.split(' ').includes('hint-manual')), described.join());
    assert.match(await page.textContent('#hint-manual'), /Leer lassen.*„x“/);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('an answers file saved with manual values reads as the console answers, and loads back', async () => {
    const manual = golden('manual_overrides');
    const lines = formAnswers(manual.stdin);
    const { page, context, troubles } = await openPage(browser);
    await setOptions(page, manual.args);
    await fillFields(
      page,
      lines.map((line) => (line === 'x' ? '' : line)),
    );
    assert.equal(await resultsText(page), resultsPart(manual.stdout));
    const saved = await savedAnswers(page);
    assert.equal(saved, lines.join('\n') + '\n');
    await context.close();

    const other = await openPage(browser);
    await setOptions(other.page, manual.args);
    const file = join(root, 'build', 'web', 'manual-answers.txt');
    writeFileSync(file, saved, 'latin1');
    await other.page.setInputFiles('#load-answers', file);
    await other.page.waitForFunction(() =>
      document.getElementById('plan-status').textContent.includes('geladen'),
    );
    assert.equal(await resultsText(other.page), resultsPart(manual.stdout));
    assert.equal(await other.page.inputValue('#field-' + lines.indexOf('20000')), '20000');
    assert.deepEqual([...troubles, ...other.troubles], []);
    await other.context.close();
  });

  test('any other answers file runs in the dialogue, as the console program reads it', async () => {
    const trap = golden('ja_answer_leaves_rest_pending');
    const { page, context, troubles } = await openPage(browser);
    await setOptions(page, trap.args);
    const file = join(root, 'tests', 'golden', 'ja_answer_leaves_rest_pending', 'stdin');
    await page.setInputFiles('#load-answers', file);
    await fileRunInDialog(page);
    assert.equal(await dialogOutput(page), trap.stdout);
    assert.match(await page.textContent('#dialog-state'), /passt nicht zu diesem Formular/);
    assertSameFiles(await downloadedFiles(page, '#dialog-files'), trap.files);
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('field rules', () => {
  const cases = [
    // count fields: whole decimal numbers in the 32-bit range, nothing else
    { field: 'Sonnenkraftwerke M: ', value: '', answer: '0' },
    { field: 'Sonnenkraftwerke M: ', value: '010', answer: '10' },
    { field: 'Sonnenkraftwerke M: ', value: '+7', answer: '7' },
    { field: 'Sonnenkraftwerke M: ', value: '-2147483648', answer: '-2147483648' },
    { field: 'Sonnenkraftwerke M: ', value: '2147483647', answer: '2147483647' },
    { field: 'Sonnenkraftwerke M: ', value: '2147483648', message: /zu groß/ },
    { field: 'Sonnenkraftwerke M: ', value: '-2147483649', message: /zu groß/ },
    { field: 'Sonnenkraftwerke M: ', value: '0x10', message: /ganze Zahl/ },
    { field: 'Sonnenkraftwerke M: ', value: '1,5', message: /ganze Zahl/ },
    { field: 'Sonnenkraftwerke M: ', value: 'ja', message: /ganze Zahl/ },
    // manual values: empty keeps the computed value, reals take a point or a comma
    { field: 'manueller EZ-Bedarfswert: ', value: '', answer: 'x' },
    { field: 'manueller EZ-Bedarfswert: ', value: '12,5', message: /ganze Zahl/ },
    { field: 'manueller Erz-Bedarfswert: ', value: '', answer: 'x' },
    { field: 'manueller Erz-Bedarfswert: ', value: '12,5', answer: '12.5' },
    { field: 'manueller Erz-Bedarfswert: ', value: '0012.50', answer: '12.5' },
    { field: 'manueller Erz-Bedarfswert: ', value: '-,5', answer: '-0.5' },
    { field: 'manueller Erz-Bedarfswert: ', value: '1e5', message: /Dezimalpunkt oder -komma/ },
    { field: 'manueller Erz-Bedarfswert: ', value: '1,2,3', message: /Dezimalpunkt oder -komma/ },
  ];

  test('each field passes its value normalised, or says what is wanted and the results wait', async () => {
    const { page, context, troubles } = await openPage(browser);
    await setOptions(page, ['-m']);
    const labels = await page.$$eval('[id$="-label"]', (all) =>
      all.map((l) => l.lastChild.textContent),
    );
    const goodResults = await resultsText(page);
    for (const { field, value, answer, message } of cases) {
      const index = labels.indexOf(field.trim());
      assert.ok(index >= 0, field);
      await page.fill('#field-' + index, value);
      const shown = await page.textContent(`#field-${index}-message`);
      if (message) {
        assert.match(shown, message, `${field}${value}`);
        assert.equal(await page.getAttribute('#field-' + index, 'aria-invalid'), 'true');
        assert.match(await page.textContent('#results-state'), /warten/);
        assert.ok(await page.locator('#results.waiting').count());
      } else {
        assert.equal(shown, '', `${field}${value}`);
        const lines = (await savedAnswers(page)).split('\n');
        assert.equal(lines[index], answer, `${field}${value}`);
        assert.equal(await page.textContent('#results-state'), '');
      }
      await page.fill('#field-' + index, '');
    }
    assert.equal(await resultsText(page), goodResults);
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('the dialogue', () => {
  test('the all-switches scenario typed line by line gives its console output and files', async () => {
    const scenario = golden('all_switches_in_command_order');
    const { page, context, troubles } = await openPage(browser);
    await page.click('#tab-dialog');
    await page.fill('#command-line', ['werksverbundplan', ...scenario.args].join(' '));
    await page.press('#command-line', 'Enter');
    for (const line of answerLines(scenario.stdin)) {
      if (await page.isDisabled('#dialog-line')) break;
      await page.fill('#dialog-line', line);
      await page.press('#dialog-line', 'Enter');
    }
    assert.equal(await dialogOutput(page), scenario.stdout);
    assert.match(await page.textContent('#dialog-state'), /beendet, Rückgabewert 0/);
    assertSameFiles(await downloadedFiles(page, '#dialog-files'), scenario.files);
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test("ending the input before the crystal race gives the console program's message", async () => {
    const scenario = golden('end_of_input_before_crystal_race');
    const { page, context, troubles } = await openPage(browser);
    await page.click('#tab-dialog');
    await page.fill('#command-line', scenario.args.join(' '));
    await page.press('#command-line', 'Enter');
    for (const line of answerLines(scenario.stdin)) {
      await page.fill('#dialog-line', line);
      await page.press('#dialog-line', 'Enter');
    }
    await page.press('#dialog-line', 'Control+d');
    assert.equal(await dialogOutput(page), scenario.stdout);
    assert.equal(await page.textContent('#dialog-errors'), scenario.stderr);
    assert.match(await page.textContent('#dialog-state'), /Rückgabewert 1/);
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

// The console output of the dialogue view, without the typed answers shown in it.
const dialogOutput = (page) =>
  page.$$eval('#dialog-text .out', (spans) => spans.map((span) => span.textContent).join(''));

describe('safety', () => {
  const hostile = [
    {
      fragment: '#o=-d,<img src=x onerror="window.__pwned=1">',
      message: '#options-message',
      text: /Unbekannte Option/,
    },
    {
      fragment: '#o=-d&a=<script>window.__pwned=1</script>',
      message: '#field-0-message',
      text: /Buchstaben j, n/,
    },
    {
      fragment: '#o=&a=0,<img src=x onerror=window.__pwned=1>,5',
      message: '#field-1-message',
      text: /ganze Zahl/,
      kept: { '#field-0': '0', '#field-2': '5' },
    },
    {
      fragment: '#o=-xl&a=%3Csvg%20onload%3Dwindow.__pwned%3D1%3E',
      message: '#field-0-message',
      text: /ganze Zahl/,
    },
    {
      fragment: '#a=%E0%A4%A,1',
      message: '#field-0-message',
      text: /ganze Zahl/,
      kept: { '#field-1': '1' },
    },
    { fragment: '#a=' + '1,'.repeat(80), message: '#plan-message', text: /nur \d+ Fragen: die \d+ überzähligen/ },
    {
      fragment: '#o=' + encodeURIComponent('"><b>x</b>'),
      message: '#options-message',
      text: /Unbekannte Option/,
    },
  ];

  for (const { fragment, message, text, kept = {} } of hostile) {
    test(`a damaged link shows its field's message and runs none of it: ${fragment.slice(0, 40)}`, async () => {
      const { page, context, troubles } = await openPage(browser, { url: pageUrl + fragment });
      assert.match(await page.textContent(message), text);
      // A value that does not fit stays marked in its field; the others keep theirs.
      for (const [field, value] of Object.entries(kept)) {
        assert.equal(await page.inputValue(field), value);
      }
      assert.equal(await page.evaluate(() => window.__pwned), undefined);
      assert.equal(
        await page
          .locator('img, svg, b, script')
          .evaluateAll((found) => found.filter((at) => !at.closest('#chain-pictures')).length),
        1,
        "only the page's own script and pictures",
      );
      assert.deepEqual(troubles, []);
      await context.close();
    });
  }

  test('the page carries a strict policy and allows no inline code but its own', () => {
    const html = readFileSync(pagePath, 'utf8');
    const policy = /<meta http-equiv="Content-Security-Policy" content="([^"]+)">/.exec(html);
    assert.ok(policy, 'policy present');
    assert.match(
      policy[1],
      /^default-src 'none'; script-src 'sha256-[^']+' 'wasm-unsafe-eval'; style-src 'sha256-[^']+';/,
    );
    assert.doesNotMatch(policy[1], /'unsafe-inline'|'unsafe-eval'|https?:|\*/);
    assert.equal((html.match(/<script/g) || []).length, 1);
    assert.doesNotMatch(html, /<script src|<link rel="stylesheet"| on[a-z]+="/);
    // The page's own script, each module and the bundle, puts data into the page only as text.
    const modules = join(root, 'web', 'app');
    const scripts = readdirSync(modules).map((name) => join(modules, name));
    scripts.push(join(buildDir, 'web', 'app.js'));
    for (const script of scripts) {
      assert.doesNotMatch(
        readFileSync(script, 'utf8'),
        /innerHTML|outerHTML|insertAdjacentHTML|document\.write|\beval\(|new Function/,
        script,
      );
    }
    assert.ok(html.includes(readFileSync(join(buildDir, 'web', 'app.js'), 'utf8')));
  });
});

describe('usable by everyone', () => {
  test('every control has a label, at 360 px nothing sticks out, at 1920 px results stand beside the form', async () => {
    const typical = golden('typical_run_with_all_files');
    const url = pageUrl + '#o=-d,-br&a=' + formAnswers(typical.stdin).join(',');
    for (const width of [360, 1920]) {
      const { page, context, troubles } = await openPage(browser, { url, width, height: 900 });
      const unlabelled = await page.$$eval('input, select, button', (all) =>
        all
          .filter(
            (e) =>
              (e.labels ? e.labels.length === 0 : true) &&
              !e.textContent.trim() &&
              !e.getAttribute('aria-label'),
          )
          .map((e) => e.id),
      );
      assert.deepEqual(unlabelled, []);
      assert.ok(
        (await page.evaluate(() => document.documentElement.scrollWidth)) <= width,
        `no sideways scrolling at ${width} px`,
      );
      const form = await page.locator('#plan').boundingBox();
      const results = await page.locator('#results').boundingBox();
      if (width === 360) assert.ok(results.y > form.y && results.x + results.width <= 360);
      else assert.ok(results.x > form.x + form.width - 1 && results.y < form.y + 200);
      assert.equal(await resultsText(page), resultsPart(typical.stdout));
      await page.screenshot({
        path: join(root, 'build', 'web', `page-${width}.png`),
        fullPage: width === 360,
      });
      assert.deepEqual(troubles, []);
      await context.close();
    }
  });
});
