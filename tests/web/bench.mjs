// How fast the page is in headless chromium: the time from the start of loading to the first
// results, from a keystroke in a field to the next painted frame, and the time per recalculation
// after one changed answer and after one changed option. It fails (exit status 1) only when a
// median is far beyond its aim: the gates are loose so that a slow machine passes, a page that
// has grown slow does not.
// Usage: node bench.mjs [LOADS]
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';

import { golden, launch, openPage, pagePath, pageUrl } from './support.mjs';

const loads = Number(process.argv[2] || 10);
// Aim and gate, in milliseconds.
const FIRST_RESULTS = { aim: 100, gate: 250 };
const INPUT_TO_PAINT = { aim: 16, gate: 50 };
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
  // Keystrokes typed as a person types them: from each input event to the frame painted after it.
  await page.evaluate(() => {
    window.paintTimes = [];
    document.getElementById('field-17').addEventListener('input', (event) => {
      requestAnimationFrame(() => {
        const channel = new MessageChannel();
        channel.port1.onmessage = () => window.paintTimes.push(performance.now() - event.timeStamp);
        channel.port2.postMessage(null);
      });
    });
  });
  await page.focus('#field-17');
  for (let k = 0; k < 15; k += 1) {
    await page.keyboard.press(String(k % 10));
    await page.keyboard.press('Backspace');
  }
  await page.waitForFunction(() => window.paintTimes.length === 30);
  const inputToPaint = await page.evaluate(() => window.paintTimes);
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
  // The largest answers file the page takes, a megabyte of "0" lines: from choosing it in the
  // form to the dialogue that runs it, finished.
  const bigFile = [];
  await page.evaluate(() =>
    document
      .getElementById('load-answers')
      .addEventListener('change', () => (window.benchStart = performance.now()), { capture: true }),
  );
  for (let trial = 0; trial < 3; trial += 1) {
    await page.click('#tab-form');
    await page.setInputFiles('#load-answers', {
      name: 'gross.txt',
      mimeType: 'text/plain',
      buffer: Buffer.alloc(1048576, '0\n'),
    });
    await page.waitForFunction(() =>
      /beendet/.test(document.getElementById('dialog-state').textContent),
    );
    bigFile.push(await page.evaluate(() => performance.now() - window.benchStart));
    await page.evaluate(() => (document.getElementById('dialog-state').textContent = ''));
  }
  await context.close();

  const html = readFileSync(pagePath);
  console.log(
    `page: ${html.length} bytes, ${gzipSync(html, { level: 9 }).length} bytes gzip-compressed`,
  );
  const gates = [
    ['first results after loading', firstResults, FIRST_RESULTS, `median of ${loads} loads`],
    ['from a keystroke to the next painted frame', inputToPaint, INPUT_TO_PAINT, 'median of 30'],
  ];
  for (const [what, values, { aim, gate }, how] of gates) {
    const value = median(values);
    console.log(
      `${what}: ${ms(value)} (${how}, fastest ${ms(Math.min(...values))}; aim ${aim} ms, fails above ${gate} ms)`,
    );
    if (value > gate) {
      console.log(`FAIL: ${what} takes more than ${gate} ms`);
      process.exitCode = 1;
    }
  }
  console.log(`recalculation after a changed answer: ${ms(median(perAnswer))} (median of 5 x 200)`);
  console.log(`recalculation after a switched option (-xl): ${ms(perOption)} (mean of 40)`);
  console.log(
    `a 1 MiB answers file, loaded and run in the dialogue: ${ms(median(bigFile))} (median of 3)`,
  );
} finally {
  await browser.close();
}
