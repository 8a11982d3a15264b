// The questions in headed groups, as the core names their topics, with a short help for each;
// the level-3 questions as a grid of race × ore- or silicon-based; above them the banner's
// operating notes as the core prints them.

import { element } from './dom.js';
import { KEEP } from './fields.js';
import { rememberFolding } from './preferences.js';

const GROUPS = {
  solar: [
    'Sonnenkraftwerke',
    'Wie viele Sonnenkraftwerke je Größe schon stehen. Die Ergebnisse zählen sie mit und zeigen, was neu zu bauen ist.',
  ],
  ore: [
    'Erzminen',
    'Die Ausbeute ist, was eine Mine fördert. Einzutragen ist je Größe die Gesamtausbeute, die Summe der Ausbeuten aller Erzminen dieser Größe.',
  ],
  silicon: [
    'Siliziumminen',
    'Je Größe die Gesamtausbeute aller Siliziumminen dieser Größe, die Summe ihrer Ausbeuten.',
  ],
  level1: ['Level-1-Fabriken', 'Die Level-1-Fabriken, die Verkaufsprodukte herstellen, je Größe.'],
  level2: [
    'Level-2-Fabriken (+L1)',
    'Level-2-Fabriken mit zugehöriger Level-1-Fabrik, je Größe, z. B. Raumspritbrennerei und Agrarzentrum.',
  ],
  special: [
    'Besondere Fabriken',
    'Fabriken mit eigenen Nahrungsfabriken; die Ergebnisse planen diese Nahrungsfabriken mit.',
  ],
  level3: [
    'Level-3-Fabriken',
    'Je Volk die erzbasierenden und die siliziumbasierenden Endfabriken.',
  ],
  crystal: [
    'Kristallfabriken',
    'Das Volk, dessen Kristallfabriken gebaut werden. u (unbekannt) heißt: kein Volk; die Kristallfabriken bekommen dann eigene Nahrungsfabriken (L2 + L1).',
  ],
  manual: [
    'Berechnete Werte ersetzen',
    `Leer lassen behält den berechneten Wert, der beim Feld steht; das Formular gibt dann „${KEEP}“ weiter, wie man es dem Konsolenprogramm antwortet.`,
  ],
};

// Runs of consecutive fields of one topic.
function runsOf(fields) {
  const runs = [];
  fields.forEach((field, i) => {
    const last = runs[runs.length - 1];
    if (last && last.topic === field.about.topic) last.items.push([field, i]);
    else runs.push({ topic: field.about.topic, items: [[field, i]] });
  });
  return runs;
}

function level3Grid(items, rowOf) {
  const grid = element('table', undefined, 'grid');
  grid.append(element('caption', 'Level-3-Fabriken je Volk'));
  const head = element('tr');
  for (const name of ['Volk', 'erz\u00adbasierend', 'silizium\u00adbasierend']) {
    const th = element('th', name);
    th.scope = 'col';
    head.append(th);
  }
  grid.append(element('thead'), element('tbody'));
  grid.tHead.append(head);
  const rows = new Map();
  for (const [field, i] of items) {
    if (!rows.has(field.about.race)) {
      const row = element('tr');
      const th = element('th', field.about.race);
      th.scope = 'row';
      row.append(th, element('td'), element('td'));
      rows.set(field.about.race, row);
      grid.tBodies[0].append(row);
    }
    const fieldRow = rowOf(field, i);
    fieldRow.querySelector('label').classList.add('sr-only');
    rows.get(field.about.race).cells[field.about.based === 'si' ? 2 : 1].append(fieldRow);
  }
  return grid;
}

// Puts the field rows into their groups: the switches' questions into `switches`, the rest
// into `questions`.
export function layoutFields(fields, rowOf, switches, questions) {
  for (const { topic, items } of runsOf(fields)) {
    if (topic === 'switch') {
      for (const [field, i] of items) switches.append(rowOf(field, i));
      continue;
    }
    const [title, help] = GROUPS[topic] || ['Weitere Fragen', ''];
    const group = element('fieldset', undefined, 'group');
    group.append(element('legend', title));
    if (help) {
      const hint = element('p', help, 'hint');
      hint.id = 'hint-' + topic;
      group.append(hint);
    }
    if (topic === 'level3') group.append(level3Grid(items, rowOf));
    else for (const [field, i] of items) group.append(rowOf(field, i));
    questions.append(group);
  }
}

// The console's line breaks and alignment, joined into running text.
const flowing = (text) => text.replace(/\s*\n\s*/g, ' ').trim();

// The notes come with the first run. The guidance that holds them stands open on a first visit
// only: a reader who comes back has read them.
export function showGuidance(run, notes, warning) {
  if (notes.childElementCount > 0 || !run.notes) return;
  notes.append(...run.notes.split('\n\n').map((part) => element('p', flowing(part))));
  warning.textContent = flowing(run.warning);
  const guidance = notes.closest('details');
  if (guidance) rememberFolding(guidance, 'guidance');
}

// A prompt's text that may break after each slash: to the browser the crystal race's letter list
// "(a=Argonen/b=Boronen/…)" is one word, wider than a phone, which would break inside a name.
export const wrappable = (text) =>
  text.split(/(?<=\/)/).flatMap((piece, i) => (i === 0 ? [piece] : [element('wbr'), piece]));
