// Answers files: the form's answers saved one a line as the console program reads them, under a
// name that carries the plan's name and the options it needs; and a file loaded back into the
// form with the options it fits. Any other file runs in the dialogue.
import { LARGEST_FILE, TOO_LARGE } from './bounds.js';
import { runFile } from './dialog.js';
import { $ } from './dom.js';
import { download } from './files.js';
import { answersInput, check } from './fields.js';
import { findFits, answerLines } from './fit.js';
import { form, showState } from './form.js';
import { step } from './undo.js';
import { showView } from './views.js';

const QUESTION_OPTIONS = ['-xl', '-or', '-d', '-m'];
const latin1 = new TextDecoder('latin1');

export function answersFileName(planName) {
  const name = planName.replace(/[^A-Za-z0-9ÄÖÜäöüß-]/g, '_').slice(0, 40);
  const flags = form.args.filter((flag) => QUESTION_OPTIONS.includes(flag));
  return ['Antworten', name, ...flags.map((flag) => flag.slice(1))].join('-') + '.txt';
}

// The command as one types it. A switch never breaks at its hyphen ("-d -" over "br" reads as
// other switches); only the long file name may break where it must.
export function showCommand(planName) {
  const words = ['werksverbundplan', ...form.args, '<'].flatMap((word) => {
    const span = document.createElement('span');
    span.className = 'word';
    span.textContent = word;
    return [span, ' '];
  });
  $('console-command').replaceChildren(...words, answersFileName(planName));
}

export function saveAnswers(planName) {
  if (form.fields.some((field) => check(field).message)) {
    $('plan-message').textContent = 'Erst die markierten Felder berichtigen, dann speichern.';
    return;
  }
  download(answersFileName(planName), answersInput(form.fields));
}

// Why a file cannot be an answers file at all, or ''.
function refusal(bytes) {
  if (bytes.length > LARGEST_FILE) {
    return `${TOO_LARGE} Nichts geladen.`;
  }
  if ((bytes[0] === 0xff && bytes[1] === 0xfe) || (bytes[0] === 0xfe && bytes[1] === 0xff)) {
    return 'Die Datei ist in UTF-16 gespeichert; eine Antwortdatei ist einfacher Text (UTF-8 oder Latin-1). Nichts geladen.';
  }
  if (bytes.includes(0)) {
    return 'Die Datei enthält ein Nullbyte; eine Antwortdatei ist einfacher Text. Nichts geladen.';
  }
  return '';
}

const BOM_NOTE =
  'Die Datei beginnt mit einer UTF-8-Kennung (BOM); die Seite übergeht sie, das Konsolenprogramm liest sie aber als Teil der ersten Antwort. Für das Konsolenprogramm die Antwortdatei nehmen, die diese Seite speichert.';

const optionsText = (set) => (set.length === 0 ? 'ohne Optionen' : 'mit ' + set.join(' '));

export async function loadAnswers(file) {
  const message = $('plan-message');
  if (file.size > LARGEST_FILE) {
    message.textContent = refusal({ length: file.size });
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  const refused = refusal(bytes);
  if (refused) {
    message.textContent = refused;
    return;
  }
  const bom = bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf;
  const ticked = form.args;
  const text = latin1.decode(bom ? bytes.subarray(3) : bytes);
  const { fits, tickedProblem } = findFits(answerLines(text), ticked);
  if (fits.length === 0) {
    showView('dialog');
    $('command-line').value = ['werksverbundplan', ...ticked].join(' ');
    await runFile(bytes);
    $('dialog-state').textContent =
      `${file.name} passt nicht zu diesem Formular (${tickedProblem.replace(/\.$/, '')}); der Dialog führt die Datei aus, wie das Konsolenprogramm sie liest. ` +
      $('dialog-state').textContent;
    return;
  }
  const tickedSet = ticked.filter((flag) => QUESTION_OPTIONS.includes(flag)).join(' ');
  const chosen =
    fits.find((fit) => fit.set.join(' ') === tickedSet) ||
    fits.reduce((best, fit) => (fit.set.length < best.set.length ? fit : best));
  step();
  showState({ args: chosen.args, answers: chosen.answers });
  const others = fits.filter((fit) => fit !== chosen).map((fit) => optionsText(fit.set));
  $('plan-status').textContent = [
    `${file.name} geladen, ${optionsText(chosen.set)}.`,
    others.length > 0 ? `Die Datei passte auch ${others.join('; ')}.` : '',
    chosen.note,
    bom ? BOM_NOTE : '',
  ]
    .filter((text) => text)
    .join(' ');
}
