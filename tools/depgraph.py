#!/usr/bin/env python3
"""Include graph of the compiler core and the environment, one node per
module (NAME.h and NAME.cpp together). Checks that every include runs down
the pipeline (LAYERS, top first) and that no modules include each other
except the natural pairs; prints the offending includes and exits 1 if any.
  tools/depgraph.py                   check
  tools/depgraph.py --only compiler   check the modules of compiler/ alone
  tools/depgraph.py --dot             the drawing, in Graphviz form, on stdout"""
import pathlib, re, sys
from collections import defaultdict

ROOT = pathlib.Path(__file__).resolve().parent.parent
# Folders from the top of the pipeline down; an include may only name a
# module of the same folder or of a folder further down. The parser hands
# each expression to the tree optimizer and each routine to the generator;
# the generator in turn has the optimizer type the conversions it inserts
# and settle the overload of a call, and runs the low-level optimizer over
# its list: both optimizers are services below the generator.
LAYERS = ["ide", "compiler/driver", "compiler/units", "compiler/front", "compiler/gen",
          "compiler/opt", "compiler/asm", "compiler/base", "compiler/host"]
# Records that the front end builds and every later stage reads: they sit in
# front/ but rank below the generator and the optimizer.
SHARED_DATA = {"ZYK_symb", "ZYK_tree", "ZYK_scan"}
SHARED_RANK = LAYERS.index("compiler/opt") + 0.5
# Modules that call each other by design.
PAIRS = {frozenset({"ZYK_scan", "ZYK_prep"}), frozenset({"ZYK_stmt", "ZYK_inasm"})}

def modules(only):
    mods = {}
    for layer in LAYERS:
        if only and not (layer + "/").startswith(only.rstrip("/") + "/"):
            continue
        for f in (ROOT / layer).glob("*.[ch]*"):
            if f.suffix in (".h", ".cpp"):
                mods.setdefault(f.stem, (layer, []))[1].append(f)
    return mods

def rank(mod, mods):
    if mod in SHARED_DATA:
        return SHARED_RANK
    return LAYERS.index(mods[mod][0])

def edges(mods):
    inc = re.compile(r'^\s*#include\s+"([^"]+)\.h"', re.M)
    out = defaultdict(set)
    for mod, (_, files) in mods.items():
        for f in files:
            for m in inc.finditer(f.read_text()):
                target = pathlib.Path(m.group(1)).name
                if target in mods and target != mod:
                    out[mod].add(target)
    return out

def cycles(graph):
    """Strongly connected components of more than one module (Tarjan)."""
    index, low, stack, on, found, counter = {}, {}, [], set(), [], [0]
    def visit(v):
        index[v] = low[v] = counter[0]; counter[0] += 1
        stack.append(v); on.add(v)
        for w in graph.get(v, ()):
            if w not in index:
                visit(w); low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            comp = []
            while True:
                w = stack.pop(); on.discard(w); comp.append(w)
                if w == v: break
            if len(comp) > 1: found.append(comp)
    for v in list(graph):
        if v not in index: visit(v)
    return found

def main():
    only = sys.argv[sys.argv.index("--only") + 1] if "--only" in sys.argv[:-1] else None
    mods = modules(only)
    graph = edges(mods)
    if "--dot" in sys.argv:
        print("digraph zyk {\n  rankdir=TB; node [shape=box];")
        for layer in LAYERS:
            names = sorted(m for m, (l, _) in mods.items() if l == layer)
            if not names:
                continue
            print(f'  subgraph "cluster_{layer}" {{ label="{layer}"; ' + " ".join(f'"{n}";' for n in names) + " }")
        for a in sorted(graph):
            for b in sorted(graph[a]):
                print(f'  "{a}" -> "{b}";')
        print("}")
        return 0
    bad = []
    for cycle in cycles(graph):
        if frozenset(cycle) not in PAIRS:
            bad.append("cycle: " + " <-> ".join(sorted(cycle)))
    for a, targets in graph.items():
        for b in targets:
            if rank(b, mods) < rank(a, mods) and frozenset({a, b}) not in PAIRS:
                bad.append(f"upward: {a} ({mods[a][0]}) includes {b} ({mods[b][0]})")
    for line in sorted(set(bad)):
        print(line)
    print(f"{len(mods)} modules, {sum(len(t) for t in graph.values())} includes, {len(set(bad))} faults")
    return 1 if bad else 0

if __name__ == "__main__":
    sys.exit(main())
