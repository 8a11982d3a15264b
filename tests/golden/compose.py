#!/usr/bin/env python3
"""Composes the golden data of the whole-run tests.

Each scenario is a command line, the console input and (optionally) files that
exist before the run. A small model of one run, written from the program's
texts and formulas and never from its C++ sources, produces the expected
console output, stderr, exit status, the files left in the working directory
and how many input lines the run fetches.

Run from anywhere:  python3 tests/golden/compose.py
It rewrites every scenario folder listed at the end of this file.
"""

import os
import re
import shutil
import struct
from decimal import Decimal, ROUND_HALF_UP

HERE = os.path.dirname(os.path.abspath(__file__))

CREDIT_NAME = "Team Werksverbundplan"
CREDIT_LINE = "Autor: Team Werksverbundplan"
EOF_MESSAGE = "werksverbundplan: Eingabe beendet vor der Antwort auf eine Frage\n"

# Doubles one unit in the last place away from the nearest double of their short decimal.
SILICON_ENERGY = float.fromhex("0x1.2999999999999p+5")  # 37.199999999999996
ORE_DIV_L = float.fromhex("0x1.c8cccccccccccp+4")  # 28.549999999999997
ORE_DIV_XL = float.fromhex("0x1.c8cccccccccccp+5")  # 57.099999999999994
HALF_UP = float.fromhex("0x1.f5c28f5c28f5dp-2")  # 0.49000000000000005
assert repr(SILICON_ENERGY) == "37.199999999999996"
assert repr(ORE_DIV_L) == "28.549999999999997"
assert repr(ORE_DIV_XL) == "57.099999999999994"
assert repr(HALF_UP) == "0.49000000000000005"

INT_MIN = -(1 << 31)
INT_MAX = (1 << 31) - 1


# ---------------------------------------------------------------- arithmetic

def i32(x):
    """Wraps an exact integer to 32-bit two's complement."""
    x &= 0xFFFFFFFF
    return x - (1 << 32) if x >= (1 << 31) else x


def tdiv(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b > 0) else -q


def tmod(a, b):
    return a - b * tdiv(a, b)


def to_int(x):
    """double -> int32: truncation toward zero, saturating."""
    if x != x:
        return 0
    if x >= 2147483648.0:
        return INT_MAX
    if x <= -2147483649.0:
        return INT_MIN
    return int(x)


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def fmt0(x):
    """printf "%.0f": half away from zero on the exact binary value."""
    if x == float("inf"):
        return "inf"
    if x == float("-inf"):
        return "-inf"
    r = Decimal(x).quantize(Decimal(1), rounding=ROUND_HALF_UP)
    s = str(int(r))
    if s == "0" and struct.pack("<d", x)[7] & 0x80:
        s = "-0"
    return s


def surplus_units(n):
    if n == 0:
        return 0
    r = tmod(n, 5)
    if r == 4:
        return 1
    if tmod(r, 2) != 0:
        return 1
    return 2


def crystal_fabs_for_large(n):
    if n <= 1:
        return 3 if n == 1 else 0
    return i32(5 * (n // 2) + 3 * (n % 2))


def surplus_letter(k):
    return {0: "-", 1: "S", 2: "M"}.get(k, "F")


def split_sizes(units, large):
    if large:
        xl = tdiv(units, 10)
        rest_xl = tmod(units, 10)
    else:
        xl = 0
        rest_xl = units
    l = tdiv(rest_xl, 5)
    rest_l = tmod(rest_xl, 5)
    m = tdiv(rest_l, 2)
    rest = tmod(rest_l, 2)
    return xl, l, m, rest_xl, rest_l, rest


# ---------------------------------------------------------------- texts

BANNER = (
    "Werksverbundplan\nVersion 1.7\n"
    + CREDIT_LINE
    + "\n\n\nBedienung:\n\n"
    + "Einfach die Anzahl der jeweiligen Verkaufsproduktfabriken eingeben.\n\n"
    + "Bei den Minen muss jeweils die Gesamtausbeute\ndes jeweiligen Typs eingegeben werden\n\n"
    + "L2 (+L1) Fabriken sind Level-2 Fabriken mit zugehoeriger\nLevel-1 Fabrik (z.B. Raumspritbrennerei und Agrarzentrum)\n\n"
    + "ACHTUNG: Mit Ausnahme der Sonnenkraftwerke, erscheinen die\n         eingegebenen Fabriken NICHT in der Enduebersicht.\n\n\n"
)

Q_EXTRA = "Zusaetzliche Voelker mit Namen versehen? (j/n) "
Q_ECHO = "Eingaben ebenfalls in einer Datei ausgeben? (j/n) "

README = (
    "Rechtliches (wie üblich):\n"
    "Ich kann nicht dafür garantieren dass das Programm fehlerfrei arbeitet,\n"
    "sämtliche Schäden die durch die Nutzung des Programms entstehen hat der Benutzer zu tragen.\n\n"
    "Das Programm errechnet wieviele Fabriken welchen Typs man braucht, um eine gewünschte Anzahl an Fabriken über einen selbstversorgenden Komplex zu versorgen.\n\n"
    "WICHTIG:\n"
    "Die Fabrikaufzählung am Ende enthält nur die Versorgungsfabriken (Ausnahme: SKWs), sollte man Minen, Nahrungs- oder Kristallfabriken als Verkaufsfabriken angegeben haben, stehen diese NICHT in der Endauflistung."
    # how the counts are entered, and the food surpluses
    "\n\nDie Fabriken Level 1 und 2 werden allgemein, die Fabriken Level 3 jedoch je Rasse angegeben. \n\n"
    "Das Programm berechnet die Anzahl der Nahrungsfabriken so, dass ein leichter Überschuss entsteht.\n"
    "Diese Überschüsse werden mit 'M', 'S' oder '-' angegeben,\n"
    "im Falle von M entspricht der Überschuss einer M Fabrik, S ist die Hälfte von M und '-' kein Überschuss\n"
    "Es wäre auch möglich das bei den Überschüssen ein F auftaucht, das bedeutet dann Fehler und für mich Arbeit *ächtz*"
    # the variable dump
    "\n\nSollten falsche Ergebnisse auftreten, kann mit dem Kommandozeilenparameter -br eine Übersicht über die Variablen erstellt und an mich übermittelt werden"
    # the three mine yields
    "\n\nDie Ausbeute, die Silizium- bzw. Erzminen haben müssen, um die anderen Fabriken versorgen zu können\n"
    "wird in 3 bzw. 2 Werten angegeben:\n\n"
    "Empfohlen: Es wird etwas mehr produziert als für die konstante Versorgung der Fabriken nötig ist,\n"
    "           was einen einen gewissen Spielraum für Ausbauten lässt.\n\n"
    "Ausreichend: Produziert genug um alle Fabriken konstant zu versorgen\n"
    "             und (bei Silizium) die Energiezellen- und Kristallüberschüsse herzustellen\n\n"
    "Kritisch: Das Silizium reicht gerade um die Level 3 (Silizium) Endfabriken zu versorgen und den Bedarf an\n"
    "          Energiezellen zu decken Kristallfabriken und Sonnenkraftwerke, möglicherweise auch andere\n"
    "          siliziumbasierende Fabriken, werden öfters stillstehen und es fällt, wenn überhaupt,\n"
    "          nur ein sehr geringer EZ-Überschuss an"
    # the switches
    "\n\nKommandozeilenparameter:\n"
    "-h  Erstellt diese Readme\n"
    "-xl Rechnet mit (noch) nicht vorhandenen XL und L Fabriken für Kristalle, Mineralien und Nahrung\n"
    "-or Fügt der Berechnung 5 zusätztliche Rassen hinzu\n"
    "-d  Gibt die Ergebnisse in einer Datei aus\n"
    "-br Gibt die Werte aller Variablen in einer Eingaben-Variablen.txt aus\n"
    "-es Gibt die bei der Berechnung unberücksichtigte SKW-Kapazität ebenfalls (in EZ) aus"
    # the credit
    "\n\n\nWerksverbundplan Version 1.7\n"
    + CREDIT_LINE
)

LEGEND = (
    "\n\n\nEmpfohlen: Es wird etwas mehr produziert als für die konstante Versorgung der Fabriken nötig ist,\n"
    "           was einen einen gewissen Spielraum für Ausbauten lässt.\n\n"
    "Ausreichend: Produziert genug um alle Fabriken konstant zu versorgen\n"
    "             und (bei Silizium) die Energiezellen- und Kristallüberschüsse herzustellen\n\n"
    "Kritisch: Das Silizium reicht gerade um die Level 3 (Silizium) Endfabriken zu versorgen und den Bedarf an\n"
    "          Energiezellen zu decken Kristallfabriken und Sonnenkraftwerke, möglicherweise auch andere\n"
    "          siliziumbasierende Fabriken, werden öfters stillstehen und es fällt, wenn überhaupt, nur ein sehr geringer\n"
    "          EZ-Überschuss an\n\n\n\n\n\n"
    "Werksverbundplan Version 1.7, " + CREDIT_NAME
)

# Level-3 prompts of the main races: (ore-based, silicon-based).
MAIN_RACE_PROMPTS = [
    ("\nArgonische erzbasierende Level 3 Fabriken (z.B. Munitionsfabrik): ",
     "Argonische siliziumbasierende Level 3 Fabriken (z.B. Chip-Werk): "),
    ("Boronische erzbasierende Level 3 Fabriken (z.B. GPIK-Schmiede): ",
     "Boronische siliziumbasierende Level 3 Fabriken (z.B. Computerwerk): "),
    ("Paranidische erzbasierende Level 3 Fabriken (z.B. GSWG-Schmiede): ",
     "Paranidische siliziumbasierende Level 3 Fabriken (z.B. Quantumr. Fabrik): "),
    ("Split erzbasierende Level 3 Fabriken (z.B. Geschuetzturmfabrik): ",
     "Split siliziumbasierende Level 3 Fabriken (z.B. Chip-Werk): "),
    ("Teladianische erzbasierende Level 3 Fabriken (z.B. SQUASH-Minenanlage): ",
     "Teladianische siliziumbasierende Level 3 Fabriken (z.B. Computerwerk): "),
]

# Extra races: answer 'j' prompts, answer 'n' prompts.
EXTRA_RACE_PROMPTS = {
    "j": [
        ("Piraten erzbasierende Level 3 Fabriken: ", "Piraten siliziumbasierende Level 3 Fabriken: "),
        ("Xenon erzbasierende Level 3 Fabriken: ", "Xenon siliziumbasierende Level 3 Fabriken: "),
        ("Khaak erzbasierende Level 3 Fabriken (z.B. GKE-Schmiede): ", "Khaak siliziumbasierende Level 3 Fabriken: "),
        ("Yaki erzbasierende Level 3 Fabriken (z.B. Raketenfabrik Disruptorrakete): ", "Yaki siliziumbasierende Level 3 Fabriken: "),
        ("Terranische erzbasierende Level 3 Fabriken (z.B. Raketenfabrik Hammerhai): ", "Terranische siliziumbasierende Level 3 Fabriken: "),
    ],
    "n": [
        ("Rasse%d erzbasierende Level 3 Fabriken: " % k, "Rasse%d siliziumbasierende Level 3 Fabriken: " % k)
        for k in range(1, 6)
    ],
}

RACE_DUMP_LETTERS = "ABPSTVXKYE"

TRANSCRIPT_LEVEL3 = (
    "\n\n\nGefechtskopffabriken: %i\nKampfdrohnenmanufakturen: %i\nSatellitenfertigungen (beide Typen): %i"
    "\n\n\nLevel 3 Fabriken (Erz):\n\nArgonen: %i\nBoronen: %i\nParaniden: %i\nSplit: %i\nTeladi: %i"
    "\n\n\nLevel 3 Fabriken (Silizium):\n\nArgonen: %i\nBoronen: %i\nParaniden: %i\nSplit: %i\nTeladi: %i"
)
TRANSCRIPT_EXTRA = {
    "j": "\n\n\nLevel 3 Fabriken (Erz):\n\nPiraten: %i\nXenon: %i\nKhaak: %i\nYaki: %i\nTerraner: %i"
         "\n\n\nLevel 3 Fabriken (Silizium):\n\nPiraten: %i\nXenon: %i\nKhaak: %i\nYaki: %i\nTerraner: %i",
    "n": "\n\n\nLevel 3 Fabriken (Erz):\n\nRasse1: %i\nRasse2: %i\nRasse3: %i\nRasse4: %i\nRasse5: %i"
         "\n\n\nLevel 3 Fabriken (Silizium):\n\nRasse1: %i\nRasse2: %i\nRasse3: %i\nRasse4: %i\nRasse5: %i",
}
CRYSTAL_WORD = {"a": "Argonen", "b": "Boronen", "p": "Paraniden", "s": "Split",
                "t": "Teladi", "u": "-keine Zuordnung-"}

CRYSTAL_CONSOLE_LABEL = {
    "a": "\nArgonische Kristallfabriken:        ",
    "b": "\nBoronische Kristallfabriken:        ",
    "p": "\nParanidische Kristallfabriken:      ",
    "s": "\nSplit Kristallfabriken:             ",
    "t": "\nTeladianische Kristallfabriken:     ",
    "u": "\nKristallfabriken:                   ",
}
CRYSTAL_FILE_LABEL = {
    "a": "\nArgon Kristallfabriken:                          ",
    "b": "\nBoron Kristallfabriken:                          ",
    "p": "\nParanid Kristallfabriken:                        ",
    "s": "\nSplit Kristallfabriken:                          ",
    "t": "\nTeladi Kristallfabriken:                         ",
    "u": "\nKristallfabriken:                                ",
}
for _t in CRYSTAL_CONSOLE_LABEL.values():
    assert len(_t) == 37, _t
for _t in CRYSTAL_FILE_LABEL.values():
    assert len(_t) == 50, _t

# Food chain rows: kind, count key, units dump label, surplus dump label,
# console label, file label, error subject (console, file), crystal letter.
# Extra-race rows carry label pairs for the answers 'j' and 'n'.
FOOD_ROWS = [
    dict(kind="product", key="warhead", unitsDump="\n\nASNP: %i ",
         console="\n\nRheimwerke und Agrarzentren:               ",
         file="\n\nRheimwerke und Agrarzentren:                     ",
         err=("Rheimwerkanzahl", "Rheimwerkanzahl")),
    dict(kind="product", key="drone", unitsDump="\nSSNP: %i ",
         console="\nMassom-Muehlen und Scruffin-Plantagen:     ",
         file="\nMassom-Mühlen und Scruffin-Plantagen:            ",
         err=("Massom-Muehlen", "Massom-Mühlen")),
    dict(kind="product", key="satellite", unitsDump="\nPSNP: %i ",
         console="\nRaumschmieden und Schneckenfarmen:         ",
         file="\nRaumschmieden und Schneckenfarmen:               ",
         err=("Raumschmiedenanzahl", "Raumschmiedenanzahl")),
    dict(kind="main", race=0, letter="a", unitsDump="\nANP: %i ", surplusDump="\nANÜ: %i",
         console="\n\nCahoonapressen und Ranches:                ",
         file="\n\nCahoonapressen und Ranches:                      ",
         err=("Cahoonapressenanzahl", "Cahoonapressenanzahl")),
    dict(kind="main", race=1, letter="b", unitsDump="\nBNP: %i ", surplusDump="\nBNÜ: %i",
         console="\nBoFuChemielabore und BoGasProdunktionen:   ",
         file="\nBoFuChemielabore und BoGasProdunktionen:         ",
         err=("BoFuChemielaboranzahl", "BoFuChemielaboranzahl")),
    dict(kind="main", race=2, letter="p", unitsDump="\nPNP: %i ", surplusDump="\nPNÜ: %i",
         console="\nSoyereien und Soyfarmen:                   ",
         file="\nSoyereien und Soyfarmen:                         ",
         err=("Soyereianzahl", "Soyereianzahl")),
    dict(kind="main", race=3, letter="s", unitsDump="\nSNP: %i ", surplusDump="\nSNÜ: %i",
         console="\nRastar-Raffinerien und Cheltaquarien:      ",
         file="\nRastar-Raffinerien und Cheltaquarien:            ",
         err=("Rastar-Raffinerieanzahl", "Rastar-Raffinerieanzahl")),
    dict(kind="main", race=4, letter="t", unitsDump="\nTNP: %i ", surplusDump="\nTNÜ: %i",
         console="\nSonnenblumenoelraffinerien und Gewaechsst: ",
         file="\nSonnenblumenölraffinerien und Gewächsstationen:  ",
         err=("Sonnenblumenoelraffinerieanzahl", "Sonnenblumenölraffinerieanzahl")),
    dict(kind="extra", race=5, unitsDump="\nVNP: %i ",
         console={"j": "\n\nPiraten L2+L1Fabriken:                     ",
                  "n": "\n\nRasse1 L2+L1Fabriken:                      "},
         file={"j": "\n\nPiraten L2+L1Fabriken:                           ",
               "n": "\n\nRasse1 L2+L1Fabriken:                            "},
         err=("L2Fabanzahl Piraten", "L2Fabanzahl Piraten")),
    dict(kind="extra", race=6, unitsDump="\nXNP: %i ",
         console={"j": "\nXenon L2+L1Fabriken:                       ",
                  "n": "\nRasse2 L2+L1Fabriken:                      "},
         file={"j": "\nXenon L2+L1Fabriken:                             ",
               "n": "\nRasse2 L2+L1Fabriken:                            "},
         err=("L2Fabanzahl Xenon", "L2Fabanzahl Xenon")),
    dict(kind="extra", race=7, unitsDump="\nKNP: %i ",
         console={"j": "\nKhaak L2+L1Fabriken:                       ",
                  "n": "\nRasse3 L2+L1Fabriken:                      "},
         file={"j": "\nKhaak L2+L1Fabriken:                             ",
               "n": "\nRasse3 L2+L1Fabriken:                            "},
         err=("L2Fabanzahl Khaak", "L2Fabanzahl Khaak")),
    dict(kind="extra", race=8, unitsDump="\nYNP: %i ",
         console={"j": "\nYaki L2+L1Fabriken:                        ",
                  "n": "\nRasse4 L2+L1Fabriken:                      "},
         file={"j": "\nYaki L2+L1Fabriken:                              ",
               "n": "\nRasse4 L2+L1Fabriken:                            "},
         err=("L2Fabanzahl Yaki", "L2Fabanzahl Yaki")),
    dict(kind="extra", race=9, unitsDump="\nENP: %i ",
         console={"j": "\nTerraner L2+L1Fabriken:                    ",
                  "n": "\nRasse5 L2+L1Fabriken:                      "},
         file={"j": "\nTerraner L2+L1Fabriken:                          ",
               "n": "\nRasse5 L2+L1Fabriken:                            "},
         err=("L2Fabanzahl Terraner", "L2Fabanzahl Terraner")),
]


def _label_len(s):
    return len(s.lstrip("\n"))


for _row in FOOD_ROWS:
    for _c in (_row["console"].values() if isinstance(_row["console"], dict) else [_row["console"]]):
        assert _label_len(_c) == 43, repr(_c)
    for _f in (_row["file"].values() if isinstance(_row["file"], dict) else [_row["file"]]):
        assert _label_len(_f) == 49, repr(_f)


# ---------------------------------------------------------------- one run

class EndOfInputAtQuestion(Exception):
    pass


class Run:
    DUMP = "Eingaben-Variablen.txt"
    RESULT = "Ergebnis.txt"
    TRANSCRIPT = "Eingaben.txt"

    def __init__(self, args, stdin, before):
        self.args = args
        data = stdin
        self.lines = []
        while data:
            k = data.find("\n")
            if k < 0:
                self.lines.append(data)
                data = ""
            else:
                self.lines.append(data[:k + 1])
                data = data[k + 1:]
        self.pending = ""
        self.lines_read = 0
        self.out = []
        self.files = {name: bytes(content) for name, content in before.items()}

    # -- console
    def p(self, text):
        self.out.append(text)

    def peek(self):
        if not self.pending:
            if not self.lines:
                return None
            self.pending = self.lines.pop(0)
            self.lines_read += 1
        return self.pending[0]

    def take(self):
        c = self.peek()
        if c is not None:
            self.pending = self.pending[1:]
        return c

    def discard(self):
        self.pending = ""

    def read_char(self):
        return self.take()

    def read_number(self, old):
        while True:
            c = self.peek()
            if c is None:
                return old
            if c in " \t\n\r\v\f":
                self.take()
                continue
            break
        neg = False
        if c in "+-":
            self.take()
            neg = c == "-"
            c = self.peek()
            if c is None:
                return old
        hexd = "0123456789abcdefABCDEF"
        if c == "0":
            self.take()
            c2 = self.peek()
            if c2 is not None and c2 in "xX":
                self.take()
                c3 = self.peek()
                if c3 is None or c3 not in hexd:
                    return old
                digits = ""
                while self.peek() is not None and self.peek() in hexd:
                    digits += self.take()
                value = int(digits, 16)
            else:
                digits = "0"
                while self.peek() is not None and self.peek() in "01234567":
                    digits += self.take()
                value = int(digits, 8)
        elif c in "0123456789":
            digits = ""
            while self.peek() is not None and self.peek() in "0123456789":
                digits += self.take()
            value = int(digits, 10)
        else:
            return old
        if neg:
            value = -value
        return max(INT_MIN, min(INT_MAX, value))

    def read_real(self, old):
        while True:
            c = self.peek()
            if c is None:
                return old
            if c in " \t\n\r\v\f":
                self.take()
                continue
            break
        m = re.match(r"[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?", self.pending)
        if not m:
            if self.pending[0] in "+-":
                self.take()
            return old
        self.pending = self.pending[m.end():]
        return f32(float(m.group(0)))

    def ask_choice(self, prompt, letters):
        while True:
            self.discard()
            self.p(prompt)
            c = self.read_char()
            if c is None:
                raise EndOfInputAtQuestion()
            if "A" <= c <= "Z":
                c = c.lower()
            if c in letters:
                return c

    # -- files
    def record(self, name, truncate, text):
        data = text.replace("\n", "\r\n").encode("latin-1")
        if truncate or name not in self.files:
            self.files[name] = data
        else:
            self.files[name] += data

    # -- the run
    def execute(self):
        try:
            self.steps()
            return "".join(self.out), "", 0
        except EndOfInputAtQuestion:
            # A message on stderr starts on a line of its own: behind a prompt with a line end.
            out = "".join(self.out)
            return out, ("" if out.endswith("\n") else "\n") + EOF_MESSAGE, 1

    def steps(self):
        o = dict(help=0, dump=0, large=0, extra=0, result=0, spare=0, manual=0,
                 names="\0", echo="\0")
        self.o = o
        self.p(BANNER)
        for arg in self.args:
            if len(arg) < 2:
                continue
            c2 = arg[1].lower() if "A" <= arg[1] <= "Z" else arg[1]
            c3 = arg[2] if len(arg) > 2 else "\0"
            c3 = c3.lower() if "A" <= c3 <= "Z" else c3
            if c2 == "h":
                self.record("readme.txt", True, README)
                o["help"] = 1
            elif c2 == "b" and c3 == "r":
                o["dump"] = 1
            elif c2 == "x" and c3 == "l":
                o["large"] = 1
            elif c2 == "o" and c3 == "r":
                if o["names"] not in ("j", "n"):
                    o["names"] = self.ask_choice(Q_EXTRA, "jn")
                o["extra"] = 1
            elif c2 == "d":
                if o["echo"] not in ("j", "n"):
                    o["echo"] = self.ask_choice(Q_ECHO, "jn")
                o["result"] = 1
            elif c2 == "m":
                o["manual"] = 1
            elif c2 == "e" and c3 == "s":
                o["spare"] = 1
        if o["dump"]:
            h = "Kommandozeilenparameter: BR"
            if o["help"]:
                h += " H"
            if o["large"]:
                h += " XL"
            if o["extra"]:
                h += " OR%c" % o["names"]
            if o["result"]:
                h += " D"
            if o["manual"]:
                h += " M"
            if o["spare"]:
                h += " ES"
            self.record(self.DUMP, True, h)
        self.plant_inputs()
        self.level3_inputs()
        self.energy_balance()
        self.food_chains()
        self.mines()
        if o["result"]:
            self.record(self.RESULT, False, LEGEND)
        self.closing_hints()
        self.p("\n\nZum Beenden Enter druecken")
        self.read_char()
        self.read_char()

    def transcript(self, truncate, text):
        if self.o["echo"] == "j":
            self.record(self.TRANSCRIPT, truncate, text)

    def dump(self, text):
        if self.o["dump"]:
            self.record(self.DUMP, False, text)

    def plant_inputs(self):
        o = self.o
        large = o["large"]
        self.sm = self.sl = self.sxl = 0
        self.p("Sonnenkraftwerke M: ")
        self.sm = self.read_number(self.sm)
        self.entered_capacity = i32(276 * self.sm)
        self.p("Sonnenkraftwerke L: ")
        self.sl = self.read_number(self.sl)
        self.entered_l_odd = tmod(self.sl, 2)
        self.entered_capacity = i32(self.entered_capacity + 690 * self.sl)
        self.p("Sonnenkraftwerke XL: ")
        self.sxl = self.read_number(self.sxl)
        self.entered_capacity = i32(self.entered_capacity + 1380 * self.sxl)

        y = 0
        self.p("\nErzminen M Ausbeute: ")
        y = self.read_number(y)
        self.transcript(True, "Erzminen Ausbeute:\n\nTyp M: %i" % y)
        self.ore_units = i32(2 * y)
        y = 0
        self.p("Erzminen L Ausbeute: ")
        y = self.read_number(y)
        self.transcript(False, "\nTyp L: %i" % y)
        self.ore_units = i32(self.ore_units + 5 * y)
        y = 0
        if large:
            self.p("Erzminen XL Ausbeute: ")
            y = self.read_number(y)
            self.transcript(False, "\nTyp XL: %i" % y)
            self.ore_units = i32(self.ore_units + 10 * y)
            y = 0
        self.p("Siliziumminen M Ausbeute: ")
        y = self.read_number(y)
        self.transcript(False, "\n\n\nSiliziumminen Ausbeute:\n\nTyp M: %i" % y)
        self.sil_units = i32(2 * y)
        y = 0
        self.p("Siliziumminen L Ausbeute: ")
        y = self.read_number(y)
        self.transcript(False, "\nTyp L: %i" % y)
        self.sil_units = i32(self.sil_units + 5 * y)
        y = 0
        if large:
            self.p("Siliziumminen XL Ausbeute: ")
            y = self.read_number(y)
            self.transcript(False, "\nTyp XL: %i" % y)
            self.sil_units = i32(self.sil_units + 10 * y)
            y = 0

        em = el = exl = 0
        self.p("\nLevel 1 Fabriken Typ M: ")
        em = self.read_number(em)
        self.p("Level 1 Fabriken Typ L: ")
        el = self.read_number(el)
        self.transcript(False, "\n\n\nSonnenkraftwerke:\n\nTyp M: %i\nTyp L: %i\nTyp XL: %i\n\n\nLevel 1 Fabriken:\n\nTyp M: %i\nTyp L: %i"
                        % (self.sm, self.sl, self.sxl, em, el))
        if large:
            self.p("Level 1 Fabriken Typ XL: ")
            exl = self.read_number(exl)
            self.transcript(False, "\nTyp XL: %i" % exl)
        self.level1 = i32(2 * em + 5 * el + 10 * exl)
        self.dump("\n\nSKW: M:%i L:%i XL:%i\n\nL1: M%i L%i XL%i G%i"
                  % (self.sm, self.sl, self.sxl, em, el, exl, self.level1))
        self.discard()
        self.p("Level 2 (+L1) Fabriken Typ M: ")
        em = self.read_number(em)
        self.p("Level 2 (+L1) Fabriken Typ L: ")
        el = self.read_number(el)
        self.transcript(False, "\n\n\nLevel 2 (+L1) Fabriken\n\nTyp M: %i\nTyp L: %i" % (em, el))
        if large:
            self.p("Level 2 (+L1) Fabriken Typ XL: ")
            exl = self.read_number(exl)
            self.transcript(False, "\nTyp XL: %i" % exl)
        self.level2 = i32(2 * em + 5 * el + 10 * exl)
        self.dump("\nL2: M%i L%i XL%i G%i" % (em, el, exl, self.level2))

    def level3_inputs(self):
        o = self.o
        self.p("\nGefechtskopffabriken: ")
        self.warhead = self.read_number(0)
        self.warhead_s = surplus_units(self.warhead)
        self.p("Kampfdrohnenmanufakturen: ")
        self.drone = self.read_number(0)
        self.drone_s = surplus_units(self.drone)
        self.p("Satellitenfertigungen (beide Typen): ")
        self.satellite = self.read_number(0)
        self.satellite_s = surplus_units(self.satellite)
        self.races = [dict(ore=0, sil=0, total=0, surplus=0) for _ in range(10)]
        prompts = list(MAIN_RACE_PROMPTS)
        if o["extra"]:
            prompts += EXTRA_RACE_PROMPTS[o["names"]]
        for i, (po, ps) in enumerate(prompts):
            r = self.races[i]
            self.p(po)
            r["ore"] = self.read_number(r["ore"])
            self.p(ps)
            r["sil"] = self.read_number(r["sil"])
            r["total"] = i32(r["ore"] + r["sil"])
            r["surplus"] = surplus_units(r["total"])
            rec = "\n%s: WF%i OF%i NF%i 2O%i" % (RACE_DUMP_LETTERS[i], r["ore"], r["sil"], r["total"], r["surplus"])
            if i == 0:
                rec = ("\n\nGKF: %i 2O%i\nKDF: %i 2O%i\nSBF: %i 2O%i"
                       % (self.warhead, self.warhead_s, self.drone, self.drone_s,
                          self.satellite, self.satellite_s)) + rec
            self.dump(rec)
        self.p("Von welchem Volk werden die Kristallfabriken genommen?\n")
        self.crystal = self.ask_choice("(a=Argonen/b=Boronen/p=Paraniden/s=Split/t=Teladi/u=unbekannt) ", "abpstu")
        if o["echo"] == "j":
            text = TRANSCRIPT_LEVEL3 % tuple(
                [self.warhead, self.drone, self.satellite]
                + [self.races[i]["ore"] for i in range(5)]
                + [self.races[i]["sil"] for i in range(5)])
            if o["extra"]:
                text += TRANSCRIPT_EXTRA[o["names"]] % tuple(
                    [self.races[i]["ore"] for i in range(5, 10)]
                    + [self.races[i]["sil"] for i in range(5, 10)])
            text += "\n\n\nRassenzuordnung der Kristallfabriken: " + CRYSTAL_WORD[self.crystal]
            self.record(self.TRANSCRIPT, False, text)
        self.dump("\n\n%c" % self.crystal.upper())

    def energy_balance(self):
        o = self.o
        n = i32(self.warhead + self.drone + self.satellite + sum(r["total"] for r in self.races))
        demand = self.ore_units * 34.26
        demand = demand + self.sil_units * SILICON_ENERGY
        demand = demand + float(i32(self.level1 * 900))
        demand = demand + float(i32(self.level2 * 1800))
        demand = demand + float(i32(n * 3600))
        self.energy = to_int(demand)
        if o["manual"]:
            self.p("berechneter EZ-Bedarfswert: %i\nmanueller EZ-Bedarfswert: " % self.energy)
            self.energy = self.read_number(self.energy)
        while self.energy > 33740:
            self.sxl = i32(self.sxl + 1)
            self.energy -= 48200
        while self.energy > 9640:
            self.sl = i32(self.sl + 1)
            self.energy -= 24100
        while self.energy > 0:
            self.sm = i32(self.sm + 1)
            self.energy -= 9640
        if o["manual"]:
            self.discard()
            self.p("berechnete SKWs  XL: %i L: %i M: %i\nmanuelle SKWs  XL: " % (self.sxl, self.sl, self.sm))
            self.sxl = self.read_number(self.sxl)
            self.discard()
            self.p("manuelle SKWs  L: ")
            self.sl = self.read_number(self.sl)
            self.discard()
            self.p("manuelle SKWs  M: ")
            self.sm = self.read_number(self.sm)
            self.discard()
        self.dump("\nXL: %i  L: %i  M: %i  E: %i" % (self.sxl, self.sl, self.sm, self.energy))
        surplus = i32(-self.energy)
        spare = i32(1380 * self.sxl + 690 * self.sl + 276 * self.sm - self.entered_capacity)
        if o["large"]:
            self.p("\n\n\n\nSonnenkraftwerke:                          XL: %i  L: %i  M: %i  EZ-Ueber: %i"
                   % (self.sxl, self.sl, self.sm, surplus))
            ftext = ("Sonnenkraftwerke:                                XL: %i  L: %i  M: %i  EZ-Überschuss: %i"
                     % (self.sxl, self.sl, self.sm, surplus))
        else:
            self.p("\n\n\n\nSonnenkraftwerke:                   XL: %i  L: %i  M: %i  EZ-Ueber: %i"
                   % (self.sxl, self.sl, self.sm, surplus))
            ftext = ("Sonnenkraftwerke:                         XL: %i  L: %i  M: %i  EZ-Überschuss: %i"
                     % (self.sxl, self.sl, self.sm, surplus))
        if o["spare"]:
            self.p("\nUnberuecksichtigter EZ-Ueberschuss: %i" % spare)
            ftext += "\nUnberuecksichtigter EZ-Ueberschuss: %i" % spare
        ftext += self.crystal_supply()
        if o["result"]:
            self.record(self.RESULT, True, ftext)

    def crystal_food_units(self):
        if self.o["large"]:
            return i32(10 * self.sxl + 5 * self.sl + 2 * self.sm)
        return i32(2 * self.sm + 2 * crystal_fabs_for_large(self.sl) + 10 * self.sxl)

    def crystal_supply(self):
        """Prints the crystal lines and returns their result-file pieces."""
        c = self.crystal
        odd = tmod(self.sl, 2)
        self.p(CRYSTAL_CONSOLE_LABEL[c])
        f = CRYSTAL_FILE_LABEL[c]
        if self.o["large"]:
            self.p("       XL: %i  L: %i  M: %i" % (self.sxl, self.sl, self.sm))
            f += "XL: %i  L: %i  M: %i" % (self.sxl, self.sl, self.sm)
        else:
            mcount = i32(crystal_fabs_for_large(self.sl) + 5 * self.sxl + self.sm)
            self.p("             M: %i  Ueberschuss: %c" % (mcount, surplus_letter(odd)))
            f += "      M: %i  Überschuss: %c" % (mcount, surplus_letter(odd))
        if c == "u":
            self.p("\nL2 + L1 Fabriken:                   ")
            f += "\nL2 + L1 Fabriken:  "
            if self.o["large"]:
                self.p("       XL: %i  L: %i  M: %i" % (self.sxl, self.sl, self.sm))
                f += "                              XL: %i  L: %i  M: %i" % (self.sxl, self.sl, self.sm)
            else:
                fl = i32(self.sl + 2 * self.sxl)
                fm = i32(self.sm + odd)
                self.p("       L: %i  M: %i  Ueberschuss: %c" % (fl, fm, surplus_letter(odd)))
                f += "                              L: %i  M: %i  Überschuss: %c" % (fl, fm, surplus_letter(odd))
        return f

    def food_chains(self):
        o = self.o
        for row in FOOD_ROWS:
            if row["kind"] == "extra" and not o["extra"]:
                continue
            if row["kind"] == "product":
                count = getattr(self, row["key"])
                if count < 1:
                    continue
                surplus = getattr(self, row["key"] + "_s")
                units = i32(count + surplus)
            else:
                r = self.races[row["race"]]
                units = i32(r["total"] + r["surplus"])
                if row["kind"] == "main" and self.crystal == row["letter"]:
                    cfu = self.crystal_food_units()
                    r["surplus"] = surplus_units(i32(r["total"] + cfu))
                    self.dump(row["surplusDump"] % r["surplus"])
                    units = i32(r["total"] + r["surplus"] + cfu)
                surplus = r["surplus"]
            self.dump(row["unitsDump"] % units)
            xl, l, m, rest_xl, rest_l, rest = split_sizes(units, o["large"])
            self.dump("XL%i/%i " % (xl, rest_xl))
            self.dump("L%i/%i " % (l, rest_l))
            self.dump("M%i/%i " % (m, rest))
            if rest != 0:
                self.p("\n\nFehler in der Berechnung der " + row["err"][0])
                self.record(self.DUMP, False, "\nFehler in der Berechnung der " + row["err"][1])
            clabel = row["console"][o["names"]] if row["kind"] == "extra" else row["console"]
            flabel = row["file"][o["names"]] if row["kind"] == "extra" else row["file"]
            line = clabel
            ftext = flabel
            if o["large"]:
                line += "XL: %i  " % xl
                ftext += "XL: %i  " % xl
            line += "L: %i  M: %i  Ueberschuss: %c" % (l, m, surplus_letter(surplus))
            ftext += "L: %i  M: %i  Überschuss: %c" % (l, m, surplus_letter(surplus))
            self.p(line)
            if o["result"]:
                self.record(self.RESULT, False, ftext)

    def mines(self):
        o = self.o
        large = o["large"]
        rf = o["result"]
        sum_ore = sum(r["ore"] for r in self.races)
        sum_sil = sum(r["sil"] for r in self.races)
        O = i32(self.warhead + sum_ore)
        S = i32(self.drone + self.satellite + sum_sil + 2 * self.sm
                + 2 * crystal_fabs_for_large(self.sl) + 10 * self.sxl)
        K = i32(self.level1 + self.level2 + self.warhead
                + 2 * i32(self.drone + self.satellite + sum_sil) + sum_ore)

        ore = f32(float(i32(O * 150)))
        if o["manual"]:
            self.discard()
            self.p("\nberechneter Erz-Bedarfswert: %s\nmanueller Erz-Bedarfswert: " % fmt0(ore))
            ore = self.read_real(ore)
        self.dump("\n\nME: %s" % fmt0(ore))
        self.p("\n\nMinen (Gesamtausbeute): ")
        if rf:
            self.record(self.RESULT, False, "\n\n\nMinen (Gesamtausbeute): ")
        if ore == 0:
            self.p("\n-kein Erzbedarf-")
            if rf:
                self.record(self.RESULT, False, "\n\n-kein Erzbedarf-")
        if ore > 0:
            d = ORE_DIV_XL if large else ORE_DIV_L
            q = ore / d
            enough = q + HALF_UP
            recommended = (q + float(tdiv(O, 5))) + 11.49
            if large:
                t = "\nErzminen Typ XL                      Ausreichend: %s  Empfohlen: %s"
            else:
                t = "\nErzminen Typ L                      Ausreichend: %s  Empfohlen: %s"
            t = t % (fmt0(enough), fmt0(recommended))
            self.p(t)
            if rf:
                self.record(self.RESULT, False, "\n" + t)

        sil = f32(float(S) * 37.5)
        if o["manual"]:
            self.discard()
            self.p("\nberechneter Silizium-Bedarfswert: %s\nmanueller Silizium-Bedarfswert: " % fmt0(sil))
            sil = self.read_real(sil)
        self.dump("\nMS: %s\n\n\nWerksverbundplan Version 1.7, " % fmt0(sil) + CREDIT_NAME)
        if sil == 0:
            self.p("\n-kein Siliziumbedarf-\n\n\nWerksverbundplan Version 1.7, " + CREDIT_NAME)
            if rf:
                self.record(self.RESULT, False, "\n-kein Siliziumbedarf-")
        if sil > 0:
            d = 15.5 if large else 7.75
            e = 3422.4 if large else 1711.2
            add = 5.49 if large else 10.49
            surplus = i32(-self.energy)
            q = sil / d
            critical = ((sil - self.entered_l_odd * 37.5) / d - surplus / e) + HALF_UP
            enough = q + HALF_UP
            recommended = (q + float(tdiv(K, 5))) + add
            if large:
                t = "\nSiliziumminen Typ XL   Kritisch: %s  Ausreichend: %s  Empfohlen: %s"
            else:
                t = "\nSiliziumminen Typ L   Kritisch: %s  Ausreichend: %s  Empfohlen: %s"
            t = t % (fmt0(critical), fmt0(enough), fmt0(recommended))
            self.p(t)
            if rf:
                self.record(self.RESULT, False, t)
        self.silicon_demand = sil

    def closing_hints(self):
        o = self.o
        if not o["result"] and not o["extra"] and not o["large"]:
            self.p("\n\nMit dem Kommandozeilenparameter '-d' gibt das\nProgramm die Ergebnisse in einer Datei aus")
        elif o["result"] and not o["extra"] and not o["large"]:
            self.p("\n\nMit dem Kommandozeilenparameter '-or' werden\nder Berechnung 5 weitere Rassen hinzugefuegt")
        elif o["result"] and o["extra"] and not o["large"]:
            self.p("\n\nMit dem Kommandozeilenparameter '-xl' rechnet das Programm auch mit\nden fehlenden L und XL Varianten von Minen, Nahrungs- und Kristallfabriken")
        if self.silicon_demand > 0:
            self.p("\n\n\nWerksverbundplan Version 1.7, " + CREDIT_NAME)


# ---------------------------------------------------------------- scenarios

def dialogue(solar=(0, 0, 0), ore=(0, 0, 0), silicon=(0, 0, 0), level1=(0, 0, 0), level2=(0, 0, 0),
             product=(0, 0, 0), races=((0, 0),) * 5, extra=None, large=False):
    """Answer lines of the numeric dialogue, in prompt order."""
    out = [str(v) for v in solar]
    out += [str(ore[0]), str(ore[1])] + ([str(ore[2])] if large else [])
    out += [str(silicon[0]), str(silicon[1])] + ([str(silicon[2])] if large else [])
    out += [str(level1[0]), str(level1[1])] + ([str(level1[2])] if large else [])
    out += [str(level2[0]), str(level2[1])] + ([str(level2[2])] if large else [])
    out += [str(v) for v in product]
    for a, b in races:
        out += [str(a), str(b)]
    if extra is not None:
        for a, b in extra:
            out += [str(a), str(b)]
    return out


def lines(*groups):
    flat = []
    for g in groups:
        if isinstance(g, (list, tuple)):
            flat += list(g)
        else:
            flat.append(g)
    return "".join(x + "\n" for x in flat)


ARGON_SILICON_ONE = dict(races=((0, 1), (0, 0), (0, 0), (0, 0), (0, 0)))

SCENARIOS = {}


def scenario(name, args, stdin, before=None):
    SCENARIOS[name] = (args, stdin, before or {})


def file_bytes(text):
    return text.replace("\n", "\r\n").encode("latin-1")


scenario("all_zero_answers_no_switches", [],
         lines(dialogue(), "a", ""))

# Every switch, in the order the dialogue asks their questions, with an answer for each prompt.
ALL_SWITCHES = ["-es", "-br", "-h", "-m", "-d", "-xl", "-or"]
ALL_SWITCHES_ANSWERS = lines(
    "j", "n",
    dialogue(solar=(1, 1, 0), ore=(10, 4, 1), silicon=(2, 0, 1), level1=(2, 1, 0),
             level2=(1, 0, 1), product=(1, 0, 2),
             races=((3, 2), (0, 1), (0, 0), (4, 0), (0, 0)),
             extra=((1, 0), (0, 0), (0, 2), (0, 0), (5, 4)), large=True),
    "B", "50000", "1", "2", "3", "300", "1000", "")

scenario("all_switches_in_command_order", ALL_SWITCHES, ALL_SWITCHES_ANSWERS)

scenario("result_file_without_transcript", ["-d"],
         lines("n", dialogue(solar=(2, 0, 0), level1=(3, 0, 0),
                             races=((0, 0), (0, 0), (0, 0), (0, 2), (1, 0))), "t", ""),
         before={"Eingaben.txt": file_bytes("Erzminen Ausbeute:\n\nTyp M: 7"),
                 "Ergebnis.txt": file_bytes("alter Inhalt\nzweite Zeile")})

# The failed first answer leaves "x" pending until the discard before "Level 2 (+L1) Fabriken
# Typ M: ", so the nine prompts from "Sonnenkraftwerke M: " to "Level 1 Fabriken Typ L: " read no
# line of their own.
scenario("non_numeric_first_solar_answer", ["-d"],
         lines("j", "x", dialogue(level2=(1, 0, 0), **ARGON_SILICON_ONE)[9:], "a", ""))

scenario("non_numeric_first_level2_answer", ["-d", "-br"],
         lines("j", dialogue(solar=(1, 0, 0), ore=(4, 2, 0), silicon=(0, 2, 0), level1=(2, 1, 0))[:9],
               "x", "a", ""))

scenario("manual_overrides", ["-m"],
         lines(dialogue(level1=(2, 0, 0), product=(0, 1, 0),
                        races=((2, 1), (0, 0), (0, 0), (0, 0), (0, 0))),
               "a", "20000", "x", "1", "2", "12.5", "x", ""))

scenario("one_large_solar_plant_and_ore_yield", [],
         lines(dialogue(solar=(0, 1, 0), ore=(25, 0, 0)), "a", ""))

scenario("typical_run_one_argon_silicon_factory", [],
         lines(dialogue(**ARGON_SILICON_ONE), "a", ""))

scenario("typical_run_with_all_files", ["-d", "-br"],
         lines("j", dialogue(**ARGON_SILICON_ONE), "a", ""))

scenario("typical_run_large_variants", ["-xl"],
         lines(dialogue(large=True, **ARGON_SILICON_ONE), "a", ""))

scenario("no_crystal_race_odd_large_solar", ["-d"],
         lines("j", dialogue(solar=(0, 3, 0), races=((1, 0), (0, 0), (0, 0), (0, 0), (0, 1))), "u", ""))

scenario("extra_races_numbered", ["-br", "-or"],
         lines("n", dialogue(races=((0, 0), (1, 1), (0, 0), (0, 0), (0, 0)),
                             extra=((-5, 0), (0, 3), (2, 2), (0, 0), (1, 0))), "s", ""))

scenario("extra_races_named_with_transcript", ["-or", "-d"],
         lines("j", "j", dialogue(races=((1, 0), (0, 0), (0, 0), (0, 0), (0, 0)),
                                  extra=((0, 1), (4, 0), (0, 0), (3, 3), (0, 2))), "p", ""))

scenario("large_variants_food_chains_split_into_xl", ["-xl", "-d"],
         lines("n", dialogue(solar=(3, 0, 0), product=(9, 5, 0),
                             races=((0, 0), (6, 3), (2, 2), (0, 14), (0, 0)), large=True), "p", ""))

scenario("negative_race_total_appends_error_record", [],
         lines(dialogue(races=((0, 2), (-5, 0), (0, 0), (0, 0), (10, 0))), "a", ""),
         before={"Eingaben-Variablen.txt": file_bytes("Kommandozeilenparameter: BR\n\nSKW: M:0 L:0 XL:0")})

scenario("crystal_race_asked_until_accepted", [],
         lines(dialogue(races=((0, 0), (0, 0), (0, 0), (0, 0), (0, 1))), "x", "", "t", ""))

scenario("dump_with_product_factories_and_crystal_chain", ["-br"],
         lines(dialogue(solar=(1, 1, 0), level1=(2, 1, 0), level2=(1, 0, 0), product=(1, 3, 5),
                        races=((0, 0), (0, 0), (0, 0), (3, 1), (0, 0))), "s", ""),
         before={"Eingaben-Variablen.txt": file_bytes("alter Inhalt")})

ONE_ORE = dict(races=((0, 0), (0, 0), (0, 0), (1, 0), (0, 0)))
scenario("one_ore_factory_type_l", [], lines(dialogue(**ONE_ORE), "s", ""))
scenario("one_ore_factory_type_xl", ["-xl"], lines(dialogue(large=True, **ONE_ORE), "s", ""))
scenario("five_ore_factories_type_l", [],
         lines(dialogue(races=((0, 0), (0, 0), (0, 0), (5, 0), (0, 0))), "s", ""))

scenario("no_factories_with_files", ["-d"], lines("j", dialogue(), "a", ""))

scenario("manual_zero_ore_and_negative_silicon", ["-m"],
         lines(dialogue(**ONE_ORE), "u", "-5000", "0", "1", "0", "0", "-2.5e1", ""))

scenario("odd_entered_large_solar_lowers_critical", [],
         lines(dialogue(solar=(0, 1, 0), **ARGON_SILICON_ONE), "b", ""))
scenario("even_entered_solar_same_silicon_demand", [],
         lines(dialogue(solar=(3, 0, 0), **ARGON_SILICON_ONE), "b", ""))

scenario("readme_only", ["-h"], lines(dialogue(), "a", ""))
scenario("readme_twice", ["-h", "-h"], lines(dialogue(), "a", ""),
         before={"readme.txt": file_bytes("alte Readme\n" * 40)})

# Only the second and third characters count, in either case; x, -x and -o select nothing;
# the second -or asks nothing; the -or question is asked again after the answer x.
scenario("switch_spellings_and_repeats", ["x", "-x", "-o", "/D", "-OR", "-or", "-XLarge", "-bR", "-ES"],
         lines("n", "x", "J", dialogue(solar=(0, 0, 1), large=True,
                                        races=((0, 0), (0, 0), (0, 0), (0, 0), (2, 0)),
                                        extra=((0, 0), (0, 0), (1, 0), (0, 0), (0, 0))), "U", ""))

scenario("end_of_input_at_transcript_question", ["-d"], "")

scenario("end_of_input_before_crystal_race", ["-d", "-br"],
         lines("j", "1", "0", "0", "5", "2"))

scenario("ja_answer_leaves_rest_pending", ["-d"],
         lines("ja", dialogue(level2=(1, 0, 0), **ARGON_SILICON_ONE)[9:], "a", ""))

# Solar plants M 0x1, L +1, XL -0, ore 0x1A, blank lines then 3, silicon 08 (8 left for the L
# prompt), level 1 M 2 and L 1xyz (xyz dropped by the discard), level 2 M 0X (nothing stored),
# L 1, warhead 010; the crystal answer sx leaves x for the closing wait.
scenario("number_forms_hex_octal_and_rests", ["-br", "-d"],
         lines("J", "0x1", " +1", "-0", "0x1A", "", "   ", "3", "08", "2", "1xyz", "0X", "1",
               dialogue(product=("010", 0, 0), **ARGON_SILICON_ONE)[11:], "sx", ""))

scenario("products_wrap_and_answers_saturate", ["-br", "-d"],
         lines("j", dialogue(ore=("99999999999", 0, 0), level1=(1500000, 0, 0), **ARGON_SILICON_ONE),
               "a", ""))

# The README's example answers file, kept as a plan and run again with -d.
with open(os.path.join(HERE, "..", "..", "examples", "plan.txt")) as example:
    scenario("example_plan", ["-d"], example.read())

scenario("demand_beyond_32_bit_saturates", [],
         lines(dialogue(ore=(40000000, 0, 0), **ARGON_SILICON_ONE), "a", ""))

# Every kind of answer (j/n, numbers, reals, a crystal race) with CR LF line ends: the CR is
# white space to the number reads and never the answer to a question.
scenario("answers_file_with_cr_lf_line_ends", ALL_SWITCHES,
         ALL_SWITCHES_ANSWERS.replace("\n", "\r\n"))

# The crystal-race answer is the last byte of the input.
scenario("last_answer_without_line_end", ["-d"],
         lines("j", dialogue(**ARGON_SILICON_ONE)) + "a")

# The first read of the closing wait takes the line end of the crystal-race answer, the second
# the Enter line; the line after it is never read.
scenario("closing_wait_reads_the_enter_line_and_no_further", [],
         lines(dialogue(**ARGON_SILICON_ONE), "a", "", "nicht gelesen"))

scenario("existing_transcript_truncated_by_the_first_record", ["-d"],
         lines("j", dialogue(ore=(3, 0, 0), **ARGON_SILICON_ONE), "a", ""),
         before={"Eingaben.txt": file_bytes("\n".join(["alte Eingaben"] * 60))})

# The 9 after the energy-cell answer is dropped; the XL plants are asked on the next line.
scenario("manual_energy_answer_rest_discarded_before_the_plant_counts", ["-m"],
         lines(dialogue(**ARGON_SILICON_ONE), "a", "20000 9", "1", "2", "3", "100", "200", ""))

scenario("no_crystal_race_with_xl_solar_plants", ["-d"],
         lines("n", dialogue(solar=(0, 1, 2)), "u", ""))

# An odd count of L solar plants: with -xl each feeds 5 units of the crystal chain, not 6.
scenario("large_variants_crystal_chain_surplus", ["-xl", "-br"],
         lines(dialogue(solar=(0, 1, 0), large=True), "a", ""))

scenario("extra_race_names_in_food_chain_error_records", ["-or"],
         lines("n", dialogue(extra=((-5, 0), (0, -10), (-15, 0), (0, -20), (-25, 0))), "b", ""))

# A fifth of 256 is 51 in whole numbers; 51.2 would round the recommendation up to 1408.
scenario("ore_recommendation_adds_a_fifth_of_256_ore_based_factories", [],
         lines(dialogue(races=((256, 0), (0, 0), (0, 0), (0, 0), (0, 0))), "a", ""))

# With the solar plants they need, 447418 silicon-based factories come to 781590 units; 781590 *
# 37.5 = 29309625 lies halfway between two single-precision values, so the demand is 29309624.
scenario("silicon_demand_rounded_to_single_precision", ["-br"],
         lines(dialogue(races=((0, 447418), (0, 0), (0, 0), (0, 0), (0, 0))), "a", ""))

# 149357823262720 divided by 28.55 rather than by the double below it gives one less.
scenario("manual_ore_demand_divided_by_the_exact_divisor", ["-m"],
         lines(dialogue(), "a", "0", "0", "0", "0", "149357823262720", "0", ""))

# 5 * 2 * 34.26 + 2 * 37.2: computed as one fused multiply-add it comes out one cell lower.
scenario("ore_and_silicon_yield_without_fused_multiply_add", [],
         lines(dialogue(ore=(5, 0, 0), silicon=(1, 0, 0)), "a", ""))


# ---------------------------------------------------------------- writing

def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as fh:
        fh.write(data)


def main():
    for name, (args, stdin, before) in SCENARIOS.items():
        run = Run(args, stdin, before)
        stdout, stderr, status = run.execute()
        folder = os.path.join(HERE, name)
        if os.path.isdir(folder):
            shutil.rmtree(folder)
        write(os.path.join(folder, "args"), "".join(a + "\n" for a in args).encode("ascii"))
        write(os.path.join(folder, "stdin"), stdin.encode("ascii"))
        write(os.path.join(folder, "stdout"), stdout.encode("ascii"))
        if stderr:
            write(os.path.join(folder, "stderr"), stderr.encode("ascii"))
        write(os.path.join(folder, "exit"), str(status).encode("ascii"))
        write(os.path.join(folder, "lines_read"), str(run.lines_read).encode("ascii"))
        for fname, content in before.items():
            write(os.path.join(folder, "before", fname), content)
        for fname, content in run.files.items():
            write(os.path.join(folder, "files", fname), content)


if __name__ == "__main__":
    main()
