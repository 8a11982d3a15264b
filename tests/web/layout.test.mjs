// Where the page puts things: on a phone the results right after the fields and a button to
// them in the bar, what the bar names, the first field in view on a desktop, the guidance that
// folds after the first visit (and a storage that refuses), and labels that never break inside
// a word on the narrowest screen.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { launch, openPage, pageUrl, root } from './support.mjs';

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

const examplePlan = readFileSync(join(root, 'examples', 'plan.txt'), 'latin1')
  .split('\n')
  .filter((line) => line !== '');
const exampleUrl = `${pageUrl}#o=-d&a=${examplePlan.join(',')}`;

const box = (page, selector) =>
  page.evaluate((s) => {
    const { top, bottom, left, right } = document.querySelector(s).getBoundingClientRect();
    return { top: top + scrollY, bottom: bottom + scrollY, left, right };
  }, selector);

describe('on a phone', () => {
  test('the results follow the fields, before "Plan sichern", and the bar takes a touch there', async () => {
    const context = await browser.newContext({
      viewport: { width: 390, height: 800 },
      hasTouch: true,
    });
    const { page, troubles } = await openPage(browser, { url: exampleUrl, context });
    const questions = await box(page, '#questions');
    const results = await box(page, '#results');
    const keeping = await box(page, '#keeping');
    assert.ok(results.top > questions.bottom && results.top - questions.bottom < 40, 'right after');
    assert.ok(results.top < keeping.top, 'before "Plan sichern"');
    // Screen readers and the keyboard meet them in the same order.
    const order = await page.evaluate(() =>
      [...document.querySelectorAll('#questions, #results, #keeping')].map((e) => e.id),
    );
    assert.deepEqual(order, ['questions', 'results', 'keeping']);

    const heading = page.getByRole('heading', { name: 'Ergebnisse', exact: true });
    assert.ok((await heading.boundingBox()).y > 800, 'the results start out of view');
    await page.getByRole('button', { name: 'Zu den Ergebnissen' }).tap();
    const shown = await heading.boundingBox();
    assert.ok(shown.y >= 0 && shown.y + shown.height <= 800, `heading at ${shown.y}`);
    assert.equal(await page.evaluate(() => document.activeElement.id), 'results');
    // With the tables in view the bar gives way to them; editing a field brings it back.
    const bar = page.locator('#results-summary');
    await bar.waitFor({ state: 'hidden' });
    await page.getByLabel('Sonnenkraftwerke M').focus();
    await bar.waitFor({ state: 'visible' });
    assert.deepEqual(troubles, []);
    await context.close();
  });

  test('the bar names every food chain with plants to build, by the sizes to build', async () => {
    const { page, context, troubles } = await openPage(browser, {
      url: exampleUrl,
      width: 390,
      height: 800,
    });
    const chains = await page.$eval('[aria-labelledby="result-chains"] table', (table) => {
      const sizes = [...table.tHead.rows[0].cells].slice(1, -1).map((th) => th.textContent);
      return [...table.tBodies[0].rows].map((row) => ({
        name: row.cells[0].textContent,
        counts: sizes.map((size, i) => [size, row.cells[i + 1].textContent]),
      }));
    });
    const summary = await page.textContent('#results-summary');
    const toBuild = chains.filter(({ counts }) => counts.some(([, n]) => n !== '0' && n !== '–'));
    assert.ok(toBuild.length >= 2 && toBuild.length < chains.length, 'the plan has both kinds');
    for (const { name, counts } of chains) {
      const built = counts.filter(([, n]) => n !== '0' && n !== '–');
      if (built.length === 0) {
        assert.ok(!summary.includes(name), `${name} has nothing to build`);
        continue;
      }
      const part = `${name}: ${built.map(([size, n]) => `${size} ${n}`).join(' · ')}`;
      assert.ok(summary.includes(part), `${part} in ${summary}`);
    }
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('on a desktop', () => {
  const guidanceShown = (page) => page.getByText(/^ACHTUNG: /).isVisible();

  test('at 1280 × 800 the first field is in view; the guidance open only on the first visit', async () => {
    const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
    const inView = async (page, visit) => {
      const field = await page.locator('#field-0').boundingBox();
      assert.ok(field.y >= 0 && field.y + field.height <= 800, `${visit}: field-0 at ${field.y}`);
    };
    const first = await openPage(browser, { context });
    await inView(first.page, 'first visit');
    assert.equal(await guidanceShown(first.page), true);
    const form = await box(first.page, '#plan');
    const results = await box(first.page, '#results');
    const keeping = await box(first.page, '#keeping');
    assert.ok(results.left >= form.right && results.top < form.top + 50, 'results beside the form');
    assert.ok(keeping.top > form.bottom && keeping.right <= results.left, 'below the form');
    await first.page.close();

    const second = await openPage(browser, { context });
    await inView(second.page, 'second visit');
    assert.equal(await guidanceShown(second.page), false);
    // Opened again by the reader, it stays open; the plan and its link know nothing of it.
    const link = await second.page.inputValue('#plan-link');
    const heading = second.page.getByText('Bedienung', { exact: true });
    // The page hears of the reader's choice with the toggle event, a moment after the click.
    await second.page.locator('details', { has: heading }).evaluate((details) => {
      window.toggled = new Promise((done) => details.addEventListener('toggle', done));
    });
    await heading.click();
    await second.page.evaluate(() => window.toggled);
    assert.equal(await guidanceShown(second.page), true);
    assert.equal(await second.page.inputValue('#plan-link'), link);
    const stored = await second.page.evaluate(() => Object.entries(localStorage));
    const plans = stored.filter(([key]) => key.startsWith('werksverbundplan.plans.'));
    assert.ok(plans.length > 0 && plans.every(([, text]) => !/guidance|Bedienung/.test(text)));
    await second.page.close();

    const third = await openPage(browser, { context });
    assert.equal(await guidanceShown(third.page), true);
    assert.deepEqual([...first.troubles, ...second.troubles, ...third.troubles], []);
    await context.close();
  });

  const refusals = [
    {
      name: 'no storage at all, as in a private window',
      init: () => {
        Object.defineProperty(window, 'localStorage', {
          get() {
            throw new DOMException('refused', 'SecurityError');
          },
        });
      },
    },
    {
      name: 'a storage that takes nothing',
      init: () => {
        Storage.prototype.setItem = () => {
          throw new DOMException('full', 'QuotaExceededError');
        };
      },
    },
    {
      name: 'a preference that is no JSON',
      init: () => {
        if (localStorage.getItem('werksverbundplan.prefs') === null) {
          localStorage.setItem('werksverbundplan.prefs', '{"guidance":');
        }
      },
      remembers: true,
    },
  ];
  for (const { name, init, remembers = false } of refusals) {
    test(`the guidance with ${name}: open, and the page works`, async () => {
      const context = await browser.newContext({ viewport: { width: 1280, height: 800 } });
      await context.addInitScript(init);
      const { page, troubles } = await openPage(browser, { context });
      assert.equal(await guidanceShown(page), true, 'first visit');
      await page.fill('#field-11', '3');
      assert.match(await page.textContent('#results-text'), /Sonnenkraftwerke/);
      if (remembers) {
        // The damaged preference is written anew, for the next visit to fold. (A page opened at
        // once may not see that write yet: the browser hands it on a moment later.)
        const kept = await page.evaluate(() => localStorage.getItem('werksverbundplan.prefs'));
        assert.deepEqual(JSON.parse(kept), { guidance: 'folded' });
      } else {
        // Nothing kept: every visit is a first one.
        const again = await openPage(browser, { context });
        assert.equal(await guidanceShown(again.page), true, 'second visit');
        troubles.push(...again.troubles);
      }
      assert.deepEqual(troubles, []);
      await context.close();
    });
  }
});

describe('on the narrowest screen', () => {
  test('at 320 px with every option no label, group title or race breaks inside a word', async () => {
    const { page, context, troubles } = await openPage(browser, {
      url: `${pageUrl}#o=-xl,-or,-d,-br,-es,-m,-h`,
      width: 320,
      height: 800,
    });
    // The first and the last letter of each word (a break after a slash, a hyphen or a soft
    // hyphen is fine) must stand on one line; the level-3 grid's headers stand for its fields'
    // labels, which only screen readers read.
    const broken = await page.evaluate(() => {
      const found = [];
      const range = document.createRange();
      const lineOf = (node, i) => {
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        return Math.round(range.getBoundingClientRect().bottom);
      };
      for (const element of document.querySelectorAll('label, legend, summary, .grid th')) {
        if (element.getBoundingClientRect().width <= 1) continue; // read out only
        const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode(); node; node = walker.nextNode()) {
          for (const { 0: word, index } of node.data.matchAll(/[^\s/\u00ad-]+/g)) {
            if (lineOf(node, index) !== lineOf(node, index + word.length - 1)) {
              found.push(`${word} in „${element.textContent.trim()}“`);
            }
          }
        }
      }
      return found;
    });
    assert.deepEqual(broken, []);
    assert.ok((await page.evaluate(() => document.documentElement.scrollWidth)) <= 320);
    assert.deepEqual(troubles, []);
    await context.close();
  });
});
