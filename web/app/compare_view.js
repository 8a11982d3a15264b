// The comparison of two plans and the build list between them, drawn from their models: the
// choice of the two plans, each plan's options, the inputs that differ, every result row of
// both with its difference, and the build list as a checklist.
import { $, element } from './dom.js';

function choose(select, plans, id) {
  const sorted = [...plans.entries()].sort((a, b) => a[1].created - b[1].created);
  const same =
    select.options.length === sorted.length &&
    sorted.every(([key, plan], i) => {
      const option = select.options[i];
      return option.value === key && option.text === plan.name;
    });
  if (!same) {
    select.replaceChildren(
      ...sorted.map(([key, plan]) => {
        const option = element('option', plan.name);
        option.value = key;
        return option;
      }),
    );
  }
  select.value = id;
}

function sideOf(letter, side, editable) {
  const node = element('section', undefined, 'compare-side');
  node.setAttribute('aria-labelledby', `compare-${letter}-name`);
  const heading = element('h3', `${letter.toUpperCase()}: ${side.name}`);
  heading.id = `compare-${letter}-name`;
  const options = side.args.length > 0 ? side.args.join(' ') : 'keine';
  node.append(heading, element('p', `Optionen: ${options}`));
  if (side.waiting) {
    const note = 'Wartet auf ein berichtigtes Feld: noch keine Ergebnisse.';
    node.append(element('p', note, 'warning'));
  }
  if (!editable) return node;
  const edit = element('button', `${letter.toUpperCase()} im Formular bearbeiten`);
  edit.type = 'button';
  edit.dataset.edit = letter;
  node.append(edit);
  return node;
}

function table(caption, heads, rows) {
  const grid = element('table');
  const head = element('tr');
  for (const name of heads) {
    const th = element('th', name);
    th.scope = 'col';
    head.append(th);
  }
  grid.append(element('caption', caption), element('thead'), element('tbody'));
  grid.tHead.append(head);
  for (const [header, cells, changed] of rows) {
    const tr = element('tr', undefined, changed ? 'changed' : '');
    const th = element('th', header);
    th.scope = 'row';
    tr.append(th, ...cells.map((text) => element('td', text ?? '–', changed ? 'changed' : '')));
    grid.tBodies[0].append(tr);
  }
  return grid;
}

const ONLY = { a: 'nur in Plan A', b: 'nur in Plan B' };

function resultRow(row, names) {
  const changed = row.cells.some((cell) => cell.changed);
  const node = element('section', undefined, 'compare-row');
  node.classList.toggle('changed', changed);
  node.dataset.key = row.key;
  node.append(element('h4', row.label));
  if (row.only) {
    node.classList.add('only');
    node.append(element('p', ONLY[row.only], 'note'));
  }
  const rows = row.cells.map((cell) => [
    cell.name,
    [cell.a, cell.b, cell.diff ?? (cell.changed ? 'anders' : '')],
    cell.changed,
  ]);
  const caption = `${row.label}: ${names.a}, ${names.b}`;
  node.append(table(caption, ['Wert', 'A', 'B', 'Unterschied'], rows));
  return node;
}

// "Was kostet das?": the count asked about and which variant B is; the variant, in memory only,
// cannot be edited.
function showCost(cost) {
  $('compare-choice').hidden = cost !== null;
  $('cost').hidden = cost === null;
  if (cost === null) return;
  $('cost-heading').textContent = `Was kostet das? ${cost.label}`;
  $('cost-more').checked = cost.change === 'more';
  $('cost-without').checked = cost.change === 'without';
  $('cost-note').textContent = cost.refused || '';
  $('cost-adopt').disabled = Boolean(cost.refused);
}

// `model` from comparisonModel, `items` from buildList (null where a plan waits), `cost` what
// "Was kostet das?" asks, or null, `link` the comparison's link ('' where there is none).
export function showComparison(plans, ids, model, items, text, { cost = null, link = '' } = {}) {
  choose($('compare-a'), plans, ids.a);
  choose($('compare-b'), plans, ids.b);
  showCost(cost);
  $('compare-share').hidden = link === '';
  $('compare-link').value = link;
  $('compare-sides').replaceChildren(sideOf('a', model.a, true), sideOf('b', model.b, !cost));
  const names = { a: `A: ${model.a.name}`, b: `B: ${model.b.name}` };
  const inputs = model.inputs.map((input) => [input.label, [input.a, input.b], true]);
  const inputsCaption = `Eingaben, die sich unterscheiden: ${names.a}, ${names.b}`;
  $('compare-inputs').replaceChildren(
    inputs.length > 0
      ? table(inputsCaption, ['Eingabe', 'A', 'B'], inputs)
      : element('p', 'Beide Pläne haben dieselben Eingaben.'),
  );
  const waiting = model.a.waiting || model.b.waiting;
  const changes = model.rows.filter((row) => row.cells.some((cell) => cell.changed)).length;
  $('compare-state').textContent = waiting
    ? 'Ein Plan wartet auf ein berichtigtes Feld: dort sind keine Unterschiede anzugeben.'
    : changes === 0
      ? 'Die Ergebnisse sind gleich.'
      : `${changes} von ${model.rows.length} Ergebniszeilen unterscheiden sich.`;
  $('compare-results').replaceChildren(...model.rows.map((row) => resultRow(row, names)));
  $('build-heading').textContent = `Ausbau von „${model.a.name}“ zu „${model.b.name}“`;
  const list = $('build-list');
  if (items === null) {
    $('build-state').textContent = 'Ein Plan wartet auf ein berichtigtes Feld: noch kein Ausbau.';
    list.replaceChildren();
  } else {
    $('build-state').textContent =
      items.length === 0 ? 'Nichts zu bauen: B braucht nicht mehr, als A hat.' : '';
    list.replaceChildren(...items.map((each) => element('li', text(each))));
  }
  $('save-build').disabled = items === null;
}
