#!/usr/bin/env python3
"""Writes the seed corpus of both fuzz targets from the golden scenarios.

fuzz/corpus/whole_run/<scenario>: the arguments, one per line, a NUL, then the answers file.
fuzz/corpus/console_reads/<scenario>: the operations that the scenario's run performs, in the
order of its prompts (read from its expected console output), then the answers file.
A few hand-made seeds with odd arguments and answers are added. Run from anywhere:

    python3 fuzz/make_seeds.py
"""
import pathlib
import re

ROOT = pathlib.Path(__file__).resolve().parent.parent
GOLDEN = ROOT / "tests" / "golden"
CORPUS = ROOT / "fuzz" / "corpus"

READ_NUMBER, READ_REAL, READ_CHAR, DISCARD, ASK_YES_NO, ASK_RACE = range(6)

# The prompts in the console output, each with the reads that follow it.
PROMPTS = [
    (r"(?:Voelker mit Namen versehen\?|in einer Datei ausgeben\?) \(j/n\) ", [ASK_YES_NO]),
    (r"u=unbekannt\) ", [ASK_RACE]),
    (r"manueller (?:Erz|Silizium)-Bedarfswert: ", [DISCARD, READ_REAL]),
    (r"manuelle SKWs  (?:L|M): ", [DISCARD, READ_NUMBER]),
    (r"Level 2 \(\+L1\) Fabriken Typ M: ", [DISCARD, READ_NUMBER]),
    (r"(?:Sonnenkraftwerke (?:M|L|XL)|Ausbeute|Fabriken Typ (?:M|L|XL)|Gefechtskopffabriken"
     r"|Kampfdrohnenmanufakturen|Satellitenfertigungen \(beide Typen\)"
     r"|Level 3 Fabriken(?: \([^)]*\))?|manuelle SKWs  XL|manueller EZ-Bedarfswert): ",
     [READ_NUMBER]),
    (r"Zum Beenden Enter druecken", [READ_CHAR, READ_CHAR]),
]
PATTERN = re.compile("|".join(f"({p})" for p, _ in PROMPTS))

HANDMADE_RUNS = {
    "odd_arguments": b"\n-\n\xc3\xa4\n-\xe8\n/xL\xfc\n\x01bR\nd\n-Es\xe9\xe9\n\x00"
                     + b"2147483647\n" * 28 + b"T\n\n",
    "all_switches_extremes": b"-es\n-br\n-h\n-m\n-d\n-xl\n-or\n\x00j\nJ\n"
                             + b"-2147483648\n" * 42 + b"u\n1e30\n99999999999\n\n",
    "manual_real_forms": b"-m\x00" + b"0\n" * 24 + b"s\n-0x10\n0\n010\n08\n+.5e+3\n-5.e\n\n",
}


def operations(stdout: str) -> list:
    ops = []
    previous = None
    for match in PATTERN.finditer(stdout):
        reads = PROMPTS[match.lastindex - 1][1]
        # A question asked again is still one question.
        if not (reads[0] in (ASK_YES_NO, ASK_RACE) and match.group() == previous):
            ops += reads
        previous = match.group()
    return ops


def write(path: pathlib.Path, data: bytes) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def main() -> None:
    for scenario in sorted(p for p in GOLDEN.iterdir() if (p / "stdin").exists()):
        args = (scenario / "args").read_bytes() if (scenario / "args").exists() else b""
        stdin = (scenario / "stdin").read_bytes()
        write(CORPUS / "whole_run" / scenario.name, args + b"\x00" + stdin)
        ops = operations((scenario / "stdout").read_text(encoding="latin-1"))[:255]
        write(CORPUS / "console_reads" / scenario.name, bytes([len(ops)] + ops) + stdin)
    for name, data in HANDMADE_RUNS.items():
        write(CORPUS / "whole_run" / name, data)


if __name__ == "__main__":
    main()
