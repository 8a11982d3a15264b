// The page of the planner. Every result, prompt and file comes from the core, compiled to
// WebAssembly and inlined before this script; the page only runs it. The form and the dialogue
// both run the whole plan again on every change, since a plan costs about a millisecond.
import { loadAnswers, saveAnswers, showCommand } from './answers_file.js';
import { OutOfMemory, connect } from './core.js';
import { dialogStarted, startDialog, wireDialog } from './dialog.js';
import { $ } from './dom.js';
import { buildOptions, listen } from './form.js';
import {
  copyPlan,
  deletePlan,
  keepOpenPlan,
  newPlan,
  openExample,
  openFragment,
  openListed,
  openPlanName,
  renamePlan,
  showStepState,
  startPlans,
  stepState,
} from './plans.js';
import { wireSharing } from './sharing.js';
import { endTyping, keepStepsOf, step, typingIn, wireUndo } from './undo.js';
import { namePlansBy, wireResults } from './results.js';
import { showView } from './views.js';

function wire() {
  buildOptions();
  listen({
    shown: (valid) => {
      keepOpenPlan(valid);
      showCommand(openPlanName());
    },
    change: step,
    typing: typingIn,
    typed: endTyping,
  });
  keepStepsOf(stepState, showStepState);
  wireUndo();
  $('plan').addEventListener('submit', (event) => event.preventDefault());
  $('tab-form').addEventListener('click', () => showView('form'));
  $('tab-dialog').addEventListener('click', () => {
    showView('dialog');
    if (!dialogStarted()) startDialog(null);
  });
  $('new-plan').addEventListener('click', newPlan);
  $('example-plan').addEventListener('click', openExample);
  $('copy-plan').addEventListener('click', copyPlan);
  $('delete-plan').addEventListener('click', deletePlan);
  $('plan-list').addEventListener('change', (event) => openListed(event.target.value));
  $('rename-form').addEventListener('submit', (event) => {
    event.preventDefault();
    renamePlan($('plan-name').value);
  });
  $('save-answers').addEventListener('click', () => saveAnswers(openPlanName()));
  $('load-answers').addEventListener('change', (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file) loadAnswers(file);
  });
  wireSharing((code) => openFragment(code));
  wireDialog();
  wireResults();
  namePlansBy(() => openPlanName() || 'Plan ohne Namen');
  window.addEventListener('hashchange', () => openFragment(location.hash));
  // A run that finds no memory says so instead of leaving the page half drawn.
  window.addEventListener('error', (event) => {
    if (!(event.error instanceof OutOfMemory)) return;
    $('loading').textContent = event.error.message;
    $('loading').hidden = false;
  });
}

function start(module) {
  connect(module);
  wire();
  startPlans();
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
