// The few helpers every part of the page uses to reach its elements and bytes.
export const $ = (id) => document.getElementById(id);
export const encoder = new TextEncoder();

// An element with its text (none where `text` is undefined or null) and class.
export function element(tag, text, className) {
  const node = document.createElement(tag);
  if (text !== undefined && text !== null) node.textContent = text;
  if (className) node.className = className;
  return node;
}
