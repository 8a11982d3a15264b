// The results view: the plan as tables beside the form, what the last edit changed, a summary
// that stays in view on small screens, and the console's own text one click away. The form
// calls showResults with every run's outcome.
import { showChain } from './chain_view.js';
import { $ } from './dom.js';
import { answerOf } from './fields.js';
import { showFiles } from './files.js';
import { drawTables, legendParagraphs, resultModel } from './results_table.js';

let shownValues = null; // the values of the tables shown, by key
let shownShape = ''; // their keys: while these stay, only the texts change

// The skip link moves the focus to the results without touching the link of the plan.
export function wireResults() {
  document.querySelector('.skip').addEventListener('click', (event) => {
    event.preventDefault();
    $('results').focus();
  });
  // Where the tables themselves are in view and no field is being edited, the bar that sums
  // them up would only cover them.
  if (typeof IntersectionObserver !== 'function') return;
  let tablesInView = false;
  const place = () => {
    const editing = $('plan').contains(document.activeElement);
    $('results-summary').classList.toggle('covered', tablesInView && !editing);
  };
  new IntersectionObserver(([entry]) => {
    tablesInView = entry.isIntersecting;
    place();
  }).observe($('results-tables'));
  document.addEventListener('focusin', place);
  document.addEventListener('focusout', () => setTimeout(place, 0));
}

// `outcome`: { run, fields, valid, args, needs }. While a field is not valid the results shown
// stay and wait. `marks`: whether this is a change of the plan shown before, whose changes are
// marked; another plan opened is no change.
export function showResults({ run, fields, valid, args, needs }, { marks = true } = {}) {
  const results = $('results');
  const waiting = !valid;
  results.classList.toggle('waiting', waiting);
  for (const button of $('form-files').querySelectorAll('button')) button.disabled = waiting;
  if (waiting) {
    $('results-state').textContent =
      'Die Ergebnisse warten, bis die markierten Felder berichtigt sind.';
    return;
  }
  $('results-state').textContent = '';
  const { tables, values } = resultModel(run, needs);
  const shape = [...values.keys()].join('\n');
  if (shape !== shownShape) {
    $('results-tables').replaceChildren(...drawTables(tables));
    shownShape = shape;
  }
  showValues(values, marks);
  showChain(run);
  $('results-wraps').hidden = run.wraps === 0;
  showSummary(run, values);
  showPrintHead(run, fields, args);
  // The empty lines the console puts before the results only push them down here.
  $('results-text').textContent = resultsText(run, fields).replace(/^\n+/, '');
  $('form-console').textContent = run.output;
  const errors = $('results-errors');
  errors.textContent = run.errors;
  errors.hidden = run.errors === '';
  showFiles($('form-files'), run.files);
}

// Puts each value into its cell, marks those whose text differs from the run shown before and
// says so in the live region. A value that was not shown before counts as "–".
function showValues(values, marks) {
  const before = marks ? shownValues : null;
  const changed = (key) => before !== null && (before.get(key) ?? '–') !== values.get(key);
  const changes = [];
  for (const [key, value] of values) {
    if (changed(key)) changes.push(`${key}: ${before.get(key) ?? '–'} → ${value}`);
  }
  for (const node of $('results-tables').querySelectorAll('[data-key]')) {
    const value = values.get(node.dataset.key);
    if (node.textContent !== value) node.textContent = value;
    node.classList.toggle('changed', changed(node.dataset.key));
  }
  shownValues = values;
  const shown = changes.slice(0, 6);
  if (changes.length > shown.length) shown.push(`und ${changes.length - shown.length} weitere`);
  const text = shown.length > 0 ? 'Geändert: ' + shown.join('; ') + '.' : '';
  if ($('results-changes').textContent !== text) $('results-changes').textContent = text;
}

// A line of what matters most, which stays in view on small screens while a field is edited:
// the solar plants to build (or in all), the crystal factories, the food chains to build and the
// mines; with a button to the results, since touch has no skip link.
function showSummary(run, values) {
  const parts = []; // [what, how many], the latter kept on one line
  const solar = ['neu bauen', 'gesamt'].find((row) => values.has(`Sonnenkraftwerke ${row} M`));
  if (solar) {
    const sizes = ['XL', 'L', 'M'].map((s) => `${s} ${values.get(`Sonnenkraftwerke ${solar} ${s}`)}`);
    parts.push([`Sonnenkraftwerke ${solar}`, sizes.join(' · ')]);
  }
  const plants = (line, sizes) => [
    line.label,
    sizes.map((s) => `${s.toUpperCase()} ${line[s]}`).join(' · '),
  ];
  for (const line of run.lines) {
    if (line.kind === 'plants' && (line.section === 'crystal' || line.section === 'chains')) {
      const sizes = ['xl', 'l', 'm'].filter((s) => line[s] !== null);
      // Of the food chains only those and the sizes to build: most plans need few of them.
      const built = sizes.filter((s) => line[s] !== 0);
      if (line.section === 'crystal') parts.push(plants(line, sizes));
      else if (built.length > 0) parts.push(plants(line, built));
    }
    if (line.section === 'mines') {
      const count = line.kind === 'none' ? 'kein Bedarf' : 'empfohlen ' + line.recommended;
      parts.push([line.label, count]);
    }
  }
  const text = parts.flatMap(([what, count], i) => {
    const kept = document.createElement('span');
    kept.textContent = count;
    return [`${i > 0 ? ' | ' : ''}${what}: `, kept];
  });
  $('results-summary-text').replaceChildren(...text);
  $('results-summary').hidden = parts.length === 0;
  $('to-results').onclick = () => {
    $('results').focus({ preventScroll: true });
    $('results').scrollIntoView({ block: 'start' });
  };
}

// What a printed plan carries besides the tables: its name and the date of printing, the
// inputs that are not zero, and the legend.
const dates = new Intl.DateTimeFormat('de-DE', { dateStyle: 'medium', timeStyle: 'short' });
let legendShown = '';

export function showPrintTitle(name, when = new Date()) {
  $('print-title').textContent = `Werksverbundplan: ${name} (gedruckt ${dates.format(when)})`;
}

function showPrintHead(run, fields, args) {
  const inputs = [];
  for (const field of fields) {
    const answer = answerOf(field);
    if (field.kind !== 'choice' && (answer === '0' || answer === 'x')) continue;
    if (field.about.topic === 'switch') continue;
    const label =
      field.about.topic === 'crystal'
        ? 'Volk der Kristallfabriken'
        : field.label.replace(/\s*\(z\.B\.[^)]*\)/, '').replace(/:\s*$/, '');
    inputs.push(`${label}: ${answer}`);
  }
  const options = args.length > 0 ? `Optionen: ${args.join(' ')}. ` : '';
  $('print-inputs').textContent = `${options}Eingaben: ${inputs.join(' · ') || 'keine'}`;
  if (run.legend === legendShown) return;
  legendShown = run.legend;
  const legend = document.createElement('h3');
  legend.textContent = 'Legende';
  $('print-legend').replaceChildren(legend, ...legendParagraphs(run.legend));
}

// The console output after the last question of the dialogue itself, as the console shows it.
function resultsText(run, fields) {
  let start = 0;
  let offset = 0;
  run.reads.forEach((read, i) => {
    offset += read.prompt.length;
    const field = fields[i];
    if (field && !field.manual) start = offset;
  });
  return run.output.slice(start);
}
