// The results as tables, drawn from the result lines the core reports: no console text is read
// and nothing is computed here but differences of two whole numbers the core reported (the solar
// plants to build: the total less those entered). The tables are first described as plain data,
// every value under a key that names it across runs, so that a run that changes only values
// changes only the cells' texts.
import { element } from './dom.js';
import { needWords, ownEnergyWords } from './mine_needs.js';

export const SURPLUS_WORDS = {
  '-': 'keiner',
  S: 'eine halbe M-Fabrik',
  M: 'eine M-Fabrik',
  F: 'Rechenfehler',
};
const SIZES = ['xl', 'l', 'm'];
const SIZE_NAMES = { xl: 'XL', l: 'L', m: 'M' };
const NOT_KNOWN =
  'Nur die Gesamtzahlen: eine eingegebene Anzahl ist negativ oder größer als die berechnete, ' +
  'daher lässt sich „neu bauen“ nicht angeben.';

// Sizes as columns: XL only where a line of the table has it.
function sizeColumns(lines) {
  return SIZES.filter((size) => size !== 'xl' || lines.some((line) => line.xl !== null));
}

// Solar plants: entered, to build and in all, where the entered counts allow it.
function solarTable(lines, entered) {
  const plants = lines.find((line) => line.kind === 'plants');
  const known = entered && SIZES.every((s) => entered[s] >= 0 && plants[s] >= entered[s]);
  const rows = known
    ? [
        ['vorhanden', (s) => entered[s]],
        ['neu bauen', (s) => plants[s] - entered[s]],
        ['gesamt', (s) => plants[s]],
      ]
    : [['gesamt', (s) => plants[s]]];
  return {
    id: 'result-solar',
    title: 'Sonnenkraftwerke',
    caption: 'Sonnenkraftwerke je Größe',
    columns: ['Anzahl', ...SIZES.map((s) => SIZE_NAMES[s])],
    rows: rows.map(([name, value]) => ({
      header: name,
      group: plants.id,
      className: name === 'neu bauen' ? 'build' : '',
      cells: SIZES.map((s) => ({
        key: `Sonnenkraftwerke ${name} ${SIZE_NAMES[s]}`,
        text: String(value(s)),
      })),
    })),
    note: known ? '' : NOT_KNOWN,
    facts: lines.map((line) => {
      const name = line.kind === 'spare' ? line.label : 'EZ-Überschuss';
      return { name, key: name, text: String(line.energy) };
    }),
  };
}

// Crystal factories or food chains: one row per line, sizes and surplus as columns; an error of
// the calculation is a row of its own.
function plantTable(id, title, caption, lines) {
  const columns = sizeColumns(lines.filter((line) => line.kind === 'plants'));
  const rows = lines.map((line) => {
    if (line.kind === 'error') {
      const error = { key: line.label + ' Fehler', text: line.text, span: columns.length + 1 };
      const chain = line.id.replace(/\.error$/, '');
      return { header: line.label, group: chain, className: 'error', cells: [error] };
    }
    const cells = columns.map((size) => ({
      key: `${line.label} ${SIZE_NAMES[size]}`,
      text: line[size] === null ? '–' : String(line[size]),
    }));
    const word = line.surplus === '' ? '–' : SURPLUS_WORDS[line.surplus] || line.surplus;
    cells.push({ key: `${line.label} Überschuss`, text: word });
    return { header: line.label, group: line.id, className: '', cells };
  });
  const heads = ['Fabrik', ...columns.map((s) => SIZE_NAMES[s]), 'Über\u00adschuss'];
  return { id, title, caption, columns: heads, rows };
}

// Each mine's need, and under it what the user entered against it (`needs`, by line id).
function minesTable(lines, legend, needs) {
  const yields = [
    ['Kritisch', 'critical'],
    ['Ausreichend', 'sufficient'],
    ['Empfohlen', 'recommended'],
  ];
  const rows = [];
  for (const line of lines) {
    rows.push({
      header: line.label,
      group: line.id,
      className: '',
      cells:
        line.kind === 'none'
          ? [{ key: line.label, text: 'kein Bedarf', span: 3 }]
          : yields.map(([name, field]) => ({
              key: `${line.label} ${name}`,
              text: line[field] === '' ? '–' : line[field],
            })),
    });
    const need = needs.get(line.id);
    if (!need) continue;
    const text = [needWords(need), ownEnergyWords(need)].filter(Boolean).join(' ');
    // Across the whole row, so that the words do not squeeze the mines' names.
    const cell = { key: `${line.label} vorhanden`, text, span: 4 };
    rows.push({ header: null, className: 'have', cells: [cell] });
  }
  return {
    id: 'result-mines',
    title: 'Minen (Gesamtausbeute)',
    caption: 'Benötigte Gesamtausbeute der Minen',
    columns: ['Mine', 'Kri\u00adtisch', 'Aus\u00adreichend', 'Emp\u00adfohlen'],
    rows,
    legend,
  };
}

// The tables of one run as data, and the values they show by key: the solar plants set against
// those the core read as standing, the mines against their need (`needs`, from mineNeeds).
export function resultModel(run, needs = new Map()) {
  const entered = run.entered.find((counts) => counts.group === 'solar') || null;
  const of = (name) => run.lines.filter((line) => line.section === name);
  const tables = [];
  if (of('solar').length > 0) tables.push(solarTable(of('solar'), entered));
  if (of('crystal').length > 0) {
    tables.push(plantTable('result-crystal', 'Kristallfabriken', 'Kristallfabriken', of('crystal')));
  }
  if (of('chains').length > 0) {
    tables.push(
      plantTable('result-chains', 'Nahrungsfabriken (L2 + L1)', 'Nahrungsfabriken je Kette', of('chains')),
    );
  }
  if (of('mines').length > 0) tables.push(minesTable(of('mines'), run.legend, needs));
  const values = new Map();
  for (const table of tables) {
    for (const row of table.rows) for (const cell of row.cells) values.set(cell.key, cell.text);
    for (const fact of table.facts || []) values.set(fact.key, fact.text);
  }
  return { tables, values };
}

function keyed(tag, { key, text, span }) {
  const node = element(tag, text);
  node.dataset.key = key;
  if (span) node.colSpan = span;
  return node;
}

// The legend as the core writes it, its indented lines joined into paragraphs.
export function legendParagraphs(legend) {
  return legend.split(/\n\s*\n/).map((part) => {
    const text = part.replace(/\s*\n\s*/g, ' ').trim();
    const colon = text.indexOf(':');
    const p = element('p');
    p.append(element('strong', text.slice(0, colon + 1)), ' ' + text.slice(colon + 1).trim());
    return p;
  });
}

function drawTable(table) {
  const node = element('section', undefined, 'result-group');
  node.setAttribute('aria-labelledby', table.id);
  const heading = element('h3', table.title);
  heading.id = table.id;
  const grid = element('table');
  grid.append(element('caption', table.caption), element('thead'), element('tbody'));
  const head = element('tr');
  table.columns.forEach((name, i) => {
    const th = element('th', name, i === 0 ? 'name' : '');
    th.scope = 'col';
    head.append(th);
  });
  grid.tHead.append(head);
  for (const row of table.rows) {
    const tr = element('tr', undefined, row.className);
    if (row.header !== null) {
      const th = element('th', row.header);
      th.scope = 'row';
      // The row's header is where the keyboard asks where its numbers come from.
      if (row.group) {
        tr.dataset.group = row.group;
        th.tabIndex = 0;
        th.title = 'Woher kommen diese Zahlen?';
      }
      tr.append(th);
    }
    tr.append(...row.cells.map((cell) => keyed('td', cell)));
    grid.tBodies[0].append(tr);
  }
  node.append(heading, grid);
  if (table.note) node.append(element('p', table.note, 'note'));
  if (table.facts) {
    const facts = element('dl', undefined, 'facts');
    for (const fact of table.facts) facts.append(element('dt', fact.name), keyed('dd', fact));
    node.append(facts);
  }
  if (table.legend) {
    const box = element('details', undefined, 'legend');
    box.append(element('summary', 'Was heißen Kritisch, Ausreichend und Empfohlen?'));
    box.append(...legendParagraphs(table.legend));
    node.append(box);
  }
  return node;
}

export const drawTables = (tables) => tables.map(drawTable);
