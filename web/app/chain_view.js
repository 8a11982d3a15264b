// The chain of the plan as a picture: inline SVG drawn from the chain model, suppliers on the
// left and consumers on the right, each link as wide as its amount is large among the links of
// its good. On a narrow screen the same chain stands vertical: each supplier with its links
// below it. Boxes and links are focusable; choosing one (click, tap, Enter, Space) says where
// its number comes from. A list of the links in words stands beside it for screen readers.
import { $ } from './dom.js';
import { chainModel } from './chain.js';
import { flowAmount, groupReason, linkSentence } from './reasons.js';

const SVG = 'http://www.w3.org/2000/svg';
const GOODS = {
  Energiezellen: 'ez',
  Kristalle: 'crystal',
  Nahrung: 'food',
  Erz: 'ore',
  Silizium: 'silicon',
};
const LINE = 15;
const PAD = 5;
// Characters a line of a box holds: the width over about 0.6 em a character, bold names alike.
const WIDE = { width: 760, box: 270, chars: 33 };
const NARROW = { width: 360, indent: 28, chars: 44 };

let shownRun = null; // the run the picture and the reasons are of
const listId = (flowId) => 'chain-link-' + flowId.replace(/[^a-z0-9]+/gi, '-');
let chosen = null; // { group } or { flow }, and whether it was chosen on a table's row
let panel = null; // the reason; it moves to where the choice was made, so held here

function node(tag, attributes = {}, text) {
  const made = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes)) made.setAttribute(name, String(value));
  if (text !== undefined) made.textContent = text;
  return made;
}

// Words broken into lines of at most `chars` characters.
function wrap(text, chars) {
  const lines = [];
  for (const word of text.split(' ')) {
    const last = lines.length - 1;
    if (last >= 0 && lines[last].length + 1 + word.length <= chars) lines[last] += ' ' + word;
    else lines.push(word);
  }
  return lines;
}

// A box's lines: its name, its counts after the name where they fit (a supplier's only: the
// consumer side of the same group shows them already), what it says of its own flows.
function boxLines(box, chars) {
  const lines = wrap(box.name, chars).map((text) => ({ text, extra: '' }));
  const last = lines[lines.length - 1];
  const counts = box.side === 'supplier' || !box.alsoSupplier ? box.counts : '';
  if (counts && last.text.length + 2 + counts.length <= chars) last.extra = counts;
  else if (counts) lines.push({ text: '', extra: counts });
  const own = box.inBox.map((flow) => {
    const what = flow.target === 'surplus' ? 'Überschuss' : 'Bedarf';
    return `${flow.wrapped ? '⚠ ' : ''}${what} ${flowAmount(flow)}`;
  });
  for (const line of wrap(own.join(' · '), chars)) if (line) lines.push({ text: '', extra: line });
  if (box.withCrystal) lines.push({ text: '', extra: 'darunter die Kristallfabriken' });
  return lines;
}

// A box at (x, y) of `width`, its lines inside; returns its height.
function drawBox(parent, box, x, y, width, chars) {
  const lines = boxLines(box, chars);
  const height = lines.length * LINE + 2 * PAD;
  // Named by its own text, as a button of words is.
  const group = node('g', {
    class: `box ${box.side}`,
    tabindex: 0,
    role: 'button',
    'data-group': box.id,
  });
  group.append(node('rect', { x, y, width, height, rx: 6 }));
  lines.forEach((line, i) => {
    const text = node('text', { x: x + PAD, y: y + PAD + (i + 0.8) * LINE });
    if (line.text) text.append(node('tspan', { class: 'name' }, line.text));
    if (line.extra) text.append(node('tspan', {}, (line.text ? '  ' : '') + line.extra));
    group.append(text);
  });
  parent.append(group);
  return height;
}

// Stroke widths per good: the largest link of a good is 10 wide, the others in proportion.
function widths(links) {
  const largest = new Map();
  for (const { flow } of links) {
    const size = Math.abs(flow.amount ?? 0);
    largest.set(flow.good, Math.max(largest.get(flow.good) || 0, size));
  }
  return (flow) => {
    const top = largest.get(flow.good) || 0;
    if (!(top > 0) || !Number.isFinite(flow.amount)) return 1.5;
    return 1.5 + (8.5 * Math.abs(flow.amount)) / top;
  };
}

function drawLink(parent, link, path, label, width) {
  const [first, ...rest] = label.lines;
  // A value the 32-bit arithmetic wrapped says so where it stands.
  const lines = link.flow.wrapped ? ['⚠ ' + first, ...rest] : label.lines;
  const group = node('g', {
    class: ['link', GOODS[link.flow.good], link.loop && 'loop', link.flow.wrapped && 'wrapped']
      .filter(Boolean)
      .join(' '),
    tabindex: 0,
    role: 'button',
    // Named by the amount it shows, described by its sentence in the list of links.
    'aria-describedby': listId(link.flow.id),
    'data-flow': link.flow.id,
  });
  // A wide transparent path under the drawn one, so that a thin link is easy to hit.
  group.append(node('path', { d: path, class: 'hit' }));
  group.append(node('path', { d: path, 'stroke-width': width }));
  // The words over a halo of the page's colour, so that links passing under stay readable.
  for (const kind of ['halo', 'words']) {
    const text = node('text', { ...label.at, class: `${label.at.class} ${kind}` });
    if (kind === 'halo') text.setAttribute('aria-hidden', 'true');
    lines.forEach((line, i) => {
      text.append(node('tspan', { x: label.at.x, dy: i === 0 ? 0 : LINE }, line));
    });
    group.append(text);
  }
  parent.append(group);
}

// Suppliers left, consumers right; links between them.
function wideSvg(model) {
  const { width, box, chars } = WIDE;
  const svg = node('svg', { viewBox: `0 0 ${width} 10`, class: 'chain-wide' });
  const boxes = node('g');
  const place = new Map();
  const column = (list, x) => {
    // Room above the first box for the amount of a link that reaches it.
    let y = LINE + 4;
    for (const item of list) {
      const height = drawBox(boxes, item, x, y, box, chars);
      place.set(item.side + item.id, { x, y, height, used: 0, count: 0 });
      y += height + 8;
    }
    return y;
  };
  const height = Math.max(column(model.suppliers, 0), column(model.consumers, width - box));
  for (const link of model.links) {
    place.get('supplier' + link.from).count += 1;
    place.get('consumer' + link.to).count += 1;
  }
  // Each link leaves and reaches its box at a point of its own, spread over the box's side.
  const at = (key) => {
    const spot = place.get(key);
    spot.used += 1;
    return spot.y + (spot.height * spot.used) / (spot.count + 1);
  };
  const stroke = widths(model.links);
  const drawn = node('g');
  for (const link of model.links) {
    const [x1, y1] = [box, at('supplier' + link.from)];
    const [x2, y2] = [width - box, at('consumer' + link.to)];
    const middle = (x1 + x2) / 2;
    const path = `M${x1},${y1} C${middle},${y1} ${middle},${y2} ${x2},${y2}`;
    const where = { x: x2 - 6, y: y2 - 5, 'text-anchor': 'end', class: 'amount' };
    const label = { at: where, lines: [flowAmount(link.flow)] };
    drawLink(drawn, link, path, label, stroke(link.flow));
  }
  svg.append(drawn, boxes);
  svg.setAttribute('viewBox', `0 0 ${width} ${Math.max(height, 10)}`);
  return svg;
}

// Each supplier, then its links below it as branches to the consumers they reach.
function narrowSvg(model) {
  const { width, indent, chars } = NARROW;
  const svg = node('svg', { class: 'chain-narrow' });
  const stroke = widths(model.links);
  const names = new Map(model.consumers.map((box) => [box.id, box.name]));
  let y = 0;
  for (const supplier of model.suppliers) {
    y += drawBox(svg, supplier, 0, y, width, chars);
    const trunk = y;
    for (const link of model.links.filter((candidate) => candidate.from === supplier.id)) {
      const row = y + LINE + 4;
      const path = `M${indent / 2},${trunk} L${indent / 2},${row} L${indent + 6},${row}`;
      const words = wrap(`${names.get(link.to)}: ${flowAmount(link.flow)}`, chars);
      const label = { at: { x: indent + 10, y: row + 4, class: 'amount' }, lines: words };
      drawLink(svg, link, path, label, stroke(link.flow));
      y = row + 8 + (words.length - 1) * LINE;
    }
    y += 14;
  }
  svg.setAttribute('viewBox', `0 0 ${width} ${Math.max(y, 10)}`);
  return svg;
}

// The reason of a box or a link, as a heading and a list, put right after `after`.
function showReason(after, { title, sentences }) {
  const heading = document.createElement('h4');
  heading.textContent = title;
  const list = document.createElement('ul');
  for (const sentence of sentences) {
    const item = document.createElement('li');
    item.textContent = sentence;
    list.append(item);
  }
  panel.replaceChildren(heading, list);
  panel.hidden = false;
  after.after(panel);
}

function reasonOf(choice) {
  const run = shownRun;
  if (!run) return null;
  if (choice.group) return groupReason(choice.group, run.flows, run.lines);
  const flow = run.flows.find((candidate) => candidate.id === choice.flow);
  return flow ? { title: 'Verbindung', sentences: [linkSentence(flow, run.lines)] } : null;
}

// The reason of the choice, after the table of its row or after the picture; hidden where this
// run has no such group or link.
function placeReason() {
  const reason = chosen && reasonOf(chosen);
  const row =
    chosen?.inTable && $('results-tables').querySelector(`tr[data-group="${chosen.group}"]`);
  if (!reason || (chosen.inTable && !row)) {
    panel.hidden = true;
    $('chain-pictures').after(panel);
    return;
  }
  showReason(row ? row.closest('table') : $('chain-pictures'), reason);
}

// Choosing works alike in the picture and on the rows of the tables.
export function wireChain() {
  panel = $('chain-reason');
  const choose = (event) => {
    const target = event.target.closest('[data-group], [data-flow]');
    if (!target) return;
    const inTable = Boolean(target.closest('table'));
    const { group, flow } = target.dataset;
    chosen = group ? { group, inTable } : { flow, inTable };
    placeReason();
  };
  for (const area of [$('chain'), $('results-tables')]) {
    area.addEventListener('click', choose);
    area.addEventListener('keydown', (event) => {
      if (event.key !== 'Enter' && event.key !== ' ') return;
      if (!event.target.closest('[data-group], [data-flow]')) return;
      event.preventDefault();
      choose(event);
    });
  }
}

export function showChain(run) {
  const model = chainModel(run);
  shownRun = run;
  $('chain-empty').hidden = !model.empty;
  const pictures = model.empty ? [] : [wideSvg(model), narrowSvg(model)];
  $('chain-pictures').replaceChildren(...pictures);
  const list = $('chain-list');
  list.replaceChildren(
    ...model.links.map((link) => {
      const item = document.createElement('li');
      item.id = listId(link.flow.id);
      item.textContent = linkSentence(link.flow, run.lines);
      return item;
    }),
  );
  $('chain-text').hidden = model.empty;
  $('chain-loop').hidden = model.loop.length === 0;
  // A reason shown stays for the group or link chosen, with this run's numbers.
  placeReason();
}
