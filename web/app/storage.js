// The browser's storage, as far as the page may use it: one entry per plan, the plan open last,
// and the one plan an earlier page kept. Every access may fail (a private window, a full
// storage); the caller hears how.
const PREFIX = 'werksverbundplan.plans.';
const OPEN_KEY = 'werksverbundplan.open';
const EARLIER_KEY = 'werksverbundplan.plan';

function storage() {
  try {
    const store = window.localStorage;
    store.getItem(OPEN_KEY);
    return store;
  } catch (error) {
    return null;
  }
}

// Everything stored: { available, entries: [[id, text]], open, earlier }.
export function readStorage() {
  const store = storage();
  if (!store) return { available: false, entries: [], open: null, earlier: null };
  try {
    const entries = [];
    for (let i = 0; i < store.length; i += 1) {
      const key = store.key(i);
      if (key && key.startsWith(PREFIX))
        entries.push([key.slice(PREFIX.length), store.getItem(key)]);
    }
    return {
      available: true,
      entries,
      open: store.getItem(OPEN_KEY),
      earlier: store.getItem(EARLIER_KEY),
    };
  } catch (error) {
    return { available: false, entries: [], open: null, earlier: null };
  }
}

export function readEntry(id) {
  try {
    return storage()?.getItem(PREFIX + id) ?? null;
  } catch (error) {
    return null;
  }
}

// 'ok', 'full' or 'forbidden'.
function attempt(action) {
  const store = storage();
  if (!store) return 'forbidden';
  try {
    action(store);
    return 'ok';
  } catch (error) {
    return error && error.name === 'QuotaExceededError' ? 'full' : 'forbidden';
  }
}

export const writeEntry = (id, text) => attempt((store) => store.setItem(PREFIX + id, text));
export const removeEntry = (id) => attempt((store) => store.removeItem(PREFIX + id));
export const writeOpen = (id) => attempt((store) => store.setItem(OPEN_KEY, id));
export const removeEarlier = () => attempt((store) => store.removeItem(EARLIER_KEY));

// `listener(id, text)` hears of every plan another tab writes or removes (text null).
export function onOtherTab(listener) {
  window.addEventListener('storage', (event) => {
    if (event.key && event.key.startsWith(PREFIX)) {
      listener(event.key.slice(PREFIX.length), event.newValue);
    }
  });
}
