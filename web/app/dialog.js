// The dialogue: the console itself, a command line and one answer after the other, run again
// from the start on every line.
import { runCore } from './core.js';
import { $, encoder } from './dom.js';
import { showFiles } from './files.js';

const dialog = { args: [], lines: [], ended: false, file: null };

const WANTED = {
  whole: 'eine ganze Zahl',
  real: 'eine Zahl',
  choice: 'einen Buchstaben',
};

function parseCommandLine(text) {
  const words = text
    .trim()
    .split(/\s+/)
    .filter((word) => word !== '');
  if (words.length > 0 && /(^|[/\\])werksverbundplan(\.exe|\.js)?$/i.test(words[0])) words.shift();
  return words;
}

// A new run of the command line; `file` is the whole console input, or null for typed lines.
export function startDialog(file) {
  dialog.args = parseCommandLine($('command-line').value);
  dialog.lines = [];
  dialog.ended = file !== null;
  dialog.file = file;
  runDialog();
}

export const dialogStarted = () =>
  dialog.lines.length > 0 || dialog.ended || $('dialog-text').childElementCount > 0;

function runDialog() {
  const input = dialog.file || encoder.encode(dialog.lines.map((line) => line + '\n').join(''));
  const run = runCore(dialog.args, input, dialog.ended);
  const text = $('dialog-text');
  text.replaceChildren();
  const out = (value) => {
    const span = document.createElement('span');
    span.className = 'out';
    span.textContent = value;
    text.append(span);
  };
  let offset = 0;
  for (const read of run.reads) {
    out(read.prompt);
    offset += read.prompt.length;
    if (read.answer !== '') {
      const typed = document.createElement('span');
      typed.className = 'typed';
      typed.textContent = read.answer;
      text.append(typed);
    }
  }
  out(run.output.slice(offset));
  const errors = $('dialog-errors');
  errors.textContent = run.errors;
  errors.hidden = run.errors === '';
  const line = $('dialog-line');
  if (run.waiting) {
    const letters =
      run.waiting.kind === 'choice' ? ` (${run.waiting.choices.split('').join(', ')})` : '';
    // The question itself too, for those who do not see the console above.
    const question = run.waiting.prompt.split('\n').pop().trim();
    $('dialog-state').textContent =
      `${question} – das Programm wartet auf ${WANTED[run.waiting.kind]}${letters}.`;
    line.disabled = false;
    $('dialog-end').disabled = false;
  } else {
    $('dialog-state').textContent = `Programm beendet, Rückgabewert ${run.status}.`;
    line.disabled = true;
    $('dialog-end').disabled = true;
  }
  text.scrollTop = text.scrollHeight;
  showFiles($('dialog-files'), run.files);
}

export function wireDialog() {
  $('run-answers').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (file) startDialog(new Uint8Array(await file.arrayBuffer()));
  });
  $('dialog-start').addEventListener('submit', (event) => {
    event.preventDefault();
    startDialog(null);
    $('dialog-line').focus();
  });
  $('dialog-answer').addEventListener('submit', (event) => {
    event.preventDefault();
    const line = $('dialog-line');
    if (line.disabled) return;
    dialog.lines.push(line.value);
    line.value = '';
    runDialog();
    if (!line.disabled) line.focus();
  });
  const endInput = () => {
    dialog.ended = true;
    runDialog();
  };
  $('dialog-end').addEventListener('click', endInput);
  $('dialog-line').addEventListener('keydown', (event) => {
    if (event.ctrlKey && (event.key === 'd' || event.key === 'D')) {
      event.preventDefault();
      endInput();
    }
  });
}
