// Answers files: the form's answers saved one a line as the console program reads them, and a
// file loaded back with the options it fits. Any other file runs in the dialogue.
import { LARGEST_FILE, TOO_LARGE } from './bounds.js';
import { runFile } from './dialog.js';
import { $ } from './dom.js';
import { findFits, answerLines } from './fit.js';
import { questionOptions } from './options.js';
import { showView } from './views.js';

// The command as one types it. A switch never breaks at its hyphen ("-d -" over "br" reads as
// other switches); only the long file name may break where it must.
export function showCommand(fileName, args) {
  const words = ['werksverbundplan', ...args, '<'].flatMap((word) => {
    const span = document.createElement('span');
    span.className = 'word';
    span.textContent = word;
    return [span, ' '];
  });
  $('console-command').replaceChildren(...words, fileName);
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

// What a loaded file gives: { refused } with the reason, { dialog: true } when it ran in the
// dialogue, or { fit: { args, answers, set }, status } with what to say.
export async function loadAnswers(file, ticked) {
  if (file.size > LARGEST_FILE) return { refused: refusal({ length: file.size }) };
  const bytes = new Uint8Array(await file.arrayBuffer());
  const refused = refusal(bytes);
  if (refused) return { refused };
  const bom = bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf;
  const { fits, tickedProblem } = findFits(answerLines(bom ? bytes.subarray(3) : bytes), ticked);
  if (fits.length === 0) {
    showView('dialog');
    $('command-line').value = ['werksverbundplan', ...ticked].join(' ');
    await runFile(bytes);
    $('dialog-state').textContent =
      `${file.name} passt nicht zu diesem Formular (${tickedProblem.replace(/\.$/, '')}); der Dialog führt die Datei aus, wie das Konsolenprogramm sie liest. ` +
      $('dialog-state').textContent;
    return { dialog: true };
  }
  const tickedSet = questionOptions(ticked).join(' ');
  const chosen =
    fits.find((fit) => fit.set.join(' ') === tickedSet) ||
    fits.reduce((best, fit) => (fit.set.length < best.set.length ? fit : best));
  const others = fits.filter((fit) => fit !== chosen).map((fit) => optionsText(fit.set));
  const status = [
    `${file.name} geladen, ${optionsText(chosen.set)}.`,
    others.length > 0 ? `Die Datei passte auch ${others.join('; ')}.` : '',
    chosen.note,
    bom ? BOM_NOTE : '',
  ]
    .filter((part) => part)
    .join(' ');
  return { fit: chosen, status };
}
