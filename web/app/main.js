// The page of the planner. Every result, prompt and file comes from the core, compiled to
// WebAssembly and inlined before this script; the page only runs it. The form and the dialogue
// both run the whole plan again on every change, since a plan costs about a millisecond.
import { loadAnswers, saveAnswers } from './answers_file.js';
import { connect } from './core.js';
import { dialogStarted, startDialog, wireDialog } from './dialog.js';
import { $ } from './dom.js';
import { buildOptions, onPlanShown } from './form.js';
import { keepPlan, restore, storedFragment } from './plans.js';
import { wireResults } from './results.js';
import { showView } from './views.js';

function wire() {
  buildOptions();
  onPlanShown(keepPlan);
  $('plan').addEventListener('submit', (event) => event.preventDefault());
  $('tab-form').addEventListener('click', () => showView('form'));
  $('tab-dialog').addEventListener('click', () => {
    showView('dialog');
    if (!dialogStarted()) startDialog(null);
  });
  $('save-answers').addEventListener('click', saveAnswers);
  $('load-answers').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file) loadAnswers(file);
  });
  wireDialog();
  wireResults();
  window.addEventListener('hashchange', () => restore(location.hash));
}

function start(module) {
  connect(module);
  wire();
  restore(location.hash.length > 1 ? location.hash : storedFragment());
  $('loading').hidden = true;
  document.body.dataset.ready = 'true';
  performance.mark('werksverbundplan-first-results');
}

const failed = () => {
  $('loading').textContent = 'Das Rechenwerk konnte nicht geladen werden.';
};
try {
  // The core is compiled while it is created; `ready` settles once it can run.
  const planner = createPlanner();
  Promise.resolve(planner.ready || planner).then(start, failed);
} catch (error) {
  failed();
}
