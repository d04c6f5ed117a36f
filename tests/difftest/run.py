#!/usr/bin/env python3
"""Differential runner: builds generated programs with Free Pascal and with ZYK.

For every seed, gen.py writes a program; `fpc -Mobjfpc` builds the reference,
ZYK builds it at each level (default, -O2, -Ox, -Ox with a processor model
-OpMODEL that changes with the seed), and the standard
output and exit code of every ZYK build must equal the reference's, and NASM
must assemble the .ASM of every build without an error or a warning. Every
compile and run is bounded in time and address space. Exit code: 0 when all
seeds agree, 1 when some differ, 77 when fpc is missing (a skipped test).

  run.py --zyk BUILD/bin --seeds 1-200 [-j 4] [--keep DIR] [--features ...]
"""
import argparse
import os
import resource
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
LEVELS = [("default", []), ("O2", ["-O2"]), ("Ox", ["-Ox"])]
# The last level is the highest with a processor model taken in turn by the
# seed, so that a run over consecutive seeds meets every model.
MODELS = ["I386", "I486", "PENT", "PMMX", "PPRO", "PII", "6X86", "K5"]


def levels(seed):
    model = MODELS[seed % len(MODELS)]
    return LEVELS + [("Ox" + model, ["-Ox", "-Op" + model])]
MEMORY = 2 << 30  # bytes of address space for each generated program's run


def limited():
    resource.setrlimit(resource.RLIMIT_AS, (MEMORY, MEMORY))


def run(cmd, cwd, timeout, env=None, memory_bound=True):
    """(exit code, stdout) of a bounded command with empty input; exit code
    124 on timeout. Standard error joins the output of the compilers (env
    given) and is dropped for the programs; pipes only, no /dev/null.
    Compilers run without the address-space bound: a sanitizer build of zyk
    reserves terabytes of shadow memory at start-up."""
    try:
        p = subprocess.run(cmd, cwd=cwd, env=env, input=b"", stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT if env else subprocess.PIPE,
                           timeout=timeout, preexec_fn=limited if memory_bound else None)
        return p.returncode, p.stdout.decode("latin-1")
    except subprocess.TimeoutExpired:
        return 124, ""


def first_error(text):
    for line in text.splitlines():
        if "Error" in line or "error" in line or "Out of" in line:
            return line.strip()
    lines = text.strip().splitlines()
    return lines[-1].strip() if lines else "(no message)"


def check_seed(seed, args):
    """None when every level agrees with the reference, else (seed, kind, detail)."""
    work = tempfile.mkdtemp(prefix="difftest%d_" % seed)
    name = "D%d" % seed
    try:
        gen = [sys.executable, os.path.join(HERE, "gen.py"), str(seed)]
        if args.features:
            gen += ["--features", args.features]
        src = subprocess.run(gen, stdout=subprocess.PIPE, check=True).stdout
        with open(os.path.join(work, name + ".PAS"), "wb") as f:
            f.write(src)
        rc, log = run(["fpc", "-Mobjfpc", "-o%s.ref" % name, name + ".PAS"], work, 120, env=os.environ)
        if rc != 0:
            return keep(args, work, seed, ("fpc-rejects", first_error(log)))
        ref_rc, ref_out = run(["./%s.ref" % name], work, args.timeout)
        if ref_rc == 124:
            return keep(args, work, seed, ("fpc-timeout", ""))
        env = dict(os.environ, PATH=args.zyk + os.pathsep + os.environ.get("PATH", ""))
        for label, opts in levels(seed):
            lw = os.path.join(work, label)
            os.mkdir(lw)
            shutil.copy(os.path.join(work, name + ".PAS"), lw)
            rc, log = run(["zyk"] + opts + ["-Bx", name + ".PAS"], lw, 120, env=env, memory_bound=False)
            if rc != 0 or not os.path.exists(os.path.join(lw, name + ".EXE")):
                kind = "zyk-timeout" if rc == 124 else "zyk-rejects" if rc == 75 else "zyk-build"
                return keep(args, work, seed, (kind, "%s: %s" % (label, first_error(log))))
            report = nasm_report(lw, name)
            if report:
                return keep(args, work, seed, ("nasm-warns", "%s: %s" % (label, report)))
            out_rc, out = run(["./%s.EXE" % name], lw, args.timeout)
            if out_rc != ref_rc or out != ref_out:
                return keep(args, work, seed, ("differs", "%s: exit %d (fpc %d), %s" % (
                    label, out_rc, ref_rc, first_difference(ref_out, out))))
        return None
    finally:
        if os.path.isdir(work):
            shutil.rmtree(work)


def nasm_report(work, name):
    """NASM's first complaint about NAME.ASM (every warning enabled), or ''.
    The object goes beside the source: NASM deletes its output on failure."""
    rc, log = run(["nasm", "-f", "elf32", "-w+all", "-I", work + os.sep, "-o", name + ".nasm.o", name + ".ASM"],
                  work, 60, env=os.environ)
    if rc == 0 and not log.strip():
        return ""
    return "exit %d, %s" % (rc, first_error(log) if log.strip() else "no message")


def first_difference(ref, out):
    a, b = ref.splitlines(), out.splitlines()
    for i in range(max(len(a), len(b))):
        x = a[i] if i < len(a) else "<end>"
        y = b[i] if i < len(b) else "<end>"
        if x != y:
            return "line %d: fpc %r, zyk %r" % (i + 1, x[:60], y[:60])
    return "same lines"


def keep(args, work, seed, failure):
    if args.keep:
        dest = os.path.join(args.keep, "D%d" % seed)
        shutil.rmtree(dest, ignore_errors=True)
        shutil.copytree(work, dest, ignore=shutil.ignore_patterns("*.o", "*.ref", "*.EXE", "*.ZYK"))
    return (seed,) + failure


def parse_seeds(text):
    seeds = []
    for part in text.split(","):
        if "-" in part:
            lo, hi = part.split("-")
            seeds.extend(range(int(lo), int(hi) + 1))
        else:
            seeds.append(int(part))
    return seeds


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--zyk", required=True, help="directory holding zyk, ZYK.INI and the system unit")
    ap.add_argument("--seeds", default="1-20")
    ap.add_argument("-j", type=int, default=4)
    ap.add_argument("--timeout", type=int, default=10, help="seconds for each run of a program")
    ap.add_argument("--keep", help="directory that receives the sources of failing seeds")
    ap.add_argument("--features", help="passed to gen.py")
    args = ap.parse_args()
    if shutil.which("fpc") is None:
        print("fpc not found: skipped")
        return 77
    args.zyk = os.path.abspath(args.zyk)
    seeds = parse_seeds(args.seeds)
    with ThreadPoolExecutor(max_workers=max(1, min(args.j, 6))) as pool:
        results = list(pool.map(lambda s: check_seed(s, args), seeds))
    failures = [r for r in results if r]
    kinds = {}
    for seed, kind, detail in failures:
        kinds[kind] = kinds.get(kind, 0) + 1
        print("seed %d: %s %s" % (seed, kind, detail))
    print("%d seeds, %d agree, %d differ %s" % (len(seeds), len(seeds) - len(failures), len(failures),
                                              " ".join("%s=%d" % kv for kv in sorted(kinds.items()))))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
