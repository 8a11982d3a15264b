// Rückgängig and Wiederholen. Each entry names its plan: { id, plan, made }, the plan open before
// a change as it was then, and `made`, the entry the change created (a new plan, a load), which
// going back removes. A run of typing into one field is one step: records of the same group
// within a second of each other, until the group ends.
const LIMIT = 200;
const TYPING_PAUSE = 1000;

export function createHistory({ now = Date.now } = {}) {
  const past = [];
  const future = [];
  let group = null; // { name, at } of the run of typing going on

  // `apply(entry)` shows an entry given back and says whether its plan had to be restored.
  function go(from, to, current, apply) {
    group = null;
    if (from.length === 0) return false;
    const entry = from.pop();
    const restored = apply(entry);
    to.push({ ...current, made: restored ? entry.id : null });
    return true;
  }

  return {
    // Before a change: what was open becomes one step back. Returns the entry, whose `made` the
    // caller sets when the change creates an entry.
    record(current, groupName = null) {
      const at = now();
      if (groupName !== null && group && group.name === groupName && at - group.at < TYPING_PAUSE) {
        group.at = at;
        return past[past.length - 1];
      }
      group = groupName === null ? null : { name: groupName, at };
      const entry = { ...current, made: null };
      past.push(entry);
      if (past.length > LIMIT) past.shift();
      future.length = 0;
      return entry;
    },
    endGroup() {
      group = null;
    },
    undo: (current, apply) => go(past, future, current, apply),
    redo: (current, apply) => go(future, past, current, apply),
    get canUndo() {
      return past.length > 0;
    },
    get canRedo() {
      return future.length > 0;
    },
    // A plan now stands under another id (a tab's version kept apart): its steps follow it.
    moved(from, to) {
      for (const entry of [...past, ...future]) {
        if (entry.id === from) entry.id = to;
        if (entry.made === from) entry.made = to;
        else if (Array.isArray(entry.made)) {
          entry.made = entry.made.map((id) => (id === from ? to : id));
        }
      }
    },
  };
}
