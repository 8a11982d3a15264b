// Rückgängig and Wiederholen over every change of the plan. A step is one change of one field
// (from the first keystroke to the blur, or to a second without typing), one option or choice,
// one load, one opened link or pasted code, one new plan.
import { $ } from './dom.js';

const LIMIT = 200;
const past = [];
const future = [];
let typing = null; // { control, timer } while one field is being typed into
let source = { get: () => null, set: () => {} };

// `get` returns the state to go back to; `set` shows a state given back.
export function keepStepsOf(get, set) {
  source = { get, set };
  showButtons();
}

// Before a change of the plan: what it was becomes one step back.
export function step() {
  endTyping();
  past.push(source.get());
  if (past.length > LIMIT) past.shift();
  future.length = 0;
  showButtons();
}

// Before a keystroke in `control`: the first one of a run of typing is a step.
export function typingIn(control) {
  if (typing && typing.control === control) {
    clearTimeout(typing.timer);
  } else {
    step();
    typing = { control };
  }
  typing.timer = setTimeout(endTyping, 1000);
}

export function endTyping() {
  if (!typing) return;
  clearTimeout(typing.timer);
  typing = null;
}

function go(from, to) {
  endTyping();
  if (from.length === 0) return;
  to.push(source.get());
  source.set(from.pop());
  showButtons();
}

export const undo = () => go(past, future);
export const redo = () => go(future, past);

function showButtons() {
  $('undo').disabled = past.length === 0;
  $('redo').disabled = future.length === 0;
}

// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z, except in a text field (it undoes its own typing) and in the
// dialogue, whose input line is the console's.
export function wireUndo() {
  $('undo').addEventListener('click', undo);
  $('redo').addEventListener('click', redo);
  document.addEventListener('keydown', (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const target = event.target;
    const inText = target instanceof HTMLInputElement && target.type === 'text';
    if (inText || target instanceof HTMLTextAreaElement || !$('view-dialog').hidden) return;
    const key = event.key.toLowerCase();
    if (key === 'z' && !event.shiftKey) undo();
    else if (key === 'y' || (key === 'z' && event.shiftKey)) redo();
    else return;
    event.preventDefault();
  });
}
