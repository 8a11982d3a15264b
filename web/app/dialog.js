// The dialogue: the console itself, a command line and one answer after the other, run again
// from the start on every line.
import { LARGEST_FILE, TOO_LARGE } from './bounds.js';
import { runCore } from './core.js';
import { $, encoder } from './dom.js';
import { showFiles } from './files.js';

// As many lines as a terminal's scrollback keeps; the core keeps no more either.
const SCROLLBACK = 10000;
// Of a line's typed text the dialogue shows no more than this: far more than any answer, and a
// megabyte in one line would keep the browser busy laying it out.
const TYPED_PER_LINE = 1000;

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

// A file runs after the page has said so, since a long one keeps the page busy for a moment.
export async function runFile(bytes) {
  $('dialog-state').textContent = 'Die Antwortdatei läuft …';
  await new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0)));
  startDialog(bytes);
}

export const dialogStarted = () =>
  dialog.lines.length > 0 || dialog.ended || $('dialog-text').childElementCount > 0;

// The console's text as pieces, { text, typed }, without those beyond the scrollback.
function pieces(run) {
  const all = [];
  let offset = 0;
  for (const read of run.reads) {
    all.push({ text: read.prompt, typed: false });
    offset += read.prompt.length;
    if (read.answer !== '') all.push({ text: read.answer, typed: true });
  }
  all.push({ text: run.output.slice(offset), typed: false });
  let lines = 0;
  let dropped = run.dropped;
  for (let i = all.length - 1; i >= 0; i -= 1) {
    const breaks = all[i].text.split('\n').length - 1;
    if (lines + breaks >= SCROLLBACK) {
      const keep = all[i].text.split('\n').slice(-(SCROLLBACK - lines));
      dropped += breaks - (keep.length - 1);
      for (const piece of all.slice(0, i)) dropped += piece.text.split('\n').length - 1;
      return {
        dropped,
        kept: [{ text: keep.join('\n'), typed: all[i].typed }, ...all.slice(i + 1)],
      };
    }
    lines += breaks;
  }
  return { dropped, kept: all };
}

// The pieces as they are shown, { text, kind } with the kind as class: of a line's typed text
// the first TYPED_PER_LINE characters and a note of how many more there are; pieces of one kind
// in a row as one, empty ones left out.
function shownPieces(kept) {
  const shown = [];
  const add = (text, kind) => {
    if (text === '') return;
    const last = shown[shown.length - 1];
    if (last?.kind === kind) last.text += text;
    else shown.push({ text, kind });
  };
  let typed = 0; // the typed characters of the line so far
  let hidden = 0; // those of them not shown
  const note = () => {
    if (hidden > 0) {
      add(` … ${hidden} weitere Zeichen dieser Zeile sind nicht zu sehen.`, 'dropped');
    }
    hidden = 0;
  };
  for (const piece of kept) {
    const kind = piece.typed ? 'typed' : 'out';
    piece.text.split('\n').forEach((part, i) => {
      if (i > 0) {
        note();
        add('\n', kind);
        typed = 0;
      }
      if (kind === 'typed') {
        const room = Math.max(0, TYPED_PER_LINE - typed);
        add(part.slice(0, room), kind);
        hidden += Math.max(0, part.length - room);
        typed += part.length;
      } else {
        if (part !== '') note();
        add(part, kind);
      }
    });
  }
  note();
  return shown;
}

function runDialog() {
  const input = dialog.file || encoder.encode(dialog.lines.map((line) => line + '\n').join(''));
  const run = runCore(dialog.args, input, dialog.ended);
  const text = $('dialog-text');
  const { dropped, kept } = pieces(run);
  const spans = shownPieces(kept).map((piece) => {
    const span = document.createElement('span');
    span.className = piece.kind;
    span.textContent = piece.text;
    return span;
  });
  if (dropped > 0) {
    const note = document.createElement('span');
    note.className = 'dropped';
    note.textContent = `… ${dropped} ältere Zeilen sind nicht mehr zu sehen (wie im Konsolenfenster).\n`;
    spans.unshift(note);
  }
  text.replaceChildren(...spans);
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
    $('dialog-enter').disabled = false;
    $('dialog-end').disabled = false;
  } else {
    $('dialog-state').textContent = `Programm beendet, Rückgabewert ${run.status}.`;
    line.disabled = true;
    $('dialog-enter').disabled = true;
    $('dialog-end').disabled = true;
  }
  $('dialog-back').disabled = dialog.file !== null || (dialog.lines.length === 0 && !dialog.ended);
  // Scrolled to the end in the next frame, where the text is laid out anyway: here it would lay
  // out ten thousand lines in the same task as the run.
  requestAnimationFrame(() => (text.scrollTop = text.scrollHeight));
  showFiles($('dialog-files'), run.files);
}

export function wireDialog() {
  $('run-answers').addEventListener('change', async (event) => {
    const file = event.target.files[0];
    event.target.value = '';
    if (!file) return;
    if (file.size > LARGEST_FILE) {
      $('dialog-state').textContent = `${TOO_LARGE} Nichts ausgeführt.`;
      return;
    }
    await runFile(new Uint8Array(await file.arrayBuffer()));
  });
  // The run again without the last line typed, and without an end of input after it.
  $('dialog-back').addEventListener('click', () => {
    if (dialog.file !== null) return;
    dialog.ended = false;
    dialog.lines.pop();
    runDialog();
    if (!$('dialog-line').disabled) $('dialog-line').focus();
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
