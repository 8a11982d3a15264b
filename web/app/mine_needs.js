// The mines' need set against what the user has: the yield entered for the type the need is
// given in (XL where the plan asks for XL mines, else L) against Ausreichend and Empfohlen.
// Every number is one the core reported; the only arithmetic is the difference of two whole
// numbers, and none is shown where either is not one. Yields of other types are named, not
// converted. How much of the need the entered mines cause through their own energy comes from a
// second run of the core with every mine yield at 0.

const TYPES = [
  ['xl', 'XL'],
  ['l', 'L'],
  ['m', 'M'],
];
const MINE_TOPICS = ['ore', 'silicon'];

// A whole number as the core printed it, or null ("inf", "nan", "-0" and the like are none).
export function whole(text) {
  if (typeof text !== 'string' || !/^-?[0-9]+$/.test(text) || text === '-0') return null;
  const value = Number(text);
  return Number.isSafeInteger(value) ? value : null;
}

const missing = (need, have) => (need === null ? null : need - have);

// The plan with every mine yield at 0, or null where it has none other than 0 (then the mines
// draw no energy of their own).
export function withoutMineYields(plan, fields) {
  const mines = fields.filter((field) => MINE_TOPICS.includes(field.about.topic));
  if (!mines.some((field) => field.raw.trim() !== '' && Number(field.raw) !== 0)) return null;
  const answers = new Map(plan.answers);
  for (const field of mines) answers.set(field.memory, '0');
  return { args: plan.args, answers };
}

// For each mine line of `run` with a need, by its id: { type, entered, others, sufficient,
// recommended, own }. `sufficient` and `recommended` are what is missing to reach them (0 or
// less: enough), `own` how much higher Ausreichend is than in `withoutYields` (the run with the
// yields at 0, or null); null wherever a number is not whole.
export function mineNeeds(run, withoutYields) {
  const needs = new Map();
  for (const line of run.lines) {
    if (line.section !== 'mines' || line.kind !== 'yields') continue;
    const entered = run.entered.find((counts) => counts.group === line.id);
    if (!entered) continue;
    const [size, type] = entered.xl !== null ? TYPES[0] : TYPES[1];
    const have = entered[size];
    const others = TYPES.filter(([other]) => other !== size && entered[other]).map(([, n]) => n);
    const sufficient = whole(line.sufficient);
    const base = withoutYields?.lines.find((other) => other.id === line.id);
    const before = base ? (base.kind === 'yields' ? whole(base.sufficient) : 0) : null;
    needs.set(line.id, {
      type,
      entered: have,
      others,
      sufficient: missing(sufficient, have),
      recommended: missing(whole(line.recommended), have),
      own: sufficient === null || before === null ? null : sufficient - before,
    });
  }
  return needs;
}

const grouped = (n) => n.toLocaleString('de-DE');

function against(name, short) {
  if (short === null) return `${name}: kein ganzzahliger Wert`;
  return short > 0 ? `bis ${name} fehlen ${grouped(short)}` : `${name} reicht`;
}

// The need in words, e.g. "L-Ausbeute eingegeben 6; bis Ausreichend fehlen 125, bis Empfohlen
// fehlen 140 (M-Minen nicht mitgerechnet)".
export function needWords(need) {
  let text = `${need.type}-Ausbeute eingegeben ${grouped(need.entered)}; `;
  text += `${against('Ausreichend', need.sufficient)}, ${against('Empfohlen', need.recommended)}`;
  if (need.others.length > 0) {
    const types = need.others.join('- und ');
    text += ` (${types}-Minen nicht mitgerechnet)`;
  }
  return text;
}

// What the entered mines add to the need through the energy they draw, or '' where nothing.
export function ownEnergyWords(need) {
  if (need.own === null || need.own <= 0) return '';
  return (
    `Die eingegebenen Minen brauchen selbst Energiezellen: ohne sie läge Ausreichend um ` +
    `${grouped(need.own)} niedriger.`
  );
}
