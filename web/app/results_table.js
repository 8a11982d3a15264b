// The results as tables, drawn from the result lines the core reports: no console text is read
// and nothing is computed here but the solar plants to build (the total less those entered).
// Every cell that shows a value carries a key, so that the next run can say what changed.

const SURPLUS_WORDS = {
  '-': 'keiner',
  S: 'eine halbe M-Fabrik',
  M: 'eine M-Fabrik',
  F: 'Rechenfehler',
};
const SIZES = ['xl', 'l', 'm'];
const SIZE_NAMES = { xl: 'XL', l: 'L', m: 'M' };

const element = (tag, text, className) => {
  const node = document.createElement(tag);
  if (text !== undefined) node.textContent = text;
  if (className) node.className = className;
  return node;
};

// A cell holding one value; `key` names it across runs.
function cell(values, key, text, tag = 'td') {
  const node = element(tag, text);
  node.dataset.key = key;
  values.set(key, text);
  return node;
}

function headerRow(names) {
  const row = element('tr');
  names.forEach((name, i) => {
    const th = element('th', name);
    th.scope = 'col';
    if (i === 0) th.className = 'name';
    row.append(th);
  });
  return row;
}

function rowHeader(text) {
  const th = element('th', text);
  th.scope = 'row';
  return th;
}

function table(caption, columns) {
  const node = element('table');
  node.append(element('caption', caption), element('thead'), element('tbody'));
  node.tHead.append(headerRow(columns));
  return node;
}

function section(title, id) {
  const node = element('section', undefined, 'result-group');
  node.setAttribute('aria-labelledby', id);
  const heading = element('h3', title);
  heading.id = id;
  node.append(heading);
  return node;
}

// Sizes as columns: XL only where a line of the table has it.
function sizeColumns(lines) {
  return SIZES.filter((size) => size !== 'xl' || lines.some((line) => line.xl !== null));
}

// Solar plants: entered, to build and in all, where the entered counts allow it.
function solarSection(lines, entered, values) {
  const node = section('Sonnenkraftwerke', 'result-solar');
  const plants = lines.find((line) => line.kind === 'plants');
  const columns = SIZES;
  const grid = table('Sonnenkraftwerke je Größe', ['Anzahl', ...columns.map((s) => SIZE_NAMES[s])]);
  const known = entered && columns.every((s) => entered[s] >= 0 && plants[s] >= entered[s]);
  const rows = known
    ? [
        ['vorhanden', (s) => entered[s]],
        ['neu bauen', (s) => plants[s] - entered[s]],
        ['gesamt', (s) => plants[s]],
      ]
    : [['gesamt', (s) => plants[s]]];
  for (const [name, value] of rows) {
    const row = element('tr', undefined, name === 'neu bauen' ? 'build' : '');
    row.append(rowHeader(name));
    for (const size of columns) {
      row.append(cell(values, `Sonnenkraftwerke ${name} ${SIZE_NAMES[size]}`, String(value(size))));
    }
    grid.tBodies[0].append(row);
  }
  node.append(grid);
  if (!known) {
    node.append(
      element(
        'p',
        'Nur die Gesamtzahlen: eine eingegebene Anzahl ist negativ oder größer als die berechnete, ' +
          'daher lässt sich „neu bauen“ nicht angeben.',
        'note',
      ),
    );
  }
  const facts = element('dl', undefined, 'facts');
  for (const line of lines) {
    const name = line.kind === 'spare' ? line.label : 'EZ-Überschuss';
    facts.append(element('dt', name), cell(values, name, String(line.energy), 'dd'));
  }
  node.append(facts);
  return node;
}

// Crystal factories or food chains: one row per line, sizes and surplus as columns; an error of
// the calculation is a row of its own.
function plantSection(title, id, caption, lines, values) {
  const node = section(title, id);
  const columns = sizeColumns(lines.filter((line) => line.kind === 'plants'));
  const grid = table(caption, [
    'Fabrik',
    ...columns.map((s) => SIZE_NAMES[s]),
    'Über\u00adschuss',
  ]);
  for (const line of lines) {
    const row = element('tr');
    row.append(rowHeader(line.label));
    if (line.kind === 'error') {
      row.className = 'error';
      const text = cell(values, line.label + ' Fehler', line.text);
      text.colSpan = columns.length + 1;
      row.append(text);
    } else {
      for (const size of columns) {
        const value = line[size] === null ? '–' : String(line[size]);
        row.append(cell(values, `${line.label} ${SIZE_NAMES[size]}`, value));
      }
      const word = line.surplus === '' ? '–' : SURPLUS_WORDS[line.surplus] || line.surplus;
      row.append(cell(values, `${line.label} Überschuss`, word));
    }
    grid.tBodies[0].append(row);
  }
  node.append(grid);
  return node;
}

function minesSection(lines, legend, values) {
  const node = section('Minen (Gesamtausbeute)', 'result-mines');
  const grid = table('Benötigte Gesamtausbeute der Minen', [
    'Mine',
    'Kri\u00adtisch',
    'Aus\u00adreichend',
    'Emp\u00adfohlen',
  ]);
  for (const line of lines) {
    const row = element('tr');
    row.append(rowHeader(line.label));
    if (line.kind === 'none') {
      const none = cell(values, line.label, 'kein Bedarf');
      none.colSpan = 3;
      row.append(none);
    } else {
      for (const [name, value] of [
        ['Kritisch', line.critical],
        ['Ausreichend', line.sufficient],
        ['Empfohlen', line.recommended],
      ]) {
        row.append(cell(values, `${line.label} ${name}`, value === '' ? '–' : value));
      }
    }
    grid.tBodies[0].append(row);
  }
  node.append(grid);
  node.append(legendBox(legend));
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

function legendBox(legend) {
  const box = element('details', undefined, 'legend');
  box.append(element('summary', 'Was heißen Kritisch, Ausreichend und Empfohlen?'));
  box.append(...legendParagraphs(legend));
  return box;
}

// The tables of one run, and the values they show by key. `entered` holds the solar plants the
// form passed ({ xl, l, m }), or null.
export function resultTables(run, entered) {
  const values = new Map();
  const of = (name) => run.lines.filter((line) => line.section === name);
  const parts = [];
  if (of('solar').length > 0) parts.push(solarSection(of('solar'), entered, values));
  if (of('crystal').length > 0) {
    parts.push(
      plantSection('Kristallfabriken', 'result-crystal', 'Kristallfabriken', of('crystal'), values),
    );
  }
  if (of('chains').length > 0) {
    parts.push(
      plantSection(
        'Nahrungsfabriken (L2 + L1)',
        'result-chains',
        'Nahrungsfabriken je Kette',
        of('chains'),
        values,
      ),
    );
  }
  if (of('mines').length > 0) parts.push(minesSection(of('mines'), run.legend, values));
  return { parts, values };
}
