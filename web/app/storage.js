// The browser's storage, as far as the page may use it: one entry per plan, the plan open last,
// the one plan an earlier page kept, and the page's own preferences. Every access may fail (a
// private window, a full storage); the caller hears how. `area()` gives the Storage to use, so
// that tests can pass one in memory.
const PREFIX = 'werksverbundplan.plans.';
const OPEN_KEY = 'werksverbundplan.open';
const EARLIER_KEY = 'werksverbundplan.plan';

export function browserStorage(area = () => window.localStorage) {
  function store() {
    try {
      const found = area();
      found.getItem(OPEN_KEY);
      return found;
    } catch (error) {
      return null;
    }
  }
  const get = (key) => {
    try {
      return store()?.getItem(key) ?? null;
    } catch (error) {
      return null;
    }
  };
  // 'ok', 'full' or 'forbidden'.
  const attempt = (action) => {
    const found = store();
    if (!found) return 'forbidden';
    try {
      action(found);
      return 'ok';
    } catch (error) {
      return error && error.name === 'QuotaExceededError' ? 'full' : 'forbidden';
    }
  };
  return {
    // Every plan entry as [id, text], or null where the storage cannot be used.
    list() {
      const found = store();
      if (!found) return null;
      try {
        const entries = [];
        for (let i = 0; i < found.length; i += 1) {
          const key = found.key(i);
          if (key && key.startsWith(PREFIX)) entries.push([key.slice(PREFIX.length), found.getItem(key)]);
        }
        return entries;
      } catch (error) {
        return null;
      }
    },
    read: (id) => get(PREFIX + id),
    write: (id, text) => attempt((found) => found.setItem(PREFIX + id, text)),
    remove: (id) => attempt((found) => found.removeItem(PREFIX + id)),
    readOpen: () => get(OPEN_KEY),
    writeOpen: (id) => attempt((found) => found.setItem(OPEN_KEY, id)),
    readEarlier: () => get(EARLIER_KEY),
    removeEarlier: () => attempt((found) => found.removeItem(EARLIER_KEY)),
  };
}

// `listener(id)` hears of every plan another tab writes or removes.
export function onOtherTab(listener) {
  window.addEventListener('storage', (event) => {
    if (event.key === null) listener(null);
    else if (event.key.startsWith(PREFIX)) listener(event.key.slice(PREFIX.length));
  });
}
