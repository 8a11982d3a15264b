// The hosted folder as a user installs it: served from a sub-folder of a local static server
// (Python's http.server on the loopback address) to chromium with a profile of its own. It is
// installable, starts and plans offline after one visit, announces a new version and takes it
// only when asked, and keeps the stored plans across versions, also with an old and a new
// version open side by side.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import {
  cpSync,
  mkdtempSync,
  readFileSync,
  readdirSync,
  rmSync,
  utimesSync,
  writeFileSync,
} from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, afterEach, beforeEach, describe, test } from 'node:test';

import { chromium } from 'playwright-core';

import { buildDir, golden, pagePath, resultsPart, resultsText, root } from './support.mjs';

const site = join(buildDir, 'site');
const FOLDER = 'werksverbundplan';
const UPDATE = 'Neue Version verfügbar – Neu laden';

// `served/FOLDER/` as http://127.0.0.1:PORT/FOLDER/, until `stop()`.
async function serve(served) {
  const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1'], {
    cwd: served,
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  const port = await new Promise((resolve, reject) => {
    let heard = '';
    server.stdout.on('data', (chunk) => {
      heard += chunk;
      const found = /port (\d+)/.exec(heard);
      if (found) resolve(Number(found[1]));
    });
    server.on('exit', (code) => reject(new Error(`http.server ended with ${code}: ${heard}`)));
  });
  const stop = () =>
    new Promise((resolve) => {
      if (server.exitCode !== null || server.signalCode !== null) return resolve();
      server.on('exit', resolve);
      server.kill();
    });
  return { url: `http://127.0.0.1:${port}/${FOLDER}/`, stop };
}

// Each release of the folder a minute after the one before: http.server answers a browser's
// "changed since?" by the file times to the second, and two releases made within one second
// would look alike.
let releases = 0;
function dateFiles(folder) {
  const when = Math.floor(Date.now() / 1000) - 3600 + 60 * releases++;
  for (const name of readdirSync(folder)) utimesSync(join(folder, name), when, when);
}

// The built folder as version `mark`: a changed page, and its worker made again by the build's
// own step, as a new release of the folder would be.
function publish(served, mark) {
  const target = join(served, FOLDER);
  rmSync(target, { recursive: true, force: true });
  cpSync(site, target, { recursive: true });
  if (mark) {
    const page = join(target, 'index.html');
    const html = readFileSync(page, 'utf8');
    const marked = `<head>\n<meta name="test-version" content="${mark}">`;
    writeFileSync(page, html.replace('<head>', marked));
    const built = spawnSync('node', [
      join(root, 'web', 'site', 'build_site.mjs'),
      join(root, 'web', 'site', 'service_worker.js'),
      target,
    ]);
    assert.equal(built.status, 0, built.stderr.toString());
  }
  dateFiles(target);
}

const versionOf = (page) =>
  page.evaluate(() => document.querySelector('meta[name="test-version"]')?.content ?? 'first');
const ready = (page) => page.waitForSelector('body[data-ready="true"]', { state: 'attached' });
const planNames = (page) => page.getByLabel('Offener Plan').locator('option').allTextContents();
const updateText = (page) => page.locator('#update').textContent();

// Every script error, console error and policy violation a page meets.
function watch(page, troubles) {
  page.on('pageerror', (error) => troubles.push('script error: ' + error.message));
  page.on('console', (message) => {
    if (message.type() === 'error' || message.type() === 'warning')
      troubles.push('console: ' + message.text());
  });
  return page.addInitScript(() => {
    document.addEventListener('securitypolicyviolation', (event) => {
      console.error('policy violation: ' + event.violatedDirective);
    });
  });
}

async function open(context, url, troubles) {
  const page = await context.newPage();
  await watch(page, troubles);
  await page.goto(url);
  await ready(page);
  return page;
}

// Until the worker of this visit is active, so that the next visit can start offline.
const workerActive = (page) =>
  page.evaluate(async () => (await navigator.serviceWorker.ready).active.state);

let served;
let profile;
let context;
let server;
beforeEach(async () => {
  served = mkdtempSync(join(tmpdir(), 'wvp-served-'));
  profile = mkdtempSync(join(tmpdir(), 'wvp-profile-'));
  context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.WVP_CHROMIUM || '/usr/bin/chromium',
    viewport: { width: 1280, height: 900 },
  });
});
afterEach(async () => {
  await context?.close();
  await server?.stop();
  rmSync(served, { recursive: true, force: true });
  rmSync(profile, { recursive: true, force: true });
});

describe('the hosted folder', () => {
  test('installs, and after one visit starts and plans offline', async () => {
    publish(served);
    server = await serve(served);
    const troubles = [];
    const page = await open(context, server.url, troubles);
    assert.equal(await workerActive(page), 'activated');
    const cdp = await context.newCDPSession(page);
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, []);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.match(manifest.url, new RegExp(`/${FOLDER}/manifest\\.webmanifest$`));

    await server.stop();
    await context.setOffline(true);
    await page.reload();
    await ready(page);
    await page.getByRole('button', { name: 'Beispielplan' }).click();
    assert.equal(await resultsText(page), resultsPart(golden('example_plan').stdout));
    assert.equal(await updateText(page), '');
    assert.deepEqual(troubles, []);
  });

  test('the one-file page on a server, as from disk, has no worker and no manifest', async () => {
    publish(served);
    cpSync(pagePath, join(served, FOLDER, 'alone.html'));
    server = await serve(served);
    const troubles = [];
    const page = await open(context, server.url + 'alone.html', troubles);
    const workers = await page.evaluate(async () => {
      await new Promise((resolve) => setTimeout(resolve, 200));
      return (await navigator.serviceWorker.getRegistrations()).length;
    });
    assert.equal(workers, 0);
    assert.equal(await page.locator('link[rel="manifest"]').count(), 0);
    assert.deepEqual(troubles, []);
  });

  test('a new version is announced, taken only when asked, and the plans carry over', async () => {
    publish(served);
    server = await serve(served);
    const troubles = [];
    const first = await open(context, server.url, troubles);
    await workerActive(first);
    // A plan of the old version, and an entry no version of this page can read (a later page's).
    await first.getByRole('textbox', { name: 'Name', exact: true }).fill('Vor dem Update');
    await first.getByRole('button', { name: 'Umbenennen' }).click();
    await first.getByLabel('Sonnenkraftwerke M').fill('7');
    const unreadable = JSON.stringify({ name: 'Später', args: ['-q'], answers: [] });
    await first.evaluate(
      (text) => localStorage.setItem('werksverbundplan.plans.later', text),
      unreadable,
    );

    // A server that holds the new worker but still the old page is not taken from.
    publish(served, 'second');
    cpSync(join(site, 'index.html'), join(served, FOLDER, 'index.html'));
    dateFiles(join(served, FOLDER));
    const halfCopied = await first.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      const found = new Promise((resolve) =>
        registration.addEventListener('updatefound', () => resolve(registration.installing)),
      );
      await registration.update();
      // Bounded: a check that finds nothing new would otherwise wait for ever.
      const worker = await Promise.race([found, new Promise((r) => setTimeout(r, 10000))]);
      if (!worker) return 'no new version found';
      await new Promise((resolve) => {
        const settled = () => ['installed', 'redundant'].includes(worker.state) && resolve();
        worker.addEventListener('statechange', settled);
        settled();
      });
      return worker.state;
    });
    assert.equal(halfCopied, 'redundant');

    publish(served, 'second');
    await first.reload();
    await ready(first);
    await first.waitForFunction(
      (text) => document.getElementById('update').textContent === text,
      UPDATE,
    );
    assert.equal(await versionOf(first), 'first');
    const second = await open(context, server.url, troubles);
    assert.equal(await versionOf(second), 'first');
    assert.equal(await updateText(second), UPDATE);

    // The second tab takes the new version; the first keeps the old one and still offers it.
    await Promise.all([
      second.waitForEvent('load'),
      second.getByRole('button', { name: 'Neu laden' }).click(),
    ]);
    await ready(second);
    assert.equal(await versionOf(second), 'second');
    assert.equal(await updateText(second), '');
    assert.equal(await versionOf(first), 'first');
    assert.equal(await updateText(first), UPDATE);

    // Old and new edit side by side: each keeps what it wrote, neither drops the other's.
    assert.deepEqual(await planNames(second), ['Vor dem Update']);
    await second.getByRole('button', { name: 'Neuer Plan' }).click();
    await second.getByRole('textbox', { name: 'Name', exact: true }).fill('Nach dem Update');
    await second.getByRole('button', { name: 'Umbenennen' }).click();
    await first.getByLabel('Sonnenkraftwerke M').fill('8');
    await first.waitForFunction(() => document.getElementById('plan-list').options.length === 2);
    assert.deepEqual((await planNames(first)).sort(), ['Nach dem Update', 'Vor dem Update']);

    await Promise.all([
      first.waitForEvent('load'),
      first.getByRole('button', { name: 'Neu laden' }).click(),
    ]);
    await ready(first);
    assert.equal(await versionOf(first), 'second');
    assert.deepEqual((await planNames(first)).sort(), ['Nach dem Update', 'Vor dem Update']);
    await first.getByLabel('Offener Plan').selectOption({ label: 'Vor dem Update' });
    assert.equal(await first.getByLabel('Sonnenkraftwerke M').inputValue(), '8');
    const later = await first.evaluate(() => localStorage.getItem('werksverbundplan.plans.later'));
    assert.equal(later, unreadable);
    assert.deepEqual(troubles, []);
  });
});
