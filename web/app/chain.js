// The chain of a plan as boxes and links, from the flows the core reports: which group supplies
// which, with what and how much. Nothing is computed here; the amounts, their terms and marks
// are the core's, and the groups are named by the result lines where they have one.
// Suppliers stand on the left and consumers on the right: a group that does both (the solar
// plants, the crystal factories, the mines) stands on both sides, and the links that run from
// the mines' energy round to the silicon the crystal factories need are the loop.

const SIZES = [
  ['xl', 'XL'],
  ['l', 'L'],
  ['m', 'M'],
];
const RACES = {
  argon: 'Argon',
  boron: 'Boron',
  paranid: 'Paranid',
  split: 'Split',
  teladi: 'Teladi',
};

// The groups without a result line of their own, by id.
const NAMES = {
  level1: 'Level-1-Fabriken',
  level2: 'Level-2-Fabriken (+ L1)',
  factories: 'Spezial- und Level-3-Fabriken',
  'factories.ore': 'Erzverbraucher',
  'factories.silicon': 'Siliziumverbraucher',
  warheads: 'Gefechtskopffabriken',
  drones: 'Kampfdrohnenmanufakturen',
  satellites: 'Satellitenfertigungen',
  solar: 'Sonnenkraftwerke',
  crystal: 'Kristallfabriken',
  'mines.ore': 'Erzminen',
  'mines.silicon': 'Siliziumminen',
};

// The words for a group or a term of a flow, by its id.
export function groupName(id, lines = []) {
  const line = lines.find((candidate) => candidate.id === id);
  if (line && line.kind !== 'spare') return line.label;
  if (NAMES[id]) return NAMES[id];
  const sized = /^solar\.(xl|l|m)$/.exec(id);
  if (sized) return `${sized[1].toUpperCase()}-Sonnenkraftwerke`;
  const level3 = /^level3\.([a-z]+?)([0-9]?)(?:\.(ore|silicon))?$/.exec(id);
  if (level3) {
    // An extra race is named as the user named it, in its chain's line.
    const chain = lines.find((candidate) => candidate.id === `chains.${level3[1]}${level3[2]}`);
    const extra = chain ? `(${chain.label})` : `weiteres Volk ${level3[2]}`;
    const race = RACES[level3[1]] || extra;
    const based = { ore: ' erzbasierend', silicon: ' siliziumbasierend' }[level3[3]] || '';
    return `Level-3-Fabriken ${race}${based}`;
  }
  return id;
}

// A result line's counts in words, e.g. "XL 1 · L 2 · M 1" or a mine's "Ausreichend 131";
// '' where it has none.
function countsOf(line) {
  if (!line) return '';
  if (line.kind === 'yields') return line.sufficient === '' ? '' : `Ausreichend ${line.sufficient}`;
  if (line.kind !== 'plants') return '';
  return SIZES.filter(([size]) => line[size] !== null)
    .map(([size, name]) => `${name} ${line[size]}`)
    .join(' · ');
}

const SUPPLIERS = ['solar', 'crystal', 'crystal.food'];
const isChain = (id) => id.startsWith('chains.');
const isMine = (id) => id.startsWith('mines.');
// Links that are no link between two groups: the total the solar plants cover and what a
// supplier has left over; they are said in the supplier's box.
const IN_BOX = ['complex', 'surplus'];
const inBox = (flow) => IN_BOX.includes(flow.target);
// A flow of sizes side by side has no amount of its own: it carries something where a size does.
const hasAmount = (flow) =>
  flow.made === 'sizes' ? flow.terms.some((term) => term.value !== 0) : flow.amount !== 0;
const feedsCrystal = (flow) => flow.terms.some((term) => term.of === 'crystal' && term.value !== 0);

// The links of the loop: the mines draw energy cells, the solar plants need crystal factories,
// and the crystal factories' silicon comes from the mines.
function inLoop(flow) {
  if (flow.source === 'solar' && isMine(flow.target)) return true;
  if (flow.source === 'crystal' && flow.target === 'solar') return true;
  return flow.source === 'mines.silicon' && feedsCrystal(flow);
}

// { suppliers, consumers, links, loop, empty } of a run. A box: { id, side, name, counts,
// inBox: [flows said in it] }; a link: { flow, from, to, loop }. Links of no amount and boxes
// with no link are left out.
export function chainModel(run) {
  const lines = run.lines || [];
  const flows = (run.flows || []).filter(hasAmount);
  const links = flows.filter((flow) => !inBox(flow));
  const order = (id) => {
    if (SUPPLIERS.includes(id)) return SUPPLIERS.indexOf(id);
    if (isChain(id)) return 10;
    return isMine(id) ? 20 : 30;
  };
  const sourceIds = [...new Set(links.map((flow) => flow.source))];
  sourceIds.sort((a, b) => order(a) - order(b));
  const box = (id, side) => ({
    id,
    side,
    name: groupName(id, lines),
    counts: countsOf(lines.find((line) => line.id === id)),
    inBox: side === 'supplier' ? flows.filter((f) => f.source === id && inBox(f)) : [],
    // The crystal factories among the silicon's consumers close the loop.
    withCrystal:
      id === 'factories.silicon' && links.some((f) => f.target === id && feedsCrystal(f)),
  });
  const suppliers = sourceIds.map((id) => box(id, 'supplier'));
  // The consumers in the order their suppliers stand, so that few links cross.
  const consumerIds = [];
  for (const id of sourceIds) {
    for (const flow of links) {
      if (flow.source === id && !consumerIds.includes(flow.target)) consumerIds.push(flow.target);
    }
  }
  const consumers = consumerIds.map((id) => ({
    ...box(id, 'consumer'),
    alsoSupplier: sourceIds.includes(id),
  }));
  const drawn = links.map((flow) => ({
    flow,
    from: flow.source,
    to: flow.target,
    loop: inLoop(flow),
  }));
  return {
    suppliers,
    consumers,
    links: drawn,
    loop: drawn.filter((link) => link.loop),
    empty: drawn.length === 0,
  };
}
