// Where a number of the plan comes from, in words and with the plan's own figures: the terms a
// flow is made of as the core reports them, what a group draws and what it supplies. The page
// adds nothing up; a total is the core's, and where the terms were rounded one by one before
// the core truncated the total once, it says "gerundet".
import { groupName } from './chain.js';

// The unit of each good, for one and for more.
const UNITS = {
  Energiezellen: ['EZ', 'EZ'],
  Kristalle: ['Kristallfabrik', 'Kristallfabriken'],
  Nahrung: ['Nahrungseinheit', 'Nahrungseinheiten'],
  Erz: ['Erz', 'Erz'],
  Silizium: ['Silizium', 'Silizium'],
};
// Terms that count something other than their group's factories.
const TERM_NAMES = {
  'mines.ore': 'Ausbeute-Einheiten der Erzminen',
  'mines.silicon': 'Ausbeute-Einheiten der Siliziumminen',
  level1: 'Level-1-Einheiten',
  level2: 'Level-2-Einheiten',
  crystal: 'Silizium-Einheiten der Kristallfabriken',
  'solar.xl': 'für die XL-Sonnenkraftwerke',
  'solar.l': 'für die L-Sonnenkraftwerke',
  'solar.m': 'für die M-Sonnenkraftwerke',
};

// A value as the core holds it: whole numbers grouped, short fractions as they are, a long
// binary fraction shown to two places with "≈" (the core's value stays in the record).
export function amountText(value) {
  if (value === null || !Number.isFinite(value)) return String(value);
  if (Number.isInteger(value)) return value.toLocaleString('de-DE');
  const digits = String(value).split('.')[1] || '';
  if (digits.length <= 3 && !String(value).includes('e')) {
    return value.toLocaleString('de-DE', { maximumFractionDigits: 3 });
  }
  return '≈ ' + value.toLocaleString('de-DE', { maximumFractionDigits: 2 });
}

// A factor exactly, as the calculation uses it (37,199999999999996 is not 37,2).
export const factorText = (value) =>
  value.toLocaleString('de-DE', { maximumFractionDigits: 20, maximumSignificantDigits: 17 });

const unitOf = (flow) => (UNITS[flow.good] || [flow.good, flow.good])[flow.amount === 1 ? 0 : 1];

// "1.370,4 EZ"; a flow of sizes side by side as its sizes, "L 3 · M 2".
export function flowAmount(flow) {
  if (flow.made === 'sizes') {
    const sizes = flow.terms.map((term) => `${term.of.toUpperCase()} ${amountText(term.value)}`);
    return sizes.join(' · ');
  }
  return `${amountText(flow.amount)} ${unitOf(flow)}`;
}

// How the core made the amount of `flow`, e.g. "= (1 Gefechtskopffabriken + 5 Level-3-Fabriken
// Argon) × 3.600"; '' where it is a value as it is.
export function flowTerms(flow, lines) {
  const terms = flow.terms.filter((term) => term.value !== 0);
  const named = (term) => {
    const link = flow.made === 'sum' && term.of.includes('>');
    if (link) return `${amountText(term.value)} für ${groupName(term.of.split('>')[1], lines)}`;
    const name = TERM_NAMES[term.of] || groupName(term.of, lines);
    return `${amountText(term.value)} ${name}`;
  };
  if (flow.made === 'product') {
    if (terms.length === 0) return `= 0 × ${factorText(flow.factor)}`;
    const inner = terms.map(named).join(' + ');
    return `= ${terms.length > 1 ? `(${inner})` : inner} × ${factorText(flow.factor)}`;
  }
  if (flow.made === 'sum' && terms.length > 0) return '= ' + terms.map(named).join(' + ');
  return '';
}

// The marks of a flow in words.
export function flowMarks(flow) {
  const marks = [];
  if (flow.rounded) marks.push('gerundet: das Rechenwerk schneidet die Summe einmal ab');
  if (flow.manual) marks.push('von Hand eingegeben (-m); die Teile sind die berechneten');
  if (flow.wrapped) {
    marks.push('übergelaufen (32 Bit): nicht aussagekräftig');
  }
  return marks;
}

// One link in a sentence: "Sonnenkraftwerke → Erzminen Typ L: ≈ 1.370,4 EZ = 40 Ausbeute-Einheiten
// der Erzminen × 34,26".
export const linkSentence = (flow, lines) =>
  explained(`${groupName(flow.source, lines)} → ${groupName(flow.target, lines)}`, flow, lines);

// "WHAT: amount = terms (marks)".
function explained(what, flow, lines) {
  const terms = flowTerms(flow, lines);
  const marks = flowMarks(flow);
  return (
    `${what}: ${flowAmount(flow)}` +
    (terms ? ' ' + terms : '') +
    (marks.length > 0 ? ` (${marks.join('; ')})` : '')
  );
}

// A group's reason: what it draws and from whom, what it supplies, and what it has left over. `flows` are all flows of the run.
export function groupReason(id, flows, lines) {
  const drawn = flows.filter((flow) => flow.target === id && flow.amount !== 0);
  const given = flows.filter((flow) => flow.source === id && flow.amount !== 0);
  const sentences = [];
  for (const flow of drawn) sentences.push('bezieht ' + linkSentence(flow, lines));
  for (const flow of given) {
    if (flow.target === 'surplus') {
      sentences.push(`Überschuss: ${flowAmount(flow)}`);
    } else if (flow.target === 'complex') {
      sentences.push(explained('Bedarf des Komplexes', flow, lines));
    } else {
      sentences.push('liefert ' + linkSentence(flow, lines));
    }
  }
  return { title: groupName(id, lines), sentences };
}
