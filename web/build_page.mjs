// Puts the page together as one self-contained HTML file: the style and the scripts (the core
// with its WebAssembly inlined, then the page's own) go inline, and the Content-Security-Policy
// allows exactly these two pieces of inline code and nothing else. With --hosted HEAD, the page
// of the hosted folder: HEAD's lines (manifest, icons, theme colours) go into its head, and the
// policy also lets it load its manifest, its icons and its service worker from its own origin.
// Usage: node build_page.mjs TEMPLATE STYLE CORE_JS APP_JS OUTPUT [--hosted HEAD]
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';

const [template, style, coreScript, appScript, output, hostedFlag, hostedHead] =
  process.argv.slice(2);
if (!output || (hostedFlag !== undefined && (hostedFlag !== '--hosted' || !hostedHead))) {
  console.error('usage: node build_page.mjs TEMPLATE STYLE CORE_JS APP_JS OUTPUT [--hosted HEAD]');
  process.exit(2);
}
const hosted = hostedFlag === '--hosted';

const css = readFileSync(style, 'utf8');
const js = readFileSync(coreScript, 'utf8') + '\n' + readFileSync(appScript, 'utf8');
// Inline code ends at the first closing tag; these sequences would end or confuse it.
for (const [text, name] of [
  [css, 'style'],
  [js, 'script'],
]) {
  if (/<\/(script|style)|<!--/i.test(text)) {
    console.error(`build_page: the ${name} holds a sequence that cannot stand inline`);
    process.exit(1);
  }
}

const hash = (text) => `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
const policy = [
  "default-src 'none'",
  `script-src ${hash(js)} 'wasm-unsafe-eval'`,
  `style-src ${hash(css)}`,
  "base-uri 'none'",
  "form-action 'none'",
  ...(hosted ? ["manifest-src 'self'", "img-src 'self'", "worker-src 'self'"] : []),
].join('; ');

let html = readFileSync(template, 'utf8');
const pieces = [
  [
    '<!-- content-security-policy -->',
    `<meta http-equiv="Content-Security-Policy" content="${policy}">`,
  ],
  ['<!-- hosted-head -->\n', hosted ? readFileSync(hostedHead, 'utf8') : ''],
  ['<link rel="stylesheet" href="style.css">', `<style>${css}</style>`],
  ['<script src="planner.js"></script>\n<script src="app.js"></script>', `<script>${js}</script>`],
];
for (const [marker, replacement] of pieces) {
  const at = html.indexOf(marker);
  if (at < 0 || html.indexOf(marker, at + 1) >= 0) {
    console.error(`build_page: ${template} must hold "${marker}" exactly once`);
    process.exit(1);
  }
  html = html.slice(0, at) + replacement + html.slice(at + marker.length);
}
writeFileSync(output, html);
