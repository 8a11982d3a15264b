// Answers files: the form's answers saved one a line as the console program reads them, and a
// saved file loaded back into the form; any other file runs in the dialogue.
import { startDialog } from './dialog.js';
import { $ } from './dom.js';
import { download } from './files.js';
import { KEEP, answersInput, check } from './fields.js';
import { ANSWERS_FILE, form, update } from './form.js';
import { showView } from './views.js';

const latin1 = new TextDecoder('latin1');

export function saveAnswers() {
  if (form.fields.some((field) => check(field).message)) {
    $('plan-message').textContent = 'Erst die markierten Felder berichtigen, dann speichern.';
    return;
  }
  download(ANSWERS_FILE, answersInput(form.fields));
}

export async function loadAnswers(file) {
  const bytes = new Uint8Array(await file.arrayBuffer());
  const lines = latin1.decode(bytes).split('\n');
  if (lines[lines.length - 1] === '') lines.pop();
  const fields = form.fields;
  const fits =
    lines.length === fields.length &&
    lines.every((line, i) => {
      const probe = { ...fields[i], raw: line };
      return (fields[i].manual && line === KEEP) || check(probe).answer === line;
    });
  if (fits) {
    lines.forEach((line, i) => {
      fields[i].raw = fields[i].manual && line === KEEP ? '' : line;
      form.remembered.set(fields[i].key, fields[i].raw);
    });
    form.shape = '';
    update();
    $('plan-message').textContent = `${file.name} geladen.`;
    return;
  }
  showView('dialog');
  $('command-line').value = ['werksverbundplan', ...form.args].join(' ');
  startDialog(bytes);
  $('dialog-state').textContent =
    `${file.name} passt nicht zu diesem Formular; der Dialog führt die Datei aus, wie das Konsolenprogramm sie liest. ` +
    $('dialog-state').textContent;
}
