// How fast the page is in headless chromium: the time from the start of loading to the first
// results, from a keystroke in a field to the next painted frame, the time per recalculation
// after one changed answer and after one changed option, and the longest task that the largest
// answers files of a few shapes and the longest link keep the page busy for, and from the input
// that asks for it to the painted frame: a comparison with its build list, and what one count
// costs. It fails (exit status 1) only when a
// median is far beyond its aim: the gates are loose so that a slow machine passes, a page that
// has grown slow does not.
// Usage: node bench.mjs [LOADS]
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';

import { LONGEST_NAME, MOST_QUESTIONS } from '../../web/app/plan_code.js';
import { golden, launch, openPage, pagePath, pageUrl, root } from './support.mjs';

const loads = Number(process.argv[2] || 10);
// Aim and gate, in milliseconds.
const FIRST_RESULTS = { aim: 100, gate: 250 };
const INPUT_TO_PAINT = { aim: 16, gate: 50 };
const LONGEST_TASK = { aim: 200, gate: 250 };
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const ms = (value) => value.toFixed(value < 10 ? 2 : 1) + ' ms';
// The browser reports only tasks of more than 50 ms; none is taken as 0.
const task = (value) => (value === 0 ? 'no task over 50 ms' : ms(value));

// The largest files the page takes, in shapes that once kept it busy for a second.
const MiB = 1048576;
const plan = readFileSync(join(root, 'examples', 'plan.txt'));
const bigFiles = [
  ['one line', Buffer.concat([Buffer.alloc(MiB - 1, '7'), Buffer.from('\n')])],
  ['only CRs', Buffer.alloc(MiB, '\r')],
  ['only LFs', Buffer.alloc(MiB, '\n')],
  ['a plan, then "x" lines', Buffer.concat([plan, Buffer.alloc((MiB - plan.length) & ~1, 'x\n')])],
];

// The longest task in a fresh page from `act(page)` to `done` (a function run in the page):
// the tasks of the browser's Long Tasks API until the frame after it painted.
async function longestTask(browser, act, done) {
  const { page, context } = await openPage(browser);
  const start = await page.evaluate(() => {
    window.benchTasks = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) window.benchTasks.push(entry);
    }).observe({ type: 'longtask', buffered: true });
    return performance.now();
  });
  await act(page);
  await page.waitForFunction(done);
  const longest = await page.evaluate(
    (since) =>
      new Promise((resolve) =>
        requestAnimationFrame(() =>
          setTimeout(() => {
            const tasks = window.benchTasks.filter((entry) => entry.startTime >= since);
            resolve(Math.max(0, ...tasks.map((entry) => entry.duration)));
          }, 100),
        ),
      ),
    start,
  );
  await context.close();
  return longest;
}

// From choosing `path` in the form's loader to its outcome: loaded into the form, or run in the
// dialogue to its end. A file by its path: a buffer would be handed to the page by a script of
// the driver's own, itself a long task.
const fileTask = (browser, path) =>
  longestTask(
    browser,
    (page) => page.setInputFiles('#load-answers', path),
    () =>
      /geladen/.test(document.getElementById('plan-status').textContent) ||
      /Programm beendet/.test(document.getElementById('dialog-state').textContent),
  );

// From giving an open page the link `code` (its address changed) to the plan it opens.
const linkTask = (browser, code) =>
  longestTask(
    browser,
    (page) => page.evaluate((hash) => (location.hash = hash), code),
    () => document.getElementById('plan-list').options.length === 2,
  );

// A link at the bound: every option, as many answers as the most questions, each longer than any
// answer and escaped, and the longest name.
const largestLink =
  'o=-xl,-or,-d,-br,-es,-m,-h&a=' +
  Array(MOST_QUESTIONS).fill(encodeURIComponent('%'.repeat(65))).join(',') +
  '&n=' +
  encodeURIComponent('ü'.repeat(LONGEST_NAME));

// The times from each `type` event on the element `id` to the frame painted after it while
// `act(k)` runs for k = 0 … 29.
async function paintsAfter(page, id, type, act) {
  await page.evaluate(
    ({ id, type }) => {
      window.paintTimes = [];
      document.getElementById(id).addEventListener(type, (event) => {
        if (event.key === 'Alt') return; // the modifier's own keydown before Alt+K
        requestAnimationFrame(() => {
          const channel = new MessageChannel();
          channel.port1.onmessage = () =>
            window.paintTimes.push(performance.now() - event.timeStamp);
          channel.port2.postMessage(null);
        });
      });
    },
    { id, type },
  );
  for (let k = 0; k < 30; k += 1) {
    await act(k);
    await page.waitForFunction((n) => window.paintTimes.length === n, k + 1);
  }
  return page.evaluate(() => window.paintTimes);
}

// Two plans side by side (the example and a copy with one more factory): choosing plan B
// draws the comparison and the build list of two plans run before; Alt+K in a count field runs
// the plan with one more and draws what it costs.
async function comparisonPaints(browser) {
  const example = readFileSync(join(root, 'examples', 'plan.txt'), 'latin1').trim().split('\n');
  const more = example.map((line, i) => (i === 16 ? '3' : line));
  const code = (lines, name) => `o=-d&a=${lines.join(',')}&n=${name}`;
  const { page, context } = await openPage(browser, {
    url: `${pageUrl}#vergleich&${code(example, 'A')}&&${code(more, 'B')}`,
  });
  const ids = await page.$$eval('#compare-b option', (all) => all.map((option) => option.value));
  const choose = await paintsAfter(page, 'compare-b', 'change', (k) =>
    page.selectOption('#compare-b', ids[k % 2]),
  );
  await page.click('#tab-form');
  // Each time another count, so that the plan with one more is run anew.
  const cost = await paintsAfter(page, 'field-16', 'keydown', async (k) => {
    await page.click('#tab-form');
    await page.fill('#field-16', String(10 + k));
    await page.press('#field-16', 'Alt+k');
  });
  await context.close();
  return { choose, cost };
}

const typical = golden('typical_run_with_all_files');
const answers = typical.stdin
  .toString('latin1')
  .split('\n')
  .filter((line) => line !== '');
const link = pageUrl + '#o=-d,-br&a=' + answers.join(',');

const browser = await launch();
const dir = mkdtempSync(join(tmpdir(), 'wvp-bench-'));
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

  const { choose, cost } = await comparisonPaints(browser);

  const bigTasks = [];
  for (const [shape, bytes] of bigFiles) {
    const path = join(dir, 'gross.txt');
    writeFileSync(path, bytes);
    const tasks = [];
    for (let trial = 0; trial < 3; trial += 1) tasks.push(await fileTask(browser, path));
    bigTasks.push([`the longest task loading 1 MiB, ${shape}`, tasks]);
  }

  const linkTasks = [];
  for (let trial = 0; trial < 3; trial += 1) linkTasks.push(await linkTask(browser, largestLink));
  bigTasks.push([`the longest task opening a link of ${largestLink.length} characters`, linkTasks]);

  const html = readFileSync(pagePath);
  console.log(
    `page: ${html.length} bytes, ${gzipSync(html, { level: 9 }).length} bytes gzip-compressed`,
  );
  const gates = [
    ['first results after loading', firstResults, FIRST_RESULTS, `median of ${loads} loads`, ms],
    [
      'from a keystroke to the next painted frame',
      inputToPaint,
      INPUT_TO_PAINT,
      'median of 30',
      ms,
    ],
    [
      'from choosing plan B to the comparison and its build list painted',
      choose,
      INPUT_TO_PAINT,
      'median of 30',
      ms,
    ],
    [
      'from Alt+K in a count field to what it costs painted',
      cost,
      INPUT_TO_PAINT,
      'median of 30',
      ms,
    ],
    ...bigTasks.map(([what, values]) => [what, values, LONGEST_TASK, 'median of 3 loads', task]),
  ];
  for (const [what, values, { aim, gate }, how, show] of gates) {
    const value = median(values);
    console.log(
      `${what}: ${show(value)} (${how}, fastest ${show(Math.min(...values))}; aim ${aim} ms, fails above ${gate} ms)`,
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
  rmSync(dir, { recursive: true, force: true });
}
