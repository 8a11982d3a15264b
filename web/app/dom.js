// The few helpers every part of the page uses to reach its elements and bytes.
export const $ = (id) => document.getElementById(id);
export const encoder = new TextEncoder();
