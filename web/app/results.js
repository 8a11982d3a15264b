// The results view: what the form's run gives, shown beside the form. The form calls
// showResults with every run's outcome; today it shows the console's text of the results.
import { $ } from './dom.js';
import { showFiles } from './files.js';

// `outcome`: { run, fields, valid }. While a field is not valid the results shown stay and wait.
export function showResults({ run, fields, valid }) {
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
  // The empty lines the console puts before the results only push them down here.
  $('results-text').textContent = resultsText(run, fields).replace(/^\n+/, '');
  $('form-console').textContent = run.output;
  const errors = $('results-errors');
  errors.textContent = run.errors;
  errors.hidden = run.errors === '';
  showFiles($('form-files'), run.files);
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
