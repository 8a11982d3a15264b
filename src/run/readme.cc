/*
 * Builds the whole readme in memory as UTF-8 with "\n" and hands it to Files as a single record,
 * which translates it to the file's Latin-1 and CR LF. The explanation of the mine yields is
 * shared with the legend of the result file.
 */
#include "run/readme.h"

#include <string>

#include "run/legend.h"

namespace wvp {

void writeReadme(Files& files) {
  // Adjacent literals join without a break, so only "\n" ends a line in the file, and a space at
  // the end of a literal separates two words. Unlike a Text, these literals are not checked when
  // compiling: keep to characters up to U+00FF.
  std::string readme =
      "Rechtliches (wie üblich):\n"
      "Ich kann nicht dafür garantieren dass das Programm fehlerfrei arbeitet,\n"
      "sämtliche Schäden die durch die Nutzung des Programms entstehen hat der Benutzer zu "
      "tragen.\n\n"
      "Das Programm errechnet wieviele Fabriken welchen Typs man braucht, um eine gewünschte "
      "Anzahl an Fabriken über einen selbstversorgenden Komplex zu versorgen.\n\n"
      "WICHTIG:\n"
      "Die Fabrikaufzählung am Ende enthält nur die Versorgungsfabriken (Ausnahme: SKWs), sollte "
      "man Minen, Nahrungs- oder Kristallfabriken als Verkaufsfabriken angegeben haben, stehen "
      "diese NICHT in der Endauflistung."
      // The space before the first line end belongs to the text.
      "\n\nDie Fabriken Level 1 und 2 werden allgemein, die Fabriken Level 3 jedoch je Rasse "
      "angegeben. \n\n"
      "Das Programm berechnet die Anzahl der Nahrungsfabriken so, dass ein leichter Überschuss "
      "entsteht.\n"
      "Diese Überschüsse werden mit 'M', 'S' oder '-' angegeben,\n"
      "im Falle von M entspricht der Überschuss einer M Fabrik, S ist die Hälfte von M und '-' "
      "kein Überschuss\n"
      "Es wäre auch möglich das bei den Überschüssen ein F auftaucht, das bedeutet dann Fehler "
      "und für mich Arbeit *ächtz*"
      "\n\nSollten falsche Ergebnisse auftreten, kann mit dem Kommandozeilenparameter -br eine "
      "Übersicht über die Variablen erstellt und an mich übermittelt werden"
      "\n\nDie Ausbeute, die Silizium- bzw. Erzminen haben müssen, um die anderen Fabriken "
      "versorgen zu können\n"
      "wird in 3 bzw. 2 Werten angegeben:\n\n";
  // The shared terms stop at a comma with no space or line end, so the next literal has to supply
  // the line break and the indent.
  readme += kMineYieldTerms.text();
  readme +=
      "\n"
      "          nur ein sehr geringer EZ-Überschuss an"
      // -m is deliberately not listed.
      "\n\nKommandozeilenparameter:\n"
      "-h  Erstellt diese Readme\n"
      "-xl Rechnet mit (noch) nicht vorhandenen XL und L Fabriken für Kristalle, Mineralien und "
      "Nahrung\n"
      "-or Fügt der Berechnung 5 zusätztliche Rassen hinzu\n"
      "-d  Gibt die Ergebnisse in einer Datei aus\n"
      "-br Gibt die Werte aller Variablen in einer Eingaben-Variablen.txt aus\n"
      "-es Gibt die bei der Berechnung unberücksichtigte SKW-Kapazität ebenfalls (in EZ) aus"
      "\n\n\nWerksverbundplan Version 1.7\n"
      "Autor: Team Werksverbundplan";
  // Truncate replaces a readme left by an earlier run; a failed write is reported by Files and
  // shows up in recordLost.
  files.writeRecord(kReadmeFile, Mode::Truncate, readme);
}

}  // namespace wvp
