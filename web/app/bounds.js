// How much the page reads of a file: more than any answers file holds.
export const LARGEST_FILE = 1048576;
export const TOO_LARGE =
  'Die Datei ist größer als 1 MiB (1.048.576 Bytes); so lang ist keine Antwortdatei.';
