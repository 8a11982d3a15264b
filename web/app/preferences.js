// How the page itself looks to its reader (the guidance open or folded), kept in the browser
// beside the plans but under a key of its own: never part of a plan, a link or a plan code.
// The storage may be missing or throw (a private window); then every visit is a first one.
const KEY = 'werksverbundplan.prefs';

function stored() {
  try {
    const value = JSON.parse(window.localStorage.getItem(KEY));
    return value && typeof value === 'object' && !Array.isArray(value) ? value : {};
  } catch (error) {
    return {};
  }
}

export const preference = (name) => stored()[name];

function setPreference(name, value) {
  try {
    window.localStorage.setItem(KEY, JSON.stringify({ ...stored(), [name]: value }));
  } catch (error) {
    // Not kept: the next visit is a first one again.
  }
}

// `details` stands open on the first visit and folded on later ones; once the reader opens or
// folds it, it stays as they left it.
export function rememberFolding(details, name) {
  const kept = preference(name);
  details.open = kept !== 'folded';
  if (kept === undefined) setPreference(name, 'folded');
  // The toggle event also follows the page's own change above, which is no choice of the reader.
  let shown = details.open;
  details.addEventListener('toggle', () => {
    if (details.open === shown) return;
    shown = details.open;
    setPreference(name, shown ? 'open' : 'folded');
  });
}
