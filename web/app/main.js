// The page of the planner. Every result, prompt and file comes from the core, compiled to
// WebAssembly and inlined before this script; the page only runs it. Each control dispatches
// what the user did; the shell keeps the plans and draws the open one.
import { loadAnswers } from './answers_file.js';
import { buildListFile, comparedId, dispatch, openPlanState, start } from './app.js';
import { wireChain } from './chain_view.js';
import { OutOfMemory, connect } from './core.js';
import { dialogStarted, startDialog, wireDialog } from './dialog.js';
import { $, encoder } from './dom.js';
import { answersInput } from './fields.js';
import { answersFileName } from './file_names.js';
import { download } from './files.js';
import { buildOptions, listen } from './form.js';
import { wireResults } from './results.js';
import { wireSharing } from './sharing.js';
import { keepOffline } from './offline.js';
import { showView } from './views.js';
import examplePlanText from '../../examples/plan.txt';

function saveAnswers() {
  const { name, args, evaluation } = openPlanState();
  if (!evaluation.valid) {
    dispatch({
      type: 'say',
      concern: 'plan',
      text: 'Erst die markierten Felder berichtigen, dann speichern.',
    });
    return;
  }
  download(answersFileName(name, args), answersInput(evaluation.fields));
}

async function loadFile(file) {
  const outcome = await loadAnswers(file, openPlanState().args);
  if (outcome.refused) dispatch({ type: 'say', concern: 'plan', text: outcome.refused });
  else if (outcome.fit) dispatch({ type: 'loaded', fileName: file.name, ...outcome });
}

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, except in a text field (it undoes its own typing) and in the
// dialogue, whose input line is the console's.
function wireUndoKeys() {
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const target = event.target;
    const inText = target instanceof HTMLInputElement && target.type === 'text';
    if (inText || target instanceof HTMLTextAreaElement || !$('view-dialog').hidden) return;
    const key = event.key.toLowerCase();
    if (key === 'z' && !event.shiftKey) dispatch({ type: 'undo' });
    else if (key === 'y' || (key === 'z' && event.shiftKey)) dispatch({ type: 'redo' });
    else return;
    event.preventDefault();
  });
}

function wireComparison() {
  $('tab-compare').addEventListener('click', () => {
    showView('compare');
    dispatch({ type: 'compare' });
  });
  for (const side of ['a', 'b']) {
    $('compare-' + side).addEventListener('change', (event) =>
      dispatch({ type: 'compareWith', side, id: event.target.value }),
    );
  }
  // Editing a plan of the comparison is editing it in the form, with its own undo.
  $('compare-sides').addEventListener('click', (event) => {
    const side = event.target.closest('[data-edit]')?.dataset.edit;
    if (!side) return;
    dispatch({ type: 'open', id: comparedId(side) });
    showView('form');
    $('plan-list').focus();
  });
  for (const change of ['more', 'without']) {
    $('cost-' + change).addEventListener('change', () => dispatch({ type: 'costChange', change }));
  }
  $('cost-adopt').addEventListener('click', () => {
    dispatch({ type: 'adopt' });
    showView('form');
    $('plan-list').focus();
  });
  $('cost-end').addEventListener('click', () => dispatch({ type: 'costEnd' }));
  $('save-build').addEventListener('click', () => {
    const file = buildListFile();
    if (file) download(file.name, encoder.encode(file.text));
  });
}

function wire() {
  buildOptions();
  listen({
    edit: (memory, raw, typing) => dispatch({ type: 'edit', memory, raw, typing }),
    typed: () => dispatch({ type: 'typed' }),
    options: (args) => dispatch({ type: 'options', args }),
    cost: (memory) => {
      showView('compare');
      dispatch({ type: 'cost', memory });
      $('cost-heading').scrollIntoView();
      $('cost-more').focus();
    },
  });
  $('undo').addEventListener('click', () => dispatch({ type: 'undo' }));
  $('redo').addEventListener('click', () => dispatch({ type: 'redo' }));
  $('deleted-undo').addEventListener('click', () => {
    dispatch({ type: 'undo' });
    $('plan-list').focus();
  });
  wireUndoKeys();
  $('plan').addEventListener('submit', (event) => event.preventDefault());
  $('tab-form').addEventListener('click', () => showView('form'));
  $('tab-dialog').addEventListener('click', () => {
    showView('dialog');
    if (!dialogStarted()) startDialog(null);
    // The answer goes straight into the line, as in a console window.
    if (!$('dialog-line').disabled) $('dialog-line').focus();
  });
  wireComparison();
  $('new-plan').addEventListener('click', () => dispatch({ type: 'new' }));
  $('example-plan').addEventListener('click', () =>
    dispatch({ type: 'example', lines: examplePlanText.replace(/\n$/, '').split('\n') }),
  );
  $('copy-plan').addEventListener('click', () => dispatch({ type: 'copy' }));
  $('delete-plan').addEventListener('click', () => {
    dispatch({ type: 'delete' });
    $('plan-list').focus();
  });
  $('plan-list').addEventListener('change', (event) =>
    dispatch({ type: 'open', id: event.target.value }),
  );
  $('rename-form').addEventListener('submit', (event) => {
    event.preventDefault();
    dispatch({ type: 'rename', name: $('plan-name').value });
  });
  $('save-answers').addEventListener('click', saveAnswers);
  $('load-answers').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file) loadFile(file);
  });
  wireSharing((code) => dispatch({ type: 'code', code, what: 'Der Plan-Code' }));
  wireDialog();
  wireResults();
  wireChain();
  // A run that finds no memory says so instead of leaving the page half drawn.
  window.addEventListener('error', (event) => {
    if (!(event.error instanceof OutOfMemory)) return;
    $('loading').textContent = event.error.message;
    $('loading').hidden = false;
  });
}

function begin(module) {
  connect(module);
  wire();
  start();
  $('loading').hidden = true;
  document.body.dataset.ready = 'true';
  performance.mark('werksverbundplan-first-results');
}

// Before the core: a version whose core fails to load can still be replaced by a newer one.
keepOffline();

const failed = () => {
  $('loading').textContent = 'Das Rechenwerk konnte nicht geladen werden.';
};
try {
  // The core is compiled while it is created; `ready` settles once it can run.
  const planner = createPlanner();
  Promise.resolve(planner.ready || planner).then(begin, failed);
} catch (error) {
  failed();
}
