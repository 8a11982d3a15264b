#!/usr/bin/env python3
"""Writes the seed corpus of both fuzz targets from the golden scenarios.

fuzz/corpus/whole_run/<scenario>: the arguments, one per line, a NUL, then the answers file.
fuzz/corpus/console_reads/<scenario>: the console reads that the scenario's run performs, in
order and by the kind of answer each asks for, then the answers file. The reads come from a run
of the program's core (wvp_list_reads, built with the tests and the fuzz targets); a scenario
whose run does not end with the status in its `exit` file fails the script.
A few hand-made seeds with odd arguments and answers are added.

    python3 fuzz/make_seeds.py [LIST_READS]            # writes the seeds
    python3 fuzz/make_seeds.py --check [LIST_READS]    # fails unless the seeds are up to date

LIST_READS defaults to build/check/tests/support/wvp_list_reads.
"""
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent.parent
GOLDEN = ROOT / "tests" / "golden"
CORPUS = ROOT / "fuzz" / "corpus"
LIST_READS = ROOT / "build" / "check" / "tests" / "support" / "wvp_list_reads"

# The operations of console_reads_fuzzer, by the byte that chooses them.
READ_NUMBER, READ_REAL, READ_CHAR, DISCARD, ASK_YES_NO, ASK_RACE = range(6)
OPERATIONS = {
    "whole": READ_NUMBER,
    "real": READ_REAL,
    "closing": READ_CHAR,
    "choice jn": ASK_YES_NO,
    "choice abpstu": ASK_RACE,
}

HANDMADE_RUNS = {
    "odd_arguments": b"\n-\n\xc3\xa4\n-\xe8\n/xL\xfc\n\x01bR\nd\n-Es\xe9\xe9\n\x00"
                     + b"2147483647\n" * 28 + b"T\n\n",
    "all_switches_extremes": b"-es\n-br\n-h\n-m\n-d\n-xl\n-or\n\x00j\nJ\n"
                             + b"-2147483648\n" * 42 + b"u\n1e30\n99999999999\n\n",
    "manual_real_forms": b"-m\x00" + b"0\n" * 24 + b"s\n-0x10\n0\n010\n08\n+.5e+3\n-5.e\n\n",
}


def expected_status(scenario: pathlib.Path) -> int:
    exit_file = scenario / "exit"
    return int(exit_file.read_text().strip()) if exit_file.exists() else 0


def operations(list_reads: pathlib.Path, scenario: pathlib.Path) -> list:
    listing = subprocess.run([str(list_reads), str(scenario)], check=True, capture_output=True,
                             text=True).stdout.splitlines()
    status = int(listing[0].removeprefix("exit "))
    if status != expected_status(scenario):
        sys.exit(f"make_seeds: {scenario.name} ends with status {status}, "
                 f"not {expected_status(scenario)} as its exit file says")
    ops = []
    for read in listing[1:]:
        # A choice asked again until it is accepted is one question.
        if read.endswith(" again"):
            continue
        if read not in OPERATIONS:
            sys.exit(f"make_seeds: {scenario.name}: a read of an unknown kind: {read}")
        ops.append(OPERATIONS[read])
    return ops


def write_seeds(list_reads: pathlib.Path, corpus: pathlib.Path) -> None:
    for scenario in sorted(p for p in GOLDEN.iterdir() if (p / "stdin").exists()):
        args = (scenario / "args").read_bytes() if (scenario / "args").exists() else b""
        stdin = (scenario / "stdin").read_bytes()
        write(corpus / "whole_run" / scenario.name, args + b"\x00" + stdin)
        ops = operations(list_reads, scenario)[:255]
        write(corpus / "console_reads" / scenario.name, bytes([len(ops)] + ops) + stdin)
    for name, data in HANDMADE_RUNS.items():
        write(corpus / "whole_run" / name, data)


def write(path: pathlib.Path, data: bytes) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)


def differences(made: pathlib.Path, committed: pathlib.Path) -> list:
    names = {p.relative_to(made) for p in made.rglob("*") if p.is_file()}
    names |= {p.relative_to(committed) for p in committed.rglob("*") if p.is_file()}
    return sorted(str(name) for name in names
                  if not (made / name).is_file() or not (committed / name).is_file()
                  or (made / name).read_bytes() != (committed / name).read_bytes())


def main() -> None:
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    list_reads = pathlib.Path(args[0]).resolve() if args else LIST_READS
    if not list_reads.is_file():
        sys.exit(f"make_seeds: {list_reads} is missing; build it with "
                 "cmake --workflow --preset check, or name it")
    if not check:
        write_seeds(list_reads, CORPUS)
        return
    with tempfile.TemporaryDirectory() as made:
        write_seeds(list_reads, pathlib.Path(made))
        stale = differences(pathlib.Path(made), CORPUS)
    if stale:
        sys.exit("make_seeds: seeds not made from the scenarios as they are (run "
                 "python3 fuzz/make_seeds.py): " + ", ".join(stale))


if __name__ == "__main__":
    main()
