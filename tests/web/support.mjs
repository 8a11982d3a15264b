// Shared pieces of the browser tests and the benchmark: the built page, the golden scenarios,
// the node build of the console program as the oracle, and a page that records every script
// error, policy violation and request it sees.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { createRequire } from 'node:module';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { chromium } from 'playwright-core';

import { connect } from '../../web/app/core.js';

const here = dirname(fileURLToPath(import.meta.url));
export const root = resolve(here, '..', '..');
export const buildDir = process.env.WVP_WEB_BUILD || join(root, 'build', 'web');
export const pagePath = join(buildDir, 'werksverbundplan.html');
export const pageUrl = pathToFileURL(pagePath).href;
const nodeProgram = join(buildDir, 'werksverbundplan.js');
const goldenDir = join(root, 'tests', 'golden');

// The page's core built for node, for the tests that run the page's modules without a browser.
export function connectNodeCore() {
  const require = createRequire(import.meta.url);
  connect(require(join(buildDir, 'web', 'planner-node.js'))());
}

export function golden(name) {
  const dir = join(goldenDir, name);
  const read = (file) => (existsSync(join(dir, file)) ? readFileSync(join(dir, file)) : null);
  const args = (read('args') || Buffer.alloc(0))
    .toString('latin1')
    .split('\n')
    .filter((a) => a !== '');
  const filesDir = join(dir, 'files');
  const files = existsSync(filesDir)
    ? Object.fromEntries(readdirSync(filesDir).map((f) => [f, readFileSync(join(filesDir, f))]))
    : {};
  return {
    args,
    stdin: read('stdin'),
    stdout: read('stdout').toString('latin1'),
    stderr: (read('stderr') || Buffer.alloc(0)).toString('latin1'),
    files,
  };
}

// The console program (node build) on `args` and `input`, in an empty folder of its own,
// whatever its exit status.
export function consoleRun(args, input) {
  const dir = mkdtempSync(join(tmpdir(), 'wvp-web-'));
  try {
    const done = spawnSync('node', [nodeProgram, ...args], {
      cwd: dir,
      input,
      maxBuffer: 1 << 28,
    });
    if (done.error) throw done.error;
    const stdout = done.stdout.toString('latin1');
    const files = Object.fromEntries(readdirSync(dir).map((f) => [f, readFileSync(join(dir, f))]));
    return { stdout, status: done.status, files };
  } finally {
    rmSync(dir, { recursive: true, force: true });
  }
}

// The console output after the crystal-race question: the results as the page shows them.
export function resultsPart(stdout) {
  const marker = 'u=unbekannt) ';
  return stdout.slice(stdout.lastIndexOf(marker) + marker.length).replace(/^\n+/, '');
}

export async function launch() {
  // The system's chromium; playwright adds --no-sandbox itself when run as root.
  return chromium.launch({ executablePath: process.env.WVP_CHROMIUM || '/usr/bin/chromium' });
}

// A page of its own context (own storage) with everything it should never do recorded.
export async function openPage(
  browser,
  { url = pageUrl, width = 1280, height = 900, context } = {},
) {
  const owner =
    context || (await browser.newContext({ acceptDownloads: true, viewport: { width, height } }));
  const page = await owner.newPage();
  const troubles = [];
  page.on('pageerror', (error) => troubles.push('script error: ' + error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning')
      troubles.push('console: ' + message.text());
  });
  page.on('request', (request) => {
    if (request.url().split('#')[0] !== pageUrl) troubles.push('request: ' + request.url());
  });
  await page.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      console.error('policy violation: ' + event.violatedDirective);
    });
  });
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]', { state: 'attached' });
  return { page, context: owner, troubles };
}

// The console input as typed lines, the Enter of the closing wait included.
export const answerLines = (stdin) => {
  const lines = stdin.toString('latin1').split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  return lines;
};
// The answers of the form: the lines without the Enter of the closing wait.
export const formAnswers = (stdin) => {
  const lines = answerLines(stdin);
  while (lines[lines.length - 1] === '') lines.pop();
  return lines;
};

export const resultsText = (page) => page.textContent('#results-text');

export async function downloadBytes(page, click) {
  const [download] = await Promise.all([page.waitForEvent('download'), click()]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

export const savedAnswers = async (page) =>
  (await downloadBytes(page, () => page.click('#save-answers'))).bytes.toString('latin1');

// Loads `bytes` as an answers file named `name` into the form (or, failing that, the dialogue).
export async function loadFile(page, name, bytes, input = '#load-answers') {
  await page.setInputFiles(input, { name, mimeType: 'text/plain', buffer: Buffer.from(bytes) });
}

// What the dialogue says a frame before it runs a file.
export const FILE_RUNNING = 'Die Antwortdatei läuft';

// Waits for a file's run in the dialogue itself, not only for the dialogue.
export async function fileRunInDialog(page) {
  await page.waitForSelector('#view-dialog:not([hidden])');
  await page.waitForFunction((running) => {
    const state = document.getElementById('dialog-state').textContent;
    return state !== '' && !state.startsWith(running);
  }, FILE_RUNNING);
}
