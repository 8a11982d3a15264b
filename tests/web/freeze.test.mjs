// No accepted file keeps the page busy: which options a file fits is found with the sets that
// cannot fit ruled out before the core runs, and must come out as checking every set by a whole
// run does; the largest files still give their outcome, and the dialogue shows what the console
// program writes for them.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import {
  closeSync,
  mkdtempSync,
  openSync,
  readFileSync,
  readdirSync,
  rmSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';

import { answersInput } from '../../web/app/fields.js';
import { answerLines, findFits, fitOf } from '../../web/app/fit.js';
import { QUESTION_OPTIONS, inPageOrder } from '../../web/app/options.js';
import { learn, manualTest } from '../../web/app/runner.js';
import { buildDir, connectNodeCore, launch, openPage, root } from './support.mjs';

connectNodeCore();

const MiB = 1048576;
const latin1 = (text) => Buffer.from(text, 'latin1');
const example = (name) => readFileSync(join(root, 'examples', name));
const withD = example('plan.txt');
const planLines = withD.toString('latin1').split('\n');
const changed = (i, text) =>
  latin1([...planLines.slice(0, i), text, ...planLines.slice(i + 1)].join('\n'));

// The answers the form writes for its defaults with `args`, the first answer `first` if given.
function formFile(args, first) {
  let { fields } = learn(args, manualTest(args), new Map());
  if (first) ({ fields } = learn(args, manualTest(args), new Map([[fields[0].memory, first]])));
  return Buffer.from(answersInput(fields));
}

// What checking every set by a whole run gives: the sets that fit with their answers (with -or
// and -d in either order), and the problem of the ticked set.
function everySet(lines, ticked) {
  const output = ticked.filter((flag) => !QUESTION_OPTIONS.includes(flag));
  const tickedSet = inPageOrder(ticked.filter((flag) => QUESTION_OPTIONS.includes(flag)));
  const fits = [];
  let tickedProblem = '';
  for (let mask = 0; mask < 1 << QUESTION_OPTIONS.length; mask += 1) {
    const set = inPageOrder(QUESTION_OPTIONS.filter((flag, bit) => mask & (1 << bit)));
    const args = inPageOrder([...set, ...output]);
    const fit = fitOf(args, lines);
    if (set.join(' ') === tickedSet.join(' ')) tickedProblem = fit.problem || '';
    let answers = fit.answers;
    if (!answers && set.includes('-or') && set.includes('-d')) {
      const swapped = args.filter((flag) => flag !== '-d');
      swapped.splice(swapped.indexOf('-or'), 0, '-d');
      answers = fitOf(swapped, lines).answers;
    }
    if (answers) fits.push([set.join(' '), [...answers]]);
  }
  return { fits, tickedProblem };
}

describe('which options a file fits', () => {
  const goldenDir = join(root, 'tests', 'golden');
  const golden = readdirSync(goldenDir, { withFileTypes: true })
    .filter((entry) => entry.isDirectory())
    .map((entry) => [entry.name, readFileSync(join(goldenDir, entry.name, 'stdin'))]);
  const files = [
    ...golden,
    ['the example', withD],
    ['the example without -d', example('plan-ohne-d.txt')],
    ['with CR LF', latin1(withD.toString('latin1').replace(/\n/g, '\r\n'))],
    ['the Enter of the closing wait', Buffer.concat([withD, latin1('\n')])],
    ['a line too many', Buffer.concat([withD, latin1('\n\n')])],
    ['a leading zero', changed(1, '010')],
    ['a decimal comma', changed(2, '2,5')],
    ['a letter in upper case, blanks after it', changed(0, 'N  ')],
    ['a blank before the letter', changed(0, ' n')],
    ['an empty line among the answers', changed(5, '')],
    ['a letter no answer has', changed(7, 'ä')],
    ['a number with blanks beyond the console buffer', changed(1, '0' + ' '.repeat(5000))],
    ['a letter with blanks beyond the console buffer', changed(0, 'n' + ' '.repeat(5000))],
    ['more lines than a plan has questions', Buffer.concat([withD, Buffer.alloc(200, '0\n')])],
    ['more than a thousand lines', Buffer.alloc(2004, '0\n')],
    ['nothing', latin1('')],
    ['one empty line', latin1('\r\n')],
    ['manual values kept', formFile(['-d', '-m'])],
    ['both orders of -or and -d', formFile(['-or', '-d'], 'j')],
    ['one line of 1 MiB', Buffer.concat([Buffer.alloc(MiB - 1, '7'), latin1('\n')])],
    ['1 MiB of CRs', Buffer.alloc(MiB, '\r')],
    ['1 MiB of LFs', Buffer.alloc(MiB, '\n')],
  ];
  const tickedSets = [[], ['-d', '-br'], ['-or', '-d'], ['-xl', '-m']];

  test('every file fits the sets a whole run of each finds, with the same problem', () => {
    for (const [name, bytes] of files) {
      const lines = answerLines(bytes);
      for (const ticked of tickedSets) {
        const { fits, tickedProblem } = findFits(lines, ticked);
        assert.deepEqual(
          { fits: fits.map((fit) => [fit.set.join(' '), [...fit.answers]]), tickedProblem },
          everySet(lines, ticked),
          `${name}, ticked ${ticked.join(' ')}`,
        );
      }
    }
  });

  test('a file is read as lines the way the console program reads them', () => {
    // As the text splits: a CR before each LF dropped; after the last answer the Enter of the
    // closing wait and an end without LF are no lines.
    const asText = (text) => {
      const lines = text.split('\n').map((line) => line.replace(/\r$/, ''));
      if (lines[lines.length - 1] === '') lines.pop();
      if (lines.length > 0 && lines[lines.length - 1] === '') lines.pop();
      return lines;
    };
    const endings = ['', '\n', '\r', '\r\n', 'a', 'a\r', 'a\r\r', '\n\n', 'a\n\n', 'a\n\n\n'];
    const cases = [
      ...endings,
      ...['a\r\n\r\n', '\ra\rb\r\n', 'a\n\r\nb', '\n\n\r\n\r\n'],
      ...endings.map((end) => 'a\n'.repeat(999) + end),
      ...endings.map((end) => '\n'.repeat(1003) + end),
    ];
    for (const text of cases) {
      const lines = answerLines(latin1(text));
      const expected = asText(text);
      const shown = JSON.stringify(text.slice(-12));
      assert.equal(lines.count, expected.length, shown);
      if (lines.texts === null) continue;
      assert.deepEqual(lines.texts, expected, shown);
      const input = expected.map((line) => line + '\n').join('');
      assert.equal(Buffer.from(lines.input).toString('latin1'), input, shown);
    }
  });
});

describe('the largest files', () => {
  let browser;
  let dir;
  before(async () => {
    browser = await launch();
    dir = mkdtempSync(join(tmpdir(), 'wvp-freeze-'));
  });
  after(async () => {
    await browser?.close();
    if (dir) rmSync(dir, { recursive: true, force: true });
  });

  // The console program's output with the file as its input, in a folder of its own. It may stop
  // reading before the end, which a pipe would take as an error.
  function consoleOutput(args, path) {
    const input = openSync(path, 'r');
    const cwd = mkdtempSync(join(dir, 'run-'));
    try {
      const program = join(buildDir, 'werksverbundplan.js');
      const done = spawnSync('node', [program, ...args], { cwd, stdio: [input, 'pipe', 'pipe'] });
      if (done.error) throw done.error;
      return done.stdout.toString('latin1');
    } finally {
      closeSync(input);
    }
  }

  const shapes = [
    {
      name: 'one line of 1 MiB',
      bytes: Buffer.concat([Buffer.alloc(MiB - 1, '7'), latin1('\n')]),
      why: /Zeile 1 \(„7{30}…“\) passt zu keiner Frage/,
      cut: true,
    },
    {
      name: '1 MiB of CRs',
      bytes: Buffer.alloc(MiB, '\r'),
      why: /Zeile 1 \(„\r{30}…“\) passt zu keiner Frage/,
      cut: true,
    },
    { name: 'bytes that are no UTF-8', bytes: Buffer.alloc(MiB, 0xff), why: /Zeile 1/, cut: true },
    { name: '1 MiB of LFs', bytes: Buffer.alloc(MiB, '\n'), why: /hat 1048575 Zeilen/ },
    {
      name: 'a plan, then lines of x',
      bytes: Buffer.concat([withD, Buffer.alloc((MiB - withD.length) & ~1, 'x\n')]),
      why: /hat 524287 Zeilen/,
    },
  ];
  test('each runs in the dialogue as the console program reads it, a long line shown cut', async () => {
    const { page, context, troubles } = await openPage(browser);
    for (const { name, bytes, why, cut } of shapes) {
      const path = join(dir, 'gross.txt');
      writeFileSync(path, bytes);
      await page.click('#tab-form');
      await page.evaluate(() => (document.getElementById('dialog-state').textContent = ''));
      await page.setInputFiles('#load-answers', path);
      await page.waitForFunction(() =>
        /Programm beendet/.test(document.getElementById('dialog-state').textContent),
      );
      assert.match(await page.textContent('#dialog-state'), why, name);
      const ticked = await page.$$eval('#option-list input', (all) =>
        all.filter((box) => box.checked).map((box) => box.id.slice(3)),
      );
      const output = await page.$$eval('#dialog-text .out', (all) =>
        all.map((span) => span.textContent).join(''),
      );
      const stdout = consoleOutput(ticked, path);
      const shown = await page.textContent('#dialog-text');
      // Beyond the scrollback only the end is shown.
      if (/ältere Zeilen/.test(shown)) assert.ok(stdout.endsWith(output), name);
      else assert.equal(output, stdout, name);
      // Of a line's typed text 1000 characters are shown, then how many more there are.
      const longest = Math.max(...shown.split('\n').map((line) => line.length));
      assert.ok(longest < 1200, `${name}: a line of ${longest} characters shown`);
      const cutNote = / … \d+ weitere Zeichen dieser Zeile sind nicht zu sehen\./;
      if (cut) assert.match(shown, cutNote, name);
      else assert.doesNotMatch(shown, cutNote, name);
    }
    assert.deepEqual(troubles, []);
    await context.close();
  });
});
