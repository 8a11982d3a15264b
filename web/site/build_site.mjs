// Writes the hosted folder's service worker: every other file of the folder with its SHA-256
// digest, and a version made of them all, go into the worker's source, so that a change of any
// file is a new version and the worker can check what it caches.
// Usage: node build_site.mjs SERVICE_WORKER SITE_DIR
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const [template, site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node build_site.mjs SERVICE_WORKER SITE_DIR');
  process.exit(2);
}

const WORKER = 'sw.js';
const digest = (bytes) => createHash('sha256').update(bytes).digest('base64');
const files = {};
for (const entry of readdirSync(site, { withFileTypes: true }).sort((a, b) =>
  a.name < b.name ? -1 : 1,
)) {
  if (entry.isFile() && entry.name !== WORKER) {
    files[entry.name] = digest(readFileSync(join(site, entry.name)));
  }
}
if (!files['index.html']) {
  console.error(`build_site: ${site} holds no index.html`);
  process.exit(1);
}
const version = createHash('sha256').update(JSON.stringify(files)).digest('hex').slice(0, 16);

let worker = readFileSync(template, 'utf8');
for (const [marker, value] of [
  ["'@VERSION@'", JSON.stringify(version)],
  ["'@FILES@'", JSON.stringify(files)],
]) {
  if (worker.split(marker).length !== 2) {
    console.error(`build_site: ${template} must hold ${marker} exactly once`);
    process.exit(1);
  }
  worker = worker.replace(marker, () => value);
}
writeFileSync(join(site, WORKER), worker);
console.log(`${site}: version ${version}, ${Object.keys(files).length} files and ${WORKER}`);
