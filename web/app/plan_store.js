// The plans kept in the browser's storage, one entry each, and the rules between tabs. A tab
// never overwrites a version it has not seen: where its write finds another tab's version, or
// learns that its own version was overwritten by one that did not build on it, its version
// becomes an entry of its own. Entries it cannot read are left alone. The storage is passed in
// (an adapter over the browser's, or over memory in the tests), so are the clock and the ids.
import { LONGEST_ANSWER } from './fields.js';
import { OPTIONS, inPageOrder } from './options.js';
import { LONGEST_CODE, LONGEST_NAME } from './plan_code.js';

const KNOWN = ['name', 'created', 'changed', 'rev', 'ver', 'base', 'args', 'answers', 'fragment'];
const MOST_ANSWERS = 5000;

const bothKept = (name, copy) =>
  `„${name}“ wurde zugleich in einem anderen Tab geändert; beide Fassungen stehen in der Liste, die dieses Tabs als „${copy}“.`;

const randomId = () => Date.now().toString(36) + Math.random().toString(36).slice(2, 8);

// A stored entry as a plan, or null where it is not one this page can read. Fields it does not
// know are kept as they are, for the page that wrote them.
export function parseEntry(text) {
  let data;
  try {
    data = JSON.parse(text);
  } catch (error) {
    return null;
  }
  const isText = (value, longest) => typeof value === 'string' && value.length <= longest;
  if (!data || typeof data !== 'object' || Array.isArray(data)) return null;
  if (!isText(data.name, LONGEST_NAME) || data.name.trim() === '') return null;
  if (!Array.isArray(data.args) || !Array.isArray(data.answers)) return null;
  const flags = OPTIONS.map((option) => option.flag);
  const unknown = data.args.some((flag) => !flags.includes(flag));
  if (unknown || new Set(data.args).size !== data.args.length) return null;
  if (data.answers.length > MOST_ANSWERS) return null;
  const answers = new Map();
  for (const pair of data.answers) {
    if (!Array.isArray(pair) || !isText(pair[0], 1000) || typeof pair[1] !== 'string') return null;
    // Longer than any answer: kept just long enough for the field to say so.
    answers.set(pair[0], pair[1].slice(0, LONGEST_ANSWER + 1));
  }
  const number = (value) => (Number.isSafeInteger(value) && value >= 0 ? value : 0);
  const extra = {};
  for (const [key, value] of Object.entries(data)) if (!KNOWN.includes(key)) extra[key] = value;
  return {
    name: data.name,
    created: number(data.created),
    changed: number(data.changed),
    rev: number(data.rev),
    ver: isText(data.ver, 40) ? data.ver : '',
    base: isText(data.base, 40) ? data.base : '',
    args: inPageOrder(data.args),
    answers,
    fragment: isText(data.fragment, LONGEST_CODE) ? data.fragment : '',
    extra,
  };
}

const entryText = (plan) =>
  JSON.stringify({
    ...plan.extra,
    name: plan.name,
    created: plan.created,
    changed: plan.changed,
    rev: plan.rev,
    ver: plan.ver,
    base: plan.base,
    args: plan.args,
    answers: [...plan.answers],
    fragment: plan.fragment,
  });

export const sameContent = (a, b) =>
  a.args.join(' ') === b.args.join(' ') &&
  JSON.stringify([...a.answers]) === JSON.stringify([...b.answers]);

// `storage`: { list() -> [[id, text]] | null, read(id), write(id, text) -> 'ok' | 'full' |
// 'forbidden', remove(id) }. `said(id, text)` hears each message meant for the plan `id`.
export function createStore(storage, { now = Date.now, newId = randomId, said = () => {} } = {}) {
  const plans = new Map();
  const seen = new Map(); // id -> the text this tab last wrote or read there
  const mine = new Map(); // the versions this tab wrote -> the answers each changed
  let trouble = 'ok';

  const note = (outcome) => {
    if (outcome !== 'ok') trouble = outcome;
    else if (trouble === 'full') trouble = 'ok';
    return outcome;
  };

  function nameTaken(name, exceptId = null) {
    for (const [id, plan] of plans) if (id !== exceptId && plan.name === name) return true;
    return false;
  }

  function uniqueName(base, exceptId = null) {
    const stem = base.slice(0, LONGEST_NAME);
    if (!nameTaken(stem, exceptId)) return stem;
    for (let n = 2; ; n += 1) {
      const suffix = ` (${n})`;
      const name = stem.slice(0, LONGEST_NAME - suffix.length) + suffix;
      if (!nameTaken(name, exceptId)) return name;
    }
  }

  function put(id, plan) {
    const text = entryText(plan);
    plans.set(id, plan);
    if (note(storage.write(id, text)) === 'ok') seen.set(id, text);
  }

  // A new version of `plan` over the one this tab holds.
  function version(plan, held) {
    const ver = newId();
    // A new entry was typed into nowhere yet.
    const keys = held ? new Set([...plan.answers.keys(), ...held.answers.keys()]) : [];
    const typed = [...keys].filter((key) => plan.answers.get(key) !== held.answers.get(key));
    mine.set(ver, new Set(typed));
    return { ...plan, ver, base: held ? held.ver : '', rev: (held ? held.rev : 0) + 1 };
  }

  // This tab's version `plan` cannot stand where it was: it becomes an entry of its own.
  function keepApart(plan) {
    const copyId = newId();
    const name = uniqueName(`${plan.name} (dieser Tab)`);
    put(copyId, version({ ...plan, name, base: '', rev: 0 }, null));
    return copyId;
  }

  // Another tab's text stands at `id`: this tab holds it too, or, where it cannot read it,
  // leaves the entry alone and lists it no more.
  function takeTheirs(id, text) {
    const theirs = parseEntry(text);
    seen.set(id, text);
    if (theirs) plans.set(id, theirs);
    else plans.delete(id);
    return theirs;
  }

  return {
    plans,
    get trouble() {
      return trouble;
    },
    uniqueName,
    nameTaken,

    // Reads every entry; returns how many could not be read.
    load() {
      const entries = storage.list();
      if (entries === null) {
        trouble = 'forbidden';
        return 0;
      }
      let damaged = 0;
      for (const [id, text] of entries) {
        const plan = parseEntry(text);
        seen.set(id, text);
        if (plan) plans.set(id, plan);
        else damaged += 1;
      }
      return damaged;
    },

    // A new entry under a name not yet taken; returns its id.
    add(name, content) {
      const id = newId();
      const when = now();
      const plan = {
        name: uniqueName(name),
        created: when,
        changed: when,
        args: content.args.slice(),
        answers: new Map(content.answers),
        fragment: content.fragment || '',
        extra: {},
      };
      put(id, version(plan, null));
      return id;
    },

    // Writes a change of the plan `id`: its content, or its name. Returns the id the plan now
    // stands under: another when the entry holds a version of another tab this one has not seen.
    change(id, { args, answers, fragment, name }) {
      const held = plans.get(id);
      const next = {
        ...held,
        args: args ? args.slice() : held.args,
        answers: answers ? new Map(answers) : held.answers,
        fragment: fragment ?? held.fragment,
        name: name ?? held.name,
        changed: now(),
      };
      const stored = storage.read(id);
      if (stored !== null && seen.has(id) && stored !== seen.get(id)) {
        const theirs = takeTheirs(id, stored);
        const copyId = keepApart(next);
        said(
          copyId,
          theirs
            ? bothKept(theirs.name, plans.get(copyId).name)
            : `Ein anderer Tab hat „${held.name}“ in einer Form gespeichert, die diese Seite nicht liest; die Fassung dieses Tabs steht als „${plans.get(copyId).name}“ in der Liste.`,
        );
        return copyId;
      }
      put(id, version(next, held));
      return id;
    },

    remove(id) {
      note(storage.remove(id));
      plans.delete(id);
      seen.delete(id);
    },

    // Brings back a plan as it was (an undo that gives back a deleted or moved plan).
    restore(id, plan) {
      put(id, version({ ...plan, extra: plan.extra || {} }, plans.get(id) || null));
    },

    // Another tab wrote `id` (or removed it). Returns what this tab must do: 'none', 'listed'
    // (only the list changed), 'adopted' (the open plan shows another tab's version), 'kept'
    // (a plan removed elsewhere stays here while it is open) or { moved: copyId } (this tab's
    // version was overwritten unseen and now stands under copyId).
    //
    // `editing` names the answer the user is in (the field with the focus in the open plan),
    // where the other version is not simply taken: the user's keystrokes are meant for the
    // value they see. Then theirs waits ('deferred') until the field is left, and an edit before
    // that keeps both.
    heard(id, openId, editing = null) {
      const current = storage.read(id);
      if (seen.has(id) && current === seen.get(id)) return 'none';
      const held = plans.get(id);
      if (current === null) {
        seen.delete(id);
        if (id === openId && held) {
          said(
            id,
            `„${held.name}“ wurde in einem anderen Tab gelöscht; hier bleibt der Plan offen und wird bei der nächsten Änderung wieder gespeichert.`,
          );
          return 'kept';
        }
        plans.delete(id);
        return 'listed';
      }
      const theirs = parseEntry(current);
      const value = (plan) => plan.answers.get(editing) ?? '';
      // The user is in a field whose value the other version changes: where this tab's last
      // version typed that value, it is kept beside theirs; else theirs waits for the field.
      const inEdit =
        id === openId && editing !== null && held && theirs && value(theirs) !== value(held);
      const typedHere = Boolean(held && mine.get(held.ver)?.has(editing));
      const overwritten =
        held &&
        mine.has(held.ver) &&
        ((inEdit && typedHere) ||
          !theirs ||
          (theirs.base !== held.ver && theirs.ver !== held.ver));
      if (inEdit && !overwritten) return 'deferred';
      takeTheirs(id, current);
      if (overwritten) {
        const copyId = keepApart(held);
        said(copyId, bothKept(held.name, plans.get(copyId).name));
        return { moved: copyId };
      }
      if (id !== openId) return 'listed';
      if (!theirs) return 'listed';
      if (held && sameContent(held, theirs)) return 'listed';
      said(id, 'Dieser Plan wurde in einem anderen Tab geändert; hier steht jetzt dessen Fassung.');
      return 'adopted';
    },
  };
}
