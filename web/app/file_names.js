// The names of answers files: the plan's name and the options its questions need, and the name
// a loaded file gives back.
import { questionOptions } from './options.js';
import { cleanName } from './plan_code.js';

const PREFIX = 'Antworten-';

const fileSafe = (planName) => planName.replace(/[^A-Za-z0-9ÄÖÜäöüß-]/g, '_').slice(0, 40);

export function answersFileName(planName, args) {
  const name = fileSafe(planName);
  const flags = questionOptions(args).map((flag) => flag.slice(1));
  return [PREFIX.slice(0, -1), name, ...flags].join('-') + '.txt';
}

// The build list from one plan to another.
export const buildListFileName = (from, to) => `Ausbau-${fileSafe(from)}-zu-${fileSafe(to)}.txt`;

// The plan's name in a file's name: the part after "Antworten-" and before ".txt" as written,
// less a browser's " (2)" and less the options the file fits, as the page writes them. A file
// not named so gives its name less ".txt". '' where nothing is left.
export function nameFromFile(fileName, args) {
  let name = fileName.replace(/\.txt$/i, '').replace(/ \(\d+\)$/, '');
  if (name.startsWith(PREFIX)) {
    name = name.slice(PREFIX.length);
    const tokens = questionOptions(args).join('');
    if (tokens !== '' && name.endsWith(tokens) && name.length > tokens.length) {
      name = name.slice(0, -tokens.length);
    }
  }
  return cleanName(name);
}
