// How fast the page is in headless chromium: the time from the start of loading to the first
// results, and the time per recalculation after one changed answer and after one changed option.
// A measurement to report, not a test: nothing here fails on a slow machine.
// Usage: node bench.mjs [LOADS]
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';

import { golden, launch, openPage, pagePath, pageUrl } from './support.mjs';

const loads = Number(process.argv[2] || 10);
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value) => value.toFixed(value < 10 ? 2 : 1) + ' ms';

const typical = golden('typical_run_with_all_files');
const answers = typical.stdin
  .toString('latin1')
  .split('\n')
  .filter((line) => line !== '');
const link = pageUrl + '#o=-d,-br&a=' + answers.join(',');

const browser = await launch();
try {
  const firstResults = [];
  for (let i = 0; i < loads; i += 1) {
    const { page, context } = await openPage(browser, { url: link });
    firstResults.push(
      await page.evaluate(
        () => performance.getEntriesByName('werksverbundplan-first-results')[0].startTime,
      ),
    );
    await context.close();
  }

  const { page, context } = await openPage(browser, { url: link });
  // One answer changed, typed into a field: the input event runs the whole plan and shows it.
  const perAnswer = await page.evaluate((rounds) => {
    const field = document.getElementById('field-17');
    const times = [];
    for (let trial = 0; trial < 5; trial += 1) {
      const start = performance.now();
      for (let k = 0; k < rounds; k += 1) {
        field.value = String(k % 7);
        field.dispatchEvent(new Event('input', { bubbles: true }));
      }
      times.push((performance.now() - start) / rounds);
    }
    return times;
  }, 200);
  // One option switched: the questions are learned again by running the core.
  const perOption = await page.evaluate((rounds) => {
    const box = document.getElementById('opt-xl');
    const start = performance.now();
    for (let k = 0; k < rounds; k += 1) box.click();
    return (performance.now() - start) / rounds;
  }, 40);
  await context.close();

  const html = readFileSync(pagePath);
  console.log(
    `page: ${html.length} bytes, ${gzipSync(html, { level: 9 }).length} bytes gzip-compressed`,
  );
  console.log(
    `first results after loading: ${ms(median(firstResults))} (median of ${loads} loads, fastest ${ms(Math.min(...firstResults))})`,
  );
  console.log(`recalculation after a changed answer: ${ms(median(perAnswer))} (median of 5 x 200)`);
  console.log(`recalculation after a switched option (-xl): ${ms(perOption)} (mean of 40)`);
} finally {
  await browser.close();
}
