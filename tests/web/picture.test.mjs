// The chain as the user sees it: the picture draws exactly the core's flows with their amounts,
// for plans with and without -xl, -or, -m and race u; choosing a box, a link or a table's row
// says where its numbers come from, and follows an edit; the mines set what the user entered
// against the need; the picture turns vertical on a phone.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { chainModel } from '../../web/app/chain.js';
import { flowAmount } from '../../web/app/reasons.js';
import { evaluate, planFromValues } from '../../web/app/runner.js';
import { connectNodeCore, formAnswers, golden, launch, openPage, pageUrl } from './support.mjs';

connectNodeCore();

let browser;
before(async () => {
  browser = await launch();
});
after(async () => {
  await browser?.close();
});

// A golden scenario as a link of the form, and what the core (the node build) reports for it.
function scenario(name) {
  const { args, stdin } = golden(name);
  const values = formAnswers(stdin);
  const { run } = evaluate(planFromValues(args, values));
  const url = `${pageUrl}#o=${args.join(',')}&a=${values.map(encodeURIComponent).join(',')}`;
  return { url, run };
}

// The links and boxes the picture shows, as the page drew them.
const drawn = (page, svg) =>
  page.evaluate((selector) => {
    const picture = document.querySelector(selector);
    return {
      links: [...picture.querySelectorAll('[data-flow]')].map((link) => ({
        id: link.dataset.flow,
        text: [...link.querySelectorAll('.words tspan')].map((span) => span.textContent).join(' '),
      })),
      boxes: [...picture.querySelectorAll('[data-group]')].map((box) => box.dataset.group),
    };
  }, svg);

const reason = (page) => page.locator('#chain-reason').innerText();

describe('the picture of the chain', () => {
  const plans = [
    'example_plan',
    'typical_run_large_variants',
    'extra_races_named_with_transcript',
    'manual_ore_demand_divided_by_the_exact_divisor',
    'all_switches_in_command_order',
    'no_crystal_race_odd_large_solar',
    'demand_beyond_32_bit_saturates',
  ];
  for (const name of plans) {
    test(`draws the core's flows and amounts: ${name}`, async () => {
      const { url, run } = scenario(name);
      const { page, context, troubles } = await openPage(browser, { url });
      const model = chainModel(run);
      const wide = await drawn(page, '.chain-wide');
      assert.deepEqual(
        wide.links.map((link) => link.id),
        model.links.map((link) => link.flow.id),
      );
      for (const [i, link] of model.links.entries()) {
        // Each amount as the core holds it, marked where the 32-bit arithmetic wrapped.
        const shown = (link.flow.wrapped ? '⚠ ' : '') + flowAmount(link.flow);
        assert.equal(wide.links[i].text, shown, link.flow.id);
      }
      const boxes = [...model.suppliers, ...model.consumers].map((box) => box.id);
      assert.deepEqual(wide.boxes, boxes);
      // The vertical picture holds the same links.
      const narrow = await drawn(page, '.chain-narrow');
      const ids = (picture) => picture.links.map((link) => link.id).sort();
      assert.deepEqual(ids(narrow), ids(wide));
      assert.deepEqual(troubles, []);
      await context.close();
    });
  }

  test('a plan with nothing in it says what to enter', async () => {
    const { url } = scenario('all_zero_answers_no_switches');
    const { page, context, troubles } = await openPage(browser, { url });
    assert.equal(await page.isVisible('#chain-empty'), true);
    assert.equal(await page.locator('#chain-pictures svg').count(), 0);
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('where a number comes from', () => {
  test('a box, a link and a table row each say it, with the plan’s own inputs', async () => {
    const { url } = scenario('example_plan');
    const { page, context, troubles } = await openPage(browser, { url });
    await page.locator('.chain-wide .supplier[data-group="solar"]').click();
    const solar = await reason(page);
    assert.match(solar, /^Sonnenkraftwerke\n/);
    assert.match(solar, /Erzminen Typ L: ≈ 1\.370,4 EZ = 40 Ausbeute-Einheiten der Erzminen × 34,26/);
    assert.match(solar, /Bedarf des Komplexes: 53\.786 EZ = .*\(gerundet/);

    // By keyboard: the link to the silicon consumers, Enter on its focus.
    await page.locator('.chain-wide [data-flow="mines.silicon>factories.silicon"]').focus();
    await page.keyboard.press('Enter');
    const silicon = await reason(page);
    assert.match(silicon, /1\.012,5 Silizium = \(2 Kampfdrohnenmanufakturen \+ /);
    assert.match(silicon, / \+ 22 Silizium-Einheiten der Kristallfabriken\) × 37,5/);

    // A row of the tables: the reason stands right after its table.
    await page.locator('#results-tables tr[data-group="mines.silicon"] th').click();
    const next = await page.evaluate(
      () => document.getElementById('chain-reason').previousElementSibling.tagName,
    );
    assert.equal(next, 'TABLE');
    assert.match(
      await reason(page),
      /^Siliziumminen Typ L\nbezieht Sonnenkraftwerke → Siliziumminen Typ L: ≈ 1\.116 EZ = 30 /,
    );

    // An edit: the reason stays and takes the new numbers.
    await page.getByLabel('Siliziumminen L Ausbeute').fill('200');
    await page.waitForFunction(() =>
      /= 1\.000 Ausbeute/.test(document.getElementById('chain-reason').innerText),
    );
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('the mines against what the user has', () => {
  test('the entered L yield against the need, and what the mines’ own energy adds', async () => {
    const { url } = scenario('example_plan');
    const { page, context, troubles } = await openPage(browser, { url });
    const have = (label) => page.locator(`td[data-key="${label} vorhanden"]`).textContent();
    assert.equal(
      await have('Siliziumminen Typ L'),
      'L-Ausbeute eingegeben 6; bis Ausreichend fehlen 125, bis Empfohlen fehlen 140',
    );
    assert.match(await have('Erzminen Typ L'), /\(M-Minen nicht mitgerechnet\)$/);
    await page.getByLabel('Siliziumminen L Ausbeute').fill('200');
    await page.waitForFunction(() =>
      /ohne sie läge Ausreichend um \d+ niedriger/.test(
        document.querySelector('td[data-key="Siliziumminen Typ L vorhanden"]').textContent,
      ),
    );
    assert.match(
      await have('Siliziumminen Typ L'),
      /^L-Ausbeute eingegeben 200; Ausreichend reicht, Empfohlen reicht/,
    );
    assert.deepEqual(troubles, []);
    await context.close();
  });
});

describe('on a phone', () => {
  test('the picture stands vertical and nothing scrolls sideways', async () => {
    const { url } = scenario('extra_races_named_with_transcript');
    const { page, context, troubles } = await openPage(browser, { url, width: 390, height: 800 });
    assert.equal(await page.isVisible('.chain-wide'), false);
    assert.equal(await page.isVisible('.chain-narrow'), true);
    const sideways = await page.evaluate(
      () => document.scrollingElement.scrollWidth - window.innerWidth,
    );
    assert.ok(sideways <= 0, `${sideways} px sideways`);
    await page.locator('.chain-narrow .supplier[data-group="solar"]').click();
    assert.match(await reason(page), /^Sonnenkraftwerke\n/);
    assert.deepEqual(troubles, []);
    await context.close();
  });
});
