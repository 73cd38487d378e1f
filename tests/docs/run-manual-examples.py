#!/usr/bin/env python3
"""Runs every example of the user's manual with the built program.

Each ```tcl block of docs/*.md is a complete script, run by a fresh program
in an empty folder of its own; it must exit with status 0. A ```tcl-fails
block must exit with another status. An ```output block that follows either
(blank lines between are allowed) is what the script must give:

- after ```tcl, its standard output, line by line (blank lines skipped),
  words split on white space; a word that reads as a number matches a
  number within a relative 1e-6 (absolute 1e-12), any other word matches
  only itself;
- after ```tcl-fails, lines each of which must appear, as written, in the
  script's standard error.

Every failing block is reported with its file, its line and the difference.
"""

import argparse
import concurrent.futures
import math
import os
import re
import subprocess
import sys
import tempfile

FENCE = re.compile(r"^(\s*)(```+)\s*([A-Za-z0-9_-]*)\s*$")
RELATIVE = 1e-6
ABSOLUTE = 1e-12
TIMEOUT = 60


class Block:
    def __init__(self, path, line, kind, text):
        self.path = path
        self.line = line
        self.kind = kind
        self.text = text
        self.expected = None


def read_blocks(path):
    """The fenced blocks of a Markdown file, in order, with their kinds."""
    blocks = []
    with open(path, encoding="utf-8") as handle:
        lines = handle.read().split("\n")
    i = 0
    while i < len(lines):
        match = FENCE.match(lines[i])
        if not match:
            i += 1
            continue
        fence, kind = match.group(2), match.group(3)
        start = i + 1
        j = start
        while j < len(lines) and lines[j].strip() != fence:
            j += 1
        blocks.append(Block(path, i + 1, kind, "\n".join(lines[start:j]) + "\n"))
        i = j + 1
    # An output block belongs to the script block just before it.
    examples = []
    for index, block in enumerate(blocks):
        if block.kind in ("tcl", "tcl-fails"):
            examples.append(block)
        elif block.kind == "output" and index > 0 and blocks[index - 1].kind in ("tcl", "tcl-fails"):
            if only_blank_between(lines, blocks[index - 1], block):
                blocks[index - 1].expected = block.text
    return examples


def only_blank_between(lines, script, output):
    closing = script.line + script.text.count("\n")  # the closing fence's index
    return all(not lines[k].strip() for k in range(closing + 1, output.line - 1))


def as_number(word):
    try:
        value = float(word)
    except ValueError:
        return None
    return value if math.isfinite(value) else None


def words_match(got, want):
    if got == want:
        return True
    a, b = as_number(got), as_number(want)
    if a is None or b is None:
        return False
    return abs(a - b) <= max(ABSOLUTE, RELATIVE * max(abs(a), abs(b)))


def compare_output(stdout, expected):
    got = [line.split() for line in stdout.splitlines() if line.strip()]
    want = [line.split() for line in expected.splitlines() if line.strip()]
    for number in range(max(len(got), len(want))):
        g = got[number] if number < len(got) else None
        w = want[number] if number < len(want) else None
        if g is None or w is None or len(g) != len(w) or not all(map(words_match, g, w)):
            return ("output line %d: expected '%s', got '%s'"
                    % (number + 1, " ".join(w) if w is not None else "(no line)",
                       " ".join(g) if g is not None else "(no line)"))
    return None


def run(program, block):
    with tempfile.TemporaryDirectory(prefix="manual-example-") as folder:
        script = os.path.join(folder, "example.tcl")
        with open(script, "w", encoding="utf-8") as handle:
            handle.write(block.text)
        environment = dict(os.environ)
        environment.update({"DISPLAY": "", "LIBGL_ALWAYS_SOFTWARE": "1",
                            "ASAN_OPTIONS": "detect_leaks=0", "OPENBLAS_NUM_THREADS": "1"})
        try:
            result = subprocess.run([program, script], cwd=folder, env=environment,
                                    stdin=subprocess.DEVNULL, capture_output=True,
                                    timeout=TIMEOUT)
        except subprocess.TimeoutExpired:
            return "did not finish within %d s" % TIMEOUT
    stdout = result.stdout.decode("utf-8", "replace")
    stderr = result.stderr.decode("utf-8", "replace")
    if block.kind == "tcl":
        if result.returncode != 0:
            return "exit status %d\n%s" % (result.returncode, indent(stderr))
        if block.expected is not None:
            difference = compare_output(stdout, block.expected)
            if difference:
                return difference + "\n" + indent(stdout)
        return None
    if result.returncode == 0:
        return "was meant to fail but exited 0"
    if block.expected is not None:
        for line in block.expected.splitlines():
            if line.strip() and line.strip() not in stderr:
                return "standard error lacks '%s'\n%s" % (line.strip(), indent(stderr))
    return None


def indent(text):
    lines = text.splitlines()[-20:]
    return "\n".join("    | " + line for line in lines)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--docs", required=True)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("files", nargs="*", help="only these Markdown files")
    options = parser.parse_args()
    options.program = os.path.abspath(options.program)

    if options.files:
        paths = options.files
    else:
        paths = sorted(os.path.join(options.docs, name) for name in os.listdir(options.docs)
                       if name.endswith(".md"))
    examples = [block for path in paths for block in read_blocks(path)]
    failures = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for block, problem in zip(examples, pool.map(lambda b: run(options.program, b), examples)):
            if problem:
                failures.append("%s:%d: %s block: %s"
                                % (os.path.relpath(block.path), block.line, block.kind, problem))
    for failure in failures:
        print(failure)
    print("%d examples run, %d failed" % (len(examples), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
