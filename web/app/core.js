// The bridge to the core, compiled to WebAssembly and inlined before the page's script: one whole
// run of the planner, its outcome taken apart into plain objects.
import { encoder } from './dom.js';

const KINDS = { w: 'whole', r: 'real', c: 'choice', e: 'end' };
const decoder = new TextDecoder('utf-8');

let core = null;

export function connect(module) {
  core = module;
}

export class OutOfMemory extends Error {
  constructor() {
    super('Der Speicher des Browsers reicht für diesen Lauf nicht.');
  }
}

// One whole run: `args` after the program's name, `input` the console input bytes. Without
// `inputEnds` the run stops at the first question the input does not answer. A run that runs
// out of memory throws OutOfMemory.
export function runCore(args, input, inputEnds) {
  const argBytes = encoder.encode(args.join('\n'));
  const argsAt = core._malloc(argBytes.length + 1);
  const inputAt = core._malloc(input.length + 1);
  try {
    if (argsAt === 0 || inputAt === 0) throw new OutOfMemory();
    core.HEAPU8.set(argBytes, argsAt);
    core.HEAPU8.set(input, inputAt);
    const at = core._wvp_plan(argsAt, argBytes.length, inputAt, input.length, inputEnds ? 1 : 0);
    const run = unpack(core.HEAPU8.slice(at, at + core._wvp_plan_size()));
    if (run.outOfMemory) throw new OutOfMemory();
    return run;
  } finally {
    if (argsAt !== 0) core._free(argsAt);
    if (inputAt !== 0) core._free(inputAt);
  }
}

// The fields of a record of data, separated by the unit separator.
const fields = (body) => decoder.decode(body).split(String.fromCharCode(0x1f));

const number = (text) => (text === '' ? null : Number(text));

// A result line as data: its sizes as numbers (null where the line has none), the yields as the
// core wrote them.
function resultLine([section, kind, label, xl, l, m, surplus, energy, ...rest]) {
  const [critical, sufficient, recommended, text, id] = rest;
  return {
    id,
    section,
    kind,
    label,
    xl: number(xl),
    l: number(l),
    m: number(m),
    surplus,
    energy: number(energy),
    critical,
    sufficient,
    recommended,
    text,
  };
}

// A flow of the plan's chain: its amount and terms as the core holds them (null where the flow
// has no amount, its sizes standing side by side), the marks as flags.
function flow([id, source, target, good, held, amount, made, factor, marks, ...rest]) {
  const terms = [];
  for (let at = 0; at + 1 < rest.length; at += 2) {
    terms.push({ of: rest[at], value: Number(rest[at + 1]) });
  }
  return {
    id,
    source,
    target,
    good,
    held: { i: 'int32', d: 'double', f: 'float' }[held],
    amount: number(amount),
    made,
    factor: Number(factor),
    terms,
    wrapped: marks.includes('w'),
    manual: marks.includes('m'),
    rounded: marks.includes('r'),
  };
}

// Takes apart the records of a run: tag byte, 32-bit little-endian length, bytes.
function unpack(bytes) {
  const run = {
    status: null,
    waiting: null,
    reads: [],
    output: '',
    errors: '',
    files: [],
    lines: [],
    flows: [],
    entered: [], // the counts entered per size: mine yields per type, the standing solar plants
    wraps: 0,
    notes: '',
    warning: '',
    legend: '',
    dropped: 0, // the lines of output before the kept ones
    outOfMemory: false,
  };
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let request = null;
  let file = null;
  for (let at = 0; at + 5 <= bytes.length; ) {
    const tag = String.fromCharCode(bytes[at]);
    const size = view.getUint32(at + 1, true);
    const body = bytes.subarray(at + 5, at + 5 + size);
    at += 5 + size;
    if (tag === 'R' || tag === 'W') {
      request = {
        kind: KINDS[String.fromCharCode(body[0])],
        choices: decoder.decode(body.subarray(1)),
        prompt: '',
        answer: '',
      };
      if (tag === 'W') run.waiting = request;
      else run.reads.push(request);
    } else if (tag === 'P') {
      request.prompt = decoder.decode(body);
    } else if (tag === 'G') {
      const [topic, race, based, computed] = fields(body);
      request.group = { topic, race, based, computed };
    } else if (tag === 'L') {
      run.lines.push(resultLine(fields(body)));
    } else if (tag === 'V') {
      run.flows.push(flow(fields(body)));
    } else if (tag === 'I') {
      const [group, m, l, xl] = fields(body);
      run.entered.push({ group, m: number(m), l: number(l), xl: number(xl) });
    } else if (tag === 'N') {
      run.wraps = Number(decoder.decode(body));
    } else if (tag === 'H') {
      run.notes = decoder.decode(body);
    } else if (tag === 'X') {
      run.warning = decoder.decode(body);
    } else if (tag === 'Y') {
      run.legend = decoder.decode(body);
    } else if (tag === 'A') {
      request.answer = decoder.decode(body);
    } else if (tag === 'S') {
      run.status = Number(decoder.decode(body));
    } else if (tag === 'O') {
      run.output = decoder.decode(body);
    } else if (tag === 'E') {
      run.errors = decoder.decode(body);
    } else if (tag === 'F') {
      file = { name: decoder.decode(body), bytes: null };
      run.files.push(file);
    } else if (tag === 'B') {
      file.bytes = body.slice();
    } else if (tag === 'D') {
      run.dropped = Number(decoder.decode(body));
    } else if (tag === 'M') {
      run.outOfMemory = true;
    }
  }
  return run;
}
