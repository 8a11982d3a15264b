// The switches the page offers, in the one order in which it passes them, and those that change
// the questions (the others change only what is written).
export const OPTIONS = [
  { flag: '-xl', text: 'XL-Varianten (Minen und Fabriken auch in XL)' },
  { flag: '-or', text: 'Fünf weitere Völker' },
  { flag: '-d', text: 'Ergebnisse als Datei (Ergebnis.txt)' },
  { flag: '-br', text: 'Übersicht der Variablen (Eingaben-Variablen.txt)' },
  { flag: '-es', text: 'Unberücksichtigten EZ-Überschuss zeigen' },
  { flag: '-m', text: 'Berechnete Werte von Hand ersetzen' },
  { flag: '-h', text: 'Hilfedatei (readme.txt)' },
];
export const QUESTION_OPTIONS = ['-xl', '-or', '-d', '-m'];

export const questionOptions = (args) => args.filter((flag) => QUESTION_OPTIONS.includes(flag));

export const inPageOrder = (flags) =>
  OPTIONS.map((option) => option.flag).filter((flag) => flags.includes(flag));
