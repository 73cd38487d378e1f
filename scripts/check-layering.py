#!/usr/bin/env python3
"""Lists every include and every target link in src/ that reaches a folder
above the one it is written in, and fails if there is any.

A folder may use itself and the folders below it only; folders of one layer
(the element families, the parsers and the reliability commands) do not use
each other. A folder that is not in LAYERS fails too, so that a new folder
gets its place here before it gets code.

    scripts/check-layering.py [src]
"""
import os
import re
import sys

# Bottom to top.
LAYERS = [
    ['tensor'],
    ['core'],
    ['persistence'],
    ['graph'],
    ['domain'],
    ['material/routines'],
    ['material/uniaxial'],
    ['material/continuum'],
    ['material/template'],
    ['material/section'],
    ['element/geometry'],
    ['element/truss', 'element/joint', 'element/continuum', 'element/brick', 'element/frame'],
    ['yieldsurface'],
    ['element/updatedlagrangian'],
    ['equations'],
    ['analysis'],
    ['eigen'],
    ['output'],
    ['output/graphics'],
    ['reliability'],
    ['broker'],
    ['interpreter/builder'],
    ['interpreter/parsers', 'interpreter/reliability'],
    ['interpreter'],
]
RANK = {folder: rank for rank, layer in enumerate(LAYERS) for folder in layer}

INCLUDE = re.compile(r'\s*#\s*include\s*"([^"]+)"')
TARGET = re.compile(r'\b(tarvelin_\w+)')
DEFINED = re.compile(r'\b(?:tarvelin_library|add_library)\(\s*(tarvelin_\w+)')


def folder_of(directory):
    """The ranked folder a directory (relative to src) belongs to, or None."""
    parts = directory.split('/') if directory else []
    for n in (2, 1):
        if len(parts) >= n and '/'.join(parts[:n]) in RANK:
            return '/'.join(parts[:n])
    return None


def may_use(mine, theirs):
    return mine == theirs or RANK[theirs] < RANK[mine]


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else 'src'
    problems = []
    sources = []
    lists = []
    for directory, _, files in os.walk(root):
        rel = os.path.relpath(directory, root)
        rel = '' if rel == '.' else rel
        for name in sorted(files):
            if name.endswith(('.h', '.cpp')):
                sources.append((rel, name))
            elif name == 'CMakeLists.txt' and rel:
                lists.append(rel)

    for rel, name in sorted(sources):
        path = os.path.join(rel, name)
        mine = folder_of(rel)
        if mine is None:
            problems.append(f'{path}: folder {rel or "."} has no layer in check-layering.py')
            continue
        with open(os.path.join(root, path), errors='replace') as source:
            for number, line in enumerate(source, 1):
                match = INCLUDE.match(line)
                if not match or not os.path.isfile(os.path.join(root, match.group(1))):
                    continue
                theirs = folder_of(os.path.dirname(match.group(1)))
                if theirs is not None and not may_use(mine, theirs):
                    problems.append(f'{path}:{number}: {mine} includes {match.group(1)} ({theirs})')

    # The targets each folder's CMakeLists.txt defines, and those it links.
    defined = {}
    uses = {}
    for rel in lists:
        with open(os.path.join(root, rel, 'CMakeLists.txt')) as cmake:
            text = ''.join(line.split('#', 1)[0] for line in cmake)
        names = DEFINED.findall(text)
        for name in names:
            defined[name] = rel
        uses[rel] = {name for name in TARGET.findall(text) if name not in names}
    for rel in sorted(uses):
        mine = folder_of(rel)
        if mine is None:
            problems.append(f'{rel}/CMakeLists.txt: folder {rel} has no layer in check-layering.py')
            continue
        for name in sorted(uses[rel]):
            theirs = folder_of(defined.get(name, ''))
            if theirs is not None and not may_use(mine, theirs):
                problems.append(f'{rel}/CMakeLists.txt: {mine} links {name} ({theirs})')

    for problem in problems:
        print(problem)
    if problems:
        print(f'{len(problems)} layering problem(s)', file=sys.stderr)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
