#!/usr/bin/env python3
"""Random Pascal program generator for differential testing.

gen.py SEED [--features LIST] writes one program to standard output; the
same seed and features always give the same text. Every program is
deterministic and free of undefined behaviour (indices are masked into
range, divisors are never zero, locals are set before use, reals stay exact
binary fractions), so any two correct compilers print the same thing: a
line per step with a running checksum, and a summary at the end.
"""
import argparse
import random
import re
import sys

# Feature names that can be switched off while a compiler still lacks them.
ALL_FEATURES = {
    "shortcircuit",  # and/or conditions whose later operands fault or have side effects
    "ordbool",       # Ord(Boolean) and casts of Booleans used as integers
    "caserange",     # case labels with ranges and constant expressions
    "narrowcast",    # typecasts of integers to narrower integer types
    "constcast",     # the same of constants
    "emptybranch",   # if c then else s
    "funcresult",    # F(x).field, F(x)[i]
    "cardinal",      # Cardinal arithmetic and comparisons
    "reals",
    "strings",
    "pointers",
    "nested",
    "matrix",        # two-dimensional arrays with var/const parameters
    "sets",          # x in [..] of integers and characters
    "charcase",      # case on a character with character labels and ranges
    "exit",          # Exit from procedures
    "with",          # with statements on records and pointers to them
    "incby",         # Inc and Dec by an amount
    "funcassign",    # a function's result set early, and by procedures nested in it
}
# What the compiler under test handles today; the others are widened in as it learns them.
DEFAULT_FEATURES = ALL_FEATURES - {"funcresult"}

INT_TYPES = {
    "ShortInt": (-128, 127), "Byte": (0, 255), "SmallInt": (-32768, 32767),
    "Word": (0, 65535), "LongInt": (-2**31, 2**31 - 1), "Integer": (-2**31, 2**31 - 1),
}
UNSIGNED = ("Byte", "Word")
LONG_MIN, LONG_MAX = -2**31, 2**31 - 1
CARD_MAX = 2**32 - 1
AGGREGATES = ("TArrL", "TArrS", "TRec", "TMat")
CASE_CHARS = "#09ABQZabcxyz"  # characters of the char literals, in code order
PLACE = re.compile(r"[A-Za-z_][\w.^]*(\[.*\])?(\.\w+)?(\[.*\])?")
STR_MAX = 60          # longest text a String variable is ever given
REAL_BOUND = 10000.0  # |value| of every real variable stays below this
REAL_BITS = 8         # and it is a multiple of 2**-REAL_BITS (so every result is exact)


class Var:
    def __init__(self, name, typ, writable=True, loop=False):
        self.name, self.typ, self.writable, self.loop = name, typ, writable, loop
        self.root = name


class E:
    """An expression: its text, and its value when it is a constant. uns
    marks an integer the reference types as unsigned (Byte, Word, Ord of a
    Char or Boolean, a constant of 128..255 or 32768..65535)."""
    def __init__(self, text, const=None, bound=None, bits=0, maxlen=0, lo=LONG_MIN, hi=LONG_MAX, uns=False):
        self.text, self.const, self.lo, self.hi = text, const, lo, hi
        self.bound, self.bits, self.maxlen = bound, bits, maxlen
        self.uns = uns or const_unsigned(const)


def char_lit(c):
    return "#39" if c == "'" else "'%s'" % c


def const_unsigned(v):
    return v is not None and (128 <= v <= 255 or 32768 <= v <= 65535)


def fits(v, lo=LONG_MIN, hi=LONG_MAX):
    return v is not None and lo <= v <= hi


def tdiv(a, b):
    q = abs(a) // abs(b)
    return q if (a >= 0) == (b >= 0) else -q


class Scope:
    """kind: 'global' (the main block), 'proc' (may write globals), 'func' (a
    function: writes only its own locals, so calls in expressions have no
    side effects) or 'fproc' (a procedure nested in a function)."""
    def __init__(self, parent=None, kind="global"):
        self.vars, self.parent, self.kind = [], parent, kind
        self.fname = None  # the function's name, for a 'func' scope
        self.pure = kind == "func" or (parent is not None and parent.pure)
        self.funcs = []    # pure functions callable here: (name, [param types])
        self.procs = []    # procedures callable here: (name, [(mode, type)])

    def owner(self, var):
        s = self
        while s and var not in s.vars:
            s = s.parent
        return s

    def all_vars(self):
        s, out = self, []
        while s:
            out.extend(s.vars)
            s = s.parent
        return out

    def all_funcs(self):
        s, out = self, []
        while s:
            out.extend(s.funcs)
            s = s.parent
        return out

    def function_name(self):
        """The innermost function around this scope, or None."""
        s = self
        while s and s.kind != "func":
            s = s.parent
        return s.fname if s else None

    def all_procs(self):
        """Procedures callable here: none with side effects inside a function."""
        s, out = self, []
        while s:
            out.extend(s.procs)
            if s.kind == "func":
                break
            s = s.parent
        return out


class Gen:
    def __init__(self, seed, features, trace=False):
        self.trace = trace
        self.r = random.Random(seed)
        self.f = features
        self.seed = seed
        self.out = []
        self.indent = 0
        self.n = 0
        self.globals = Scope()
        self.written = set()   # names of globals that procedures may write
        self.rec_funcs = []    # functions returning a TRec

    # ----- helpers
    def name(self, prefix):
        self.n += 1
        return "%s%d" % (prefix, self.n)

    def line(self, text):
        self.out.append("  " * self.indent + text)

    def chance(self, p):
        return self.r.random() < p

    def pick(self, seq):
        return self.r.choice(seq)

    def vars_of(self, scope, pred, writable=False):
        return [v for v in scope.all_vars() if pred(v.typ) and (v.writable or not writable)]

    # ----- lvalues: (text, type, root variable)
    def elements(self, scope, v, depth):
        """Accessible scalar places inside variable v."""
        t = v.typ
        idx = lambda: self.index(scope, depth)
        if t == "TArrL":
            return [("%s[%s]" % (v.name, idx()), "LongInt")]
        if t == "TArrS":
            return [("%s[%s + 1]" % (v.name, idx()), "SmallInt")]
        if t == "TMat":
            i, j = self.index(scope, depth, 3), self.index(scope, depth, 3)
            return [("%s[%s][%s]" % (v.name, i, j), "Integer"), ("%s[%s, %s]" % (v.name, i, j), "Integer")]
        if t == "TRec":
            return self.rec_fields(v.name, scope, depth)
        if t == "PRec":
            if v.name.startswith("gq"):
                return []  # may be nil: read only behind a guard
            return self.rec_fields(v.name + "^", scope, depth)
        return [(v.name, t)]

    def rec_fields(self, base, scope, depth):
        out = [(base + ".a", "LongInt"), (base + ".b", "Byte"), (base + ".w", "Word"),
               (base + ".c", "Char"), (base + ".arr[%s]" % self.index(scope, depth, 3), "ShortInt")]
        if "strings" in self.f:
            out.append((base + ".s", "String15"))
        return out

    def places(self, scope, pred, depth, writable=False):
        out = []
        for v in scope.all_vars():
            # a loop counter is read only inside its loop and written only by it
            if (v.loop and v.writable) or (writable and not self.may_write(scope, v)):
                continue
            for text, t in self.elements(scope, v, depth):
                if pred(t):
                    out.append((text, t, v))
        return out

    def index(self, scope, depth, mask=7):
        if depth <= 0 or self.chance(0.3):
            return str(self.r.randint(0, mask))
        return "(%s) and %d" % (self.int_expr(scope, depth - 1).text, mask)

    # ----- integer expressions. Each carries the interval of its value as
    # evaluated in exact arithmetic: the reference compiler may compute in 64
    # bits, so where a value matters beyond its low 32 bits (comparisons,
    # div, mod, shr, Abs, output) a possibly wider operand is cut with a cast.
    def int_leaf(self, scope, depth):
        if self.chance(0.3):
            v = self.pick([0, 1, 2, 3, 5, 7, 10, 100, 255, 1000, -1, -7, -100, 32767, 65535, 123456, -98765])
            return E("(%d)" % v if v < 0 else str(v), v, lo=v, hi=v)
        ps = self.places(scope, lambda t: t in INT_TYPES, depth)
        if not ps:
            return E("3", 3, lo=3, hi=3)
        text, t, _ = self.pick(ps)
        lo, hi = INT_TYPES[t]
        return E(text, lo=lo, hi=hi, uns=t in UNSIGNED)

    def narrow(self, e, cast="LongInt", lo=LONG_MIN, hi=LONG_MAX):
        if e.lo >= lo and e.hi <= hi:
            return e
        return E("%s(%s)" % (cast, e.text), lo=lo, hi=hi)

    def int_expr(self, scope, depth):
        e = self._int_expr(scope, depth)
        if e.const is not None and not fits(e.const):
            v = e.const & 0xFFFF
            return E(str(v), v, lo=v, hi=v)
        return e

    def _int_expr(self, scope, depth):
        if depth <= 0 or self.chance(0.25):
            return self.int_leaf(scope, depth)
        k = self.r.randint(0, 19)
        d = depth - 1
        sub = lambda: self.int_expr(scope, d)
        if k <= 4:
            a, b = sub(), sub()
            op = self.pick(["+", "-", "*", "+", "-"])
            c = None
            if a.const is not None and b.const is not None:
                c = {"+": a.const + b.const, "-": a.const - b.const, "*": a.const * b.const}[op]
            if op == "+":
                lo, hi = a.lo + b.lo, a.hi + b.hi
            elif op == "-":
                lo, hi = a.lo - b.hi, a.hi - b.lo
            else:
                ps = [a.lo * b.lo, a.lo * b.hi, a.hi * b.lo, a.hi * b.hi]
                lo, hi = min(ps), max(ps)
            if op != "-" and a.uns and b.uns and c is None:
                # the reference adds or multiplies two unsigned values as a
                # 64-bit unsigned number, which no signed operand widens again
                if not (fits(lo) and fits(hi)):
                    lo, hi = LONG_MIN, LONG_MAX
                return E("LongInt(%s %s %s)" % (a.text, op, b.text), lo=lo, hi=hi)
            return E("(%s %s %s)" % (a.text, op, b.text), c, lo=lo, hi=hi)
        if k == 5:
            a, b = self.narrow(sub()), sub()
            op = self.pick(["div", "mod"])
            c = None
            if a.const is not None and b.const is not None:
                dv = (b.const & 7) + 1
                c = tdiv(a.const, dv) if op == "div" else a.const - tdiv(a.const, dv) * dv
            lo, hi = (min(a.lo, 0), max(a.hi, 0)) if op == "div" else (max(min(a.lo, 0), -7), min(max(a.hi, 0), 7))
            return E("(%s %s ((%s and 7) + 1))" % (a.text, op, b.text), c, lo=lo, hi=hi)
        if k == 6:
            a, b = self.narrow(sub()), self.narrow(sub())
            op = self.pick(["and", "or", "xor"])
            c = None
            if a.const is not None and b.const is not None:
                c = {"and": a.const & b.const, "or": a.const | b.const, "xor": a.const ^ b.const}[op]
            if a.lo >= 0 and b.lo >= 0:
                lo, hi = 0, (min(a.hi, b.hi) if op == "and" else (1 << max(a.hi, b.hi).bit_length()) - 1)
            else:
                lo, hi = LONG_MIN, LONG_MAX
            return E("(%s %s %s)" % (a.text, op, b.text), c, lo=lo, hi=hi, uns=a.uns and b.uns)
        if k == 7:
            a = self.narrow(sub())
            if self.chance(0.5):
                return E("(-%s)" % a.text, None if a.const is None else -a.const, lo=-a.hi, hi=-a.lo)
            if a.const is not None:
                v = ~a.const
                return E(str(v) if v >= 0 else "(%d)" % v, v, lo=v, hi=v)
            if a.lo >= 0 and a.hi <= 65535 and PLACE.fullmatch(a.text):
                return self.int_leaf(scope, 0)  # 'not' of a Byte or Word keeps its size
            return E("(not %s)" % a.text, lo=-a.hi - 1, hi=-a.lo - 1, uns=a.uns)
        if k == 8:
            a = self.narrow(sub())
            if a.const is not None:
                return a
            n = self.r.randint(0, 9)
            if not PLACE.fullmatch(a.text):
                # the reference shifts an expression in 64 bits
                a = E("LongInt(%s)" % a.text, lo=LONG_MIN, hi=LONG_MAX)
            if self.chance(0.5):
                return E("(%s shl %d)" % (a.text, n), lo=LONG_MIN, hi=LONG_MAX, uns=a.uns)
            lo, hi = (a.lo >> n, a.hi >> n) if a.lo >= 0 else (min(a.lo, 0), (1 << (32 - n)) - 1 if n else a.hi)
            return E("(%s shr %d)" % (a.text, n), lo=lo, hi=min(hi, LONG_MAX), uns=a.uns)
        if k == 9:
            a = self.narrow(sub())
            if a.const is not None:
                return a
            m = max(abs(a.lo), abs(a.hi))
            if not a.text.startswith("LongInt("):
                a.text = "LongInt(%s)" % a.text  # one overload in both compilers
            if self.chance(0.5):
                return E("Abs(%s)" % a.text, lo=LONG_MIN if a.lo == LONG_MIN else 0, hi=min(m, LONG_MAX))
            return E("Sqr(%s)" % a.text, lo=0, hi=m * m)
        if k == 10:
            c = self.char_expr(scope, d)
            return E("Ord(%s)" % c.text, c.const, lo=0, hi=255, uns=True)
        if k == 11 and "strings" in self.f:
            if self.chance(0.5):
                return E("Length(%s)" % self.str_expr(scope, d).text, lo=0, hi=255, uns=True)
            return E("Pos(%s, %s)" % (self.str_expr(scope, 0).text, self.str_expr(scope, d).text), lo=0, hi=255)
        if k == 12:
            fs = scope.all_funcs()
            if fs:
                name, params = self.pick(fs)
                return E("%s(%s)" % (name, ", ".join(self.arg_value(scope, t, d) for t in params)),
                         lo=LONG_MIN, hi=LONG_MAX)
        if k == 13 and "narrowcast" in self.f:
            a = sub()
            if a.const is None or "constcast" in self.f:
                t = self.pick(["ShortInt", "Byte", "SmallInt", "Word", "LongInt"])
                lo, hi = INT_TYPES[t]
                c = None
                if a.const is not None:
                    c = (a.const - lo) % (hi - lo + 1) + lo
                return E("%s(%s)" % (t, a.text), c, lo=lo, hi=hi, uns=t in UNSIGNED)
        if k == 14 and "reals" in self.f:
            r = self.real_expr(scope, d)
            if r.const is not None:  # keep constant folding out of the 64-bit question
                return self.int_leaf(scope, d)
            return E("%s(%s)" % (self.pick(["Trunc", "Round"]), r.text),
                     lo=-int(REAL_BOUND), hi=int(REAL_BOUND))
        if k == 15 and "ordbool" in self.f:
            b = self.bool_expr(scope, d, False)
            if b.const is not None:
                # the reference gives Ord of a truth constant the type Byte, here an integer
                return E(str(b.const), b.const, lo=b.const, hi=b.const)
            return E("Ord(%s)" % b.text, lo=0, hi=1, uns=True)
        if k == 16 and "cardinal" in self.f:
            return E("LongInt(%s)" % self.card_expr(scope, d).text, lo=LONG_MIN, hi=LONG_MAX)
        if k == 17 and "funcresult" in self.f and self.rec_funcs:
            name, params = self.pick(self.rec_funcs)
            args = ", ".join(self.arg_value(scope, t, d) for t in params)
            f, t = self.pick([("a", "LongInt"), ("b", "Byte"), ("w", "Word")])
            return E("%s(%s).%s" % (name, args, f), lo=INT_TYPES[t][0], hi=INT_TYPES[t][1], uns=t in UNSIGNED)
        return self.int_leaf(scope, d)

    def card_expr(self, scope, depth):
        """A Cardinal expression; only Cardinal operands, as a signed operand
        would make the reference compiler widen to 64 bits."""
        ps = self.places(scope, lambda t: t == "Cardinal", depth)
        if depth <= 0 or self.chance(0.3):
            if ps and self.chance(0.7):
                return E(self.pick(ps)[0], lo=0, hi=CARD_MAX)
            return E("Cardinal(%s)" % self.int_leaf_var(scope), lo=0, hi=CARD_MAX)
        a, b = self.card_expr(scope, depth - 1), self.card_expr(scope, depth - 1)
        op = self.pick(["+", "-", "*", "and", "or", "xor", "div", "mod"])
        if op in ("div", "mod"):
            a = self.narrow_card(a)
            return E("(%s %s Cardinal((%s and 7) + 1))" % (a.text, op, self.int_leaf_var(scope)), lo=0, hi=CARD_MAX)
        if op in ("and", "or", "xor"):
            return E("(%s %s %s)" % (self.narrow_card(a).text, op, self.narrow_card(b).text), lo=0, hi=CARD_MAX)
        lo, hi = {"+": (a.lo + b.lo, a.hi + b.hi), "-": (a.lo - b.hi, a.hi - b.lo), "*": (a.lo * b.lo, a.hi * b.hi)}[op]
        return E("(%s %s %s)" % (a.text, op, b.text), lo=lo, hi=hi)

    def narrow_card(self, e):
        return self.narrow(e, "Cardinal", 0, CARD_MAX)

    def int_leaf_var(self, scope):
        ps = self.places(scope, lambda t: t in INT_TYPES, 0)
        return self.pick(ps)[0] if ps else "cs"

    # ----- Booleans; 'ordered' is true where left-to-right short-circuit order is defined
    def bool_expr(self, scope, depth, ordered):
        if depth <= 0 or self.chance(0.2):
            return self.bool_leaf(scope, depth, ordered)
        k = self.r.randint(0, 9)
        d = depth - 1
        # a truth value's const is 0 or 1 where both compilers fold it
        if k <= 3:
            op = self.pick(["and", "or"])
            a, b = self.bool_expr(scope, d, ordered), self.bool_expr(scope, d, ordered)
            c = None if a.const is None or b.const is None else (a.const & b.const if op == "and" else a.const | b.const)
            return E("(%s %s %s)" % (a.text, op, b.text), c)
        if k == 4:
            a = self.bool_expr(scope, d, ordered)
            return E("(not %s)" % a.text, None if a.const is None else 1 - a.const)
        if k == 5:
            a, op, b = self.bool_expr(scope, d, False), self.pick(["=", "<>", "xor"]), self.bool_expr(scope, d, False)
            c = None
            if a.const is not None and b.const is not None:
                c = int(a.const == b.const) if op == "=" else int(a.const != b.const)
            return E("(%s %s %s)" % (a.text, op, b.text), c)
        return self.compare(scope, d)

    def compare(self, scope, d):
        op = self.pick(["=", "<>", "<", "<=", ">", ">="])
        kinds = ["int", "int", "int", "char"]
        if "strings" in self.f:
            kinds.append("str")
        if "reals" in self.f:
            kinds.append("real")
        if "cardinal" in self.f:
            kinds.append("card")
        k = self.pick(kinds)
        gen = {"int": self.int_expr, "char": self.char_expr, "str": self.str_expr,
               "real": self.real_expr, "card": self.card_expr}[k]
        a, b = gen(scope, d), gen(scope, d)
        if k == "int":
            if a.const is not None and b.const is not None:
                b = E(self.int_leaf_var(scope))
            a, b = self.inside(a, b), self.inside(b, a)
            a, b = self.narrow(a), self.narrow(b)
        elif k == "card":
            a, b = self.narrow_card(a), self.narrow_card(b)
        return E("(%s %s %s)" % (a.text, op, b.text))

    def inside(self, c, other):
        """The constant c compared with a narrow operand, moved strictly
        inside that operand's range: the reference decides a comparison with
        a constant on or beyond the bounds of its type at compile time, and
        then folds the and / or around it too."""
        if c.const is None or other.const is not None or not (fits(other.lo) and fits(other.hi)):
            return c
        if other.lo == LONG_MIN and other.hi == LONG_MAX:
            return c
        if other.lo < c.const < other.hi:
            return c
        if other.hi - other.lo < 2:
            return E("gi")  # a variable: no room for a constant strictly inside
        v = self.r.randint(other.lo + 1, other.hi - 1)
        return E("(%d)" % v if v < 0 else str(v), v, lo=v, hi=v)

    def bool_leaf(self, scope, depth, ordered):
        k = self.r.randint(0, 7)
        if k == 7 and "sets" in self.f:
            return self.membership(scope, depth)
        if k == 0:
            v = self.pick(["True", "False"])
            return E(v, int(v == "True"))
        if k <= 2:
            ps = self.places(scope, lambda t: t == "Boolean", depth)
            if ps:
                return E(self.pick(ps)[0])
        if k == 3:
            e = self.int_expr(scope, max(depth - 1, 0))
            return E("Odd(%s)" % e.text, None if e.const is None else e.const & 1)
        if k == 4 and "shortcircuit" in self.f and "pointers" in self.f:
            q = self.pick(["gq1", "gq2"])
            e = self.narrow(self.int_expr(scope, max(depth - 1, 0))).text
            if self.chance(0.5):
                return E("((%s <> nil) and (%s^.a > %s))" % (q, q, e))
            return E("((%s = nil) or (%s^.b < %s))" % (q, q, e))
        if k == 5 and ordered and not scope.pure and "shortcircuit" in self.f:
            return E("Tick(%s)" % self.int_expr(scope, max(depth - 1, 0)).text)
        return self.compare(scope, max(depth - 1, 0))

    def membership(self, scope, depth):
        """x in [...]: a masked integer or a character in a set constructor
        of constants and ranges that do not overlap (the reference refuses
        duplicates)."""
        if self.chance(0.6):
            x = "((%s) and 15)" % self.int_expr(scope, max(depth - 1, 0)).text
            points, lit = list(range(16)), str
        else:
            x = self.char_expr(scope, max(depth - 1, 0)).text
            points, lit = [ord(c) for c in CASE_CHARS], lambda v: char_lit(chr(v))
        items = []
        starts = sorted(self.r.sample(points, self.r.randint(1, 4)))
        for i, lo in enumerate(starts):
            limit = starts[i + 1] - 1 if i + 1 < len(starts) else lo + 5
            if limit > lo and self.chance(0.4):
                items.append("%s..%s" % (lit(lo), lit(self.r.randint(lo + 1, min(limit, lo + 5, 126)))))
            else:
                items.append(lit(lo))
        return E("(%s in [%s])" % (x, ", ".join(items)))

    # ----- characters and strings
    def char_expr(self, scope, depth):
        """A character; its const is the code where the compilers fold it."""
        k = self.r.randint(0, 5)
        if depth <= 0 or k == 0:
            c = self.pick("abcxyzABQZ09#")
            return E("'%s'" % c, ord(c))
        if k <= 2:
            ps = self.places(scope, lambda t: t == "Char", depth)
            if ps:
                return E(self.pick(ps)[0])
        if k == 3:
            e = self.int_expr(scope, depth - 1)
            return E("Chr(65 + (%s and 31))" % e.text, None if e.const is None else 65 + (e.const & 31))
        if k == 4:
            return E("UpCase(%s)" % self.char_expr(scope, depth - 1).text)
        c = self.char_expr(scope, depth - 1)
        return E("Chr((Ord(%s) + 1) and 127)" % c.text, None if c.const is None else (c.const + 1) & 127)

    def str_expr(self, scope, depth, limit=STR_MAX):
        k = self.r.randint(0, 5)
        if depth <= 0 or k == 0:
            # never one character: that would be a Char
            s = "".join(self.pick("abcdefXYZ") for _ in range(self.pick([0, 2, 3, 4, 5, 6])))
            return E("'%s'" % s, maxlen=len(s))
        if k <= 2:
            ps = self.places(scope, lambda t: t in ("String", "String15"), depth)
            if ps:
                text, t, _ = self.pick(ps)
                m = 15 if t == "String15" else STR_MAX
                if m <= limit:
                    return E(text, maxlen=m)
        if k == 3:
            a = self.str_expr(scope, depth - 1, limit)
            b = self.str_expr(scope, depth - 1, limit - a.maxlen) if a.maxlen < limit else E("''", maxlen=0)
            return E("(%s + %s)" % (a.text, b.text), maxlen=a.maxlen + b.maxlen)
        if k == 4:
            a = self.str_expr(scope, depth - 1)
            return E("Copy(%s, (%s and 7) + 1, %s and 7)" % (a.text, self.int_expr(scope, depth - 1).text,
                                                          self.int_expr(scope, depth - 1).text), maxlen=min(7, a.maxlen))
        if limit >= 1:
            a = self.str_expr(scope, depth - 1, limit - 1)
            return E("(%s + %s)" % (a.text, self.char_expr(scope, depth - 1).text), maxlen=a.maxlen + 1)
        return E("''")

    # ----- reals: exact binary fractions with a known bound
    def real_expr(self, scope, depth):
        for _ in range(6):
            e = self._real_expr(scope, depth)
            if e.bound <= REAL_BOUND and e.bits <= REAL_BITS:
                return e
        return self.real_leaf(scope)

    def real_leaf(self, scope):
        ps = self.places(scope, lambda t: t == "Real", 0)
        if ps and self.chance(0.6):
            return E(self.pick(ps)[0], bound=REAL_BOUND, bits=REAL_BITS)
        v = self.r.randint(-400, 400) / 4
        return E("(%s)" % v if v < 0 else str(v), const=v, bound=abs(v), bits=2)

    def _real_expr(self, scope, depth):
        if depth <= 0 or self.chance(0.3):
            return self.real_leaf(scope)
        k = self.r.randint(0, 6)
        d = depth - 1
        if k <= 2:
            a, b = self._real_expr(scope, d), self._real_expr(scope, d)
            op = self.pick(["+", "-"])
            return E("(%s %s %s)" % (a.text, op, b.text), bound=a.bound + b.bound, bits=max(a.bits, b.bits),
                     const=a.const if b.const is not None else None)
        if k == 3:
            a = self._real_expr(scope, d)
            c = self.pick([0.5, 1.5, 2.0, -0.25, 3.0])
            return E("(%s * %s)" % (a.text, c if c > 0 else "(%s)" % c), bound=a.bound * abs(c), bits=a.bits + 2,
                     const=a.const)
        if k == 4:
            a = self._real_expr(scope, d)
            c = self.pick([2, 4, 8])
            return E("(%s / %d)" % (a.text, c), bound=a.bound / c, bits=a.bits + c.bit_length() - 1, const=a.const)
        if k == 5:
            return E("((%s and 255) + 0.5)" % self.int_expr(scope, d).text, bound=256, bits=1)
        a = self._real_expr(scope, d)
        return E("Abs(%s)" % a.text, bound=a.bound, bits=a.bits, const=a.const)

    # ----- a value of a given type, for assignments and arguments
    def value_of(self, scope, t, depth, ordered=False):
        if t in INT_TYPES:
            e = self.int_expr(scope, depth)
            if e.const is not None and not fits(e.const, *INT_TYPES[t]):
                lo, hi = INT_TYPES[t]
                v = self.r.randint(max(lo, -100), min(hi, 300))
                return "(%d)" % v if v < 0 else str(v)
            return e.text
        if t == "Cardinal":
            return self.card_expr(scope, depth).text
        if t == "Boolean":
            return self.bool_expr(scope, depth, ordered).text
        if t == "Char":
            return self.char_expr(scope, depth).text
        if t in ("String", "String15"):
            return self.str_expr(scope, depth).text
        if t == "Real":
            return self.real_expr(scope, depth).text
        raise ValueError(t)

    def arg_value(self, scope, t, depth):
        return self.value_of(scope, t, min(depth, 2))

    # ----- statements
    def assign(self, scope, depth):
        kinds = [lambda t: t in INT_TYPES] * 4 + [lambda t: t == "Boolean", lambda t: t == "Char"]
        if "strings" in self.f:
            kinds.append(lambda t: t in ("String", "String15"))
        if "reals" in self.f:
            kinds.append(lambda t: t == "Real")
        if "cardinal" in self.f:
            kinds.append(lambda t: t == "Cardinal")
        ps = self.places(scope, self.pick(kinds), 2, writable=True)
        if not ps:
            return False
        text, t, _ = self.pick(ps)
        self.line("%s := %s;" % (text, self.value_of(scope, t, depth, ordered=True)))
        return True

    def may_write(self, scope, v):
        if not v.writable:
            return False
        owner = scope.owner(v)
        s = scope
        while s is not owner:
            if s.kind == "func":
                return False
            s = s.parent
        if owner.kind == "global":
            return scope.kind == "global" or (not scope.pure and v.name in self.written)
        return True

    def mix(self, scope, depth):
        if scope.pure:
            self.line("acc := acc * 7 + %s;" % self.int_expr(scope, depth).text)
        else:
            e = self.int_expr(scope, depth).text
            self.line("MixAt(%d, %s);" % (len(self.out) + 1, e) if self.trace else "Mix(%s);" % e)

    def block(self, scope, depth, count):
        self.line("begin")
        self.indent += 1
        for _ in range(count):
            self.stmt(scope, depth)
        self.indent -= 1

    def stmt(self, scope, depth):
        mark = len(self.out)
        self._stmt(scope, depth)
        if len(self.out) == mark:
            self.mix(scope, 2)

    def _stmt(self, scope, depth):
        k = self.r.randint(0, 18) if depth > 0 else self.r.randint(0, 3)
        if k <= 2:
            if not self.assign(scope, 3):
                self.mix(scope, 2)
        elif k == 3:
            self.mix(scope, 3)
        elif k == 4:
            self.line("if %s then" % self.bool_expr(scope, 3, True).text)
            self.sub(scope, depth)
            if self.chance(0.5):
                self.line("else")
                self.sub(scope, depth)
        elif k == 5 and "emptybranch" in self.f:
            self.line("if %s then else" % self.bool_expr(scope, 2, True).text)
            self.sub(scope, depth)
        elif k == 6:
            self.case_stmt(scope, depth)
        elif k == 7:
            self.for_stmt(scope, depth)
        elif k == 8:
            self.while_stmt(scope, depth)
        elif k == 9:
            self.call_stmt(scope)
        elif k == 10 and not scope.pure:
            self.write_stmt(scope)
        elif k == 11 and "strings" in self.f:
            ps = self.places(scope, lambda t: t == "String", 1, writable=True)
            if ps:
                e = self.int_expr(scope, 2).text
                if not PLACE.fullmatch(e):  # the reference may pick a 64-bit overload
                    e = "LongInt(%s)" % e
                self.line("Str(%s, %s);" % (e, self.pick(ps)[0]))
        elif k == 12:
            ps = self.places(scope, lambda t: t in INT_TYPES, 1, writable=True)
            if ps:
                self.line("%s(%s);" % (self.pick(["Inc", "Dec"]), self.pick(ps)[0]))
        elif k == 14 and "charcase" in self.f:
            self.char_case(scope, depth)
        elif k == 15 and "exit" in self.f and scope.kind in ("proc", "fproc"):
            self.line("if %s then Exit;" % self.bool_expr(scope, 2, True).text)
        elif k == 16 and "with" in self.f:
            self.with_stmt(scope)
        elif k == 18 and "funcassign" in self.f and scope.kind == "fproc":
            self.line("%s := %s;" % (scope.function_name(), self.int_expr(scope, 2).text))
        elif k == 17 and "incby" in self.f:
            ps = self.places(scope, lambda t: t in INT_TYPES, 1, writable=True)
            if ps:
                self.line("%s(%s, %s);" % (self.pick(["Inc", "Dec"]), self.pick(ps)[0],
                                           self.pick(["1", "3", "100", "(-7)", "gi", "LongInt(cs and 255)"])))
        else:
            self.mix(scope, 2)

    def char_case(self, scope, depth):
        """case on a character: labels are characters, lists and ranges
        that do not overlap."""
        chars = sorted(self.r.sample(CASE_CHARS, self.r.randint(2, 5)))
        self.line("case %s of" % self.char_expr(scope, 2).text)
        self.indent += 1
        for i, c in enumerate(chars):
            limit = ord(chars[i + 1]) - 1 if i + 1 < len(chars) else 126
            if ord(c) < limit and self.chance(0.4):
                text = "%s..%s" % (char_lit(c), char_lit(chr(self.r.randint(ord(c) + 1, min(limit, ord(c) + 4)))))
            else:
                text = char_lit(c)
            self.line(text + ":")
            self.sub(scope, depth)
        if self.chance(0.5):
            self.line("else")
            self.sub(scope, depth)
        self.indent -= 1
        self.line("end;")

    def with_stmt(self, scope):
        """with R do: a field set and a field read by their bare names."""
        recs = [v for v in scope.all_vars() if v.typ in ("TRec", "PRec") and not v.name.startswith("gq")
                and self.may_write(scope, v)]
        if not recs:
            return self.mix(scope, 2)
        v = self.pick(recs)
        fields = [("a", "LongInt"), ("b", "Byte"), ("w", "Word"), ("c", "Char")]
        if "strings" in self.f:
            fields.append(("s", "String15"))
        f, t = self.pick(fields)
        g, _ = self.pick(fields[:3])
        value = self.value_of(scope, t, 2, ordered=True)
        read = "acc := acc * 7 + %s" % g if scope.pure else "Mix(%s)" % g
        self.line("with %s%s do begin %s := %s; %s end;" % (v.name, "^" if v.typ == "PRec" else "", f, value, read))

    def sub(self, scope, depth):
        """One statement as the body of if/case/for/while."""
        self.indent += 1
        mark = len(self.out)
        if self.chance(0.5):
            self.stmt(scope, depth - 1)
            if len(self.out) - mark > 1 or self.out[-1].strip().startswith("end"):
                body = self.out[mark:]
                del self.out[mark:]
                self.line("begin")
                self.out.extend("  " + l for l in body)
                self.line("end;")
        else:
            self.block(scope, depth - 1, self.r.randint(1, 3))
            self.line("end;")
        self.indent -= 1

    def fix_else(self):
        # drop the ';' before a following 'else'
        for i in range(1, len(self.out)):
            if self.out[i].strip().startswith("else") and self.out[i - 1].endswith(";"):
                self.out[i - 1] = self.out[i - 1][:-1]

    def case_stmt(self, scope, depth):
        n = self.r.randint(2, 5)
        labels = self.r.sample(range(8), n)
        self.line("case %s and 7 of" % self.int_expr(scope, 2).text)
        self.indent += 1
        used = set(labels)
        for lab in labels:
            text = str(lab)
            if "caserange" in self.f and self.chance(0.3):
                hi = lab
                while hi + 1 < 8 and hi + 1 not in used and self.chance(0.6):
                    hi += 1
                    used.add(hi)
                text = "%d..%d" % (lab, hi) if hi > lab else text
            self.line(text + ":")
            self.sub(scope, depth)
        if self.chance(0.5):
            self.line("else")
            self.sub(scope, depth)
        self.indent -= 1
        self.line("end;")

    def loop_var(self, scope):
        vs = [v for v in scope.vars if v.loop and v.writable]
        return vs[0] if vs else None

    def for_stmt(self, scope, depth):
        v = self.loop_var(scope)
        if not v:
            return self.mix(scope, 2)
        lo = self.r.randint(-2, 3)
        hi = lo + self.r.randint(-1, 6)
        if self.chance(0.5):
            self.line("for %s := %d to %d do" % (v.name, lo, hi))
        else:
            self.line("for %s := %d downto %d do" % (v.name, hi, lo))
        v.writable = False
        self.sub(scope, depth)
        v.writable = True

    def while_stmt(self, scope, depth):
        v = self.loop_var(scope)
        if not v:
            return self.mix(scope, 2)
        n = self.r.randint(0, 6)
        self.line("%s := 0;" % v.name)
        v.writable = False
        cond = self.bool_expr(scope, 1, True).text
        if self.chance(0.5):
            self.line("while (%s < %d) and %s do" % (v.name, n, cond))
            self.line("begin")
            self.indent += 1
            self.line("%s := %s + 1;" % (v.name, v.name))
            self.stmt(scope, depth - 1)
            if self.chance(0.3):
                self.line("if %s then break;" % self.bool_expr(scope, 1, True).text)
            self.stmt(scope, depth - 1)
            self.indent -= 1
            self.line("end;")
        else:
            self.line("repeat")
            self.indent += 1
            self.line("%s := %s + 1;" % (v.name, v.name))
            self.stmt(scope, depth - 1)
            if self.chance(0.3):
                self.line("if %s then continue;" % self.bool_expr(scope, 1, True).text)
            self.stmt(scope, depth - 1)
            self.indent -= 1
            self.line("until (%s >= %d) or %s;" % (v.name, n, cond))
        v.writable = True

    def call_stmt(self, scope):
        ps = scope.all_procs()
        if not ps:
            return self.mix(scope, 2)
        name, params, home = self.pick(ps)
        var_roots = set()
        args = []
        for mode, t in params:
            if mode == "var":
                cands = self.places(scope, lambda x: x == t, 1, writable=True)
                if not cands:
                    return self.mix(scope, 2)
                text, _, v = self.pick(cands)
                var_roots.add(v)
                args.append(text)
            else:
                args.append(None)
        for i, (mode, t) in enumerate(params):
            if args[i] is not None:
                continue
            if t in AGGREGATES:
                cands = [v for v in scope.all_vars() if v.typ == t and
                         (mode != "const" or self.safe_const_arg(scope, v, home, var_roots))]
                if not cands:
                    return self.mix(scope, 2)
                args[i] = self.pick(cands).name
            elif mode == "const":
                args[i] = self.non_place(scope, t)
            else:
                args[i] = self.arg_value(scope, t, 2)
        self.line("%s(%s);" % (name, ", ".join(args)))

    def safe_const_arg(self, scope, v, home, var_roots):
        """A variable passed by reference as const must not change during the
        call (compilers may copy it or not)."""
        if v in var_roots:
            return False
        owner = scope.owner(v)
        if owner.kind == "global":
            return v.name not in self.written
        # the callee can reach the variable only when it is declared inside its owner
        s = home
        while s is not None:
            if s is owner:
                return False
            s = s.parent
        return True

    def non_place(self, scope, t):
        for _ in range(5):
            text = self.arg_value(scope, t, 2)
            if not PLACE.fullmatch(text):
                return text
        return self.value_of(scope, t, 0) if t not in INT_TYPES else "7"

    def write_stmt(self, scope):
        items = []
        for _ in range(self.r.randint(1, 3)):
            k = self.r.randint(0, 5)
            if k == 0:
                items.append(self.narrow(self.int_expr(scope, 2)).text + (":%d" % self.r.randint(0, 8) if self.chance(0.4) else ""))
            elif k == 1:
                items.append(self.char_expr(scope, 1).text)
            elif k == 2 and "strings" in self.f:
                items.append(self.str_expr(scope, 1).text + (":%d" % self.r.randint(0, 12) if self.chance(0.3) else ""))
            elif k == 3:
                items.append(self.bool_expr(scope, 1, False).text)
            elif k == 4 and "reals" in self.f:
                # only variables: the reference types real expressions by their constants
                ps = self.places(scope, lambda t: t == "Real", 1)
                if ps:
                    items.append(self.pick(ps)[0] + self.pick([":0:8", ":14:8", ""]))
            else:
                items.append("' '")
        self.line("writeln(%s);" % ", ".join(items))

    # ----- declarations
    def declare_vars(self, scope, prefix, count, extra=()):
        types = list(INT_TYPES) + ["Boolean", "Char", "LongInt", "Integer", "TArrL", "TArrS", "TRec"]
        if "strings" in self.f:
            types.append("String")
        if "reals" in self.f:
            types.append("Real")
        if "cardinal" in self.f:
            types.append("Cardinal")
        if "matrix" in self.f:
            types.append("TMat")
        chosen = [self.pick(types) for _ in range(count)] + list(extra)
        vs = []
        for t in chosen:
            v = Var(self.name(prefix), t)
            scope.vars.append(v)
            vs.append(v)
        if vs:
            self.line("var")
            self.indent += 1
            for v in vs:
                self.line("%s: %s;" % (v.name, v.typ))
            self.indent -= 1
        return vs

    def init_vars(self, scope, vs):
        """Sets every variable of vs, reading only variables already set."""
        everything = scope.vars
        scope.vars = [x for x in everything if x not in vs]
        try:
            self._init_vars(scope, vs)
        finally:
            scope.vars = everything

    def _init_vars(self, scope, vs):
        for v in vs:
            if v.typ in ("TArrL", "TArrS", "TMat"):
                scope.vars.append(v)
                self.line("FillChar(%s, SizeOf(%s), %d);" % (v.name, v.name, self.r.randint(0, 9)))
            elif v.typ == "TRec":
                scope.vars.append(v)
                self.line("FillChar(%s, SizeOf(%s), 0);" % (v.name, v.name))
                self.line("%s.a := %d; %s.c := 'r';" % (v.name, self.r.randint(-50, 50), v.name))
            elif v.typ in ("PRec",):
                continue
            else:
                self.line("%s := %s;" % (v.name, self.value_of(scope, v.typ, 0)))
            scope.vars.append(v)

    def routine(self, scope, depth, pure):
        """A procedure or (pure) a function without side effects, possibly
        with nested routines."""
        if pure:
            name = self.name("F")
            params = [(self.pick(["", "const"]), self.pick(["LongInt", "SmallInt", "Byte", "Char", "Word"])) for _ in range(self.r.randint(1, 3))]
            if "strings" in self.f and self.chance(0.3):
                params.append(("const", "String"))
            if "reals" in self.f and self.chance(0.2):
                params.append(("", "Real"))
        else:
            name = self.name("P")
            pool = ["LongInt", "Byte", "SmallInt", "Char", "Boolean", "Word", "ShortInt", "TArrL", "TRec"]
            if "matrix" in self.f:
                pool.append("TMat")
            params = [(self.pick(["", "var", "const", "var"]), self.pick(pool)) for _ in range(self.r.randint(1, 4))]
        inner = Scope(scope, "func" if pure else "fproc" if scope.pure else "proc")
        inner.fname = name if pure else None
        pnames = []
        for mode, t in params:
            pv = Var(self.name("a"), t, writable=(mode != "const"))
            inner.vars.append(pv)
            pnames.append(pv)
        plist = "; ".join(("%s " % m if m else "") + "%s: %s" % (p.name, t) for (m, t), p in zip(params, pnames))
        if pure:
            self.line("function %s(%s): LongInt;" % (name, plist))
        else:
            self.line("procedure %s(%s);" % (name, plist))
        lv = self.declare_vars(inner, "l", self.r.randint(1, 4), ["LongInt"])
        loops = [Var(self.name("i"), "LongInt", loop=True) for _ in range(2)]
        inner.vars.extend(loops)
        self.line("var %s: LongInt;" % ", ".join(v.name for v in loops))
        if pure:
            self.line("var acc: LongInt;")
        if depth > 0 and "nested" in self.f:
            for _ in range(self.r.randint(0, 2)):
                self.indent += 1
                self.routine(inner, depth - 1, self.chance(0.4))
                self.indent -= 1
        self.line("begin")
        self.indent += 1
        if pure:
            self.line("acc := %d;" % self.r.randint(0, 9))
        self.init_vars(inner, lv)
        early = pure and "funcassign" in self.f and self.chance(0.5)
        if early:
            self.line("%s := %s;" % (name, self.int_expr(inner, 1).text))
        for _ in range(self.r.randint(2, 6)):
            self.stmt(inner, 3)
        if pure:
            cond = "if %s then " % self.bool_expr(inner, 1, True).text if early and self.chance(0.5) else ""
            self.line("%s%s := acc + %s;" % (cond, name, self.int_expr(inner, 2).text))
        self.indent -= 1
        self.line("end;")
        self.line("")
        entry = (name, [t for _, t in params]) if pure else (name, params, scope)
        (scope.funcs if pure else scope.procs).append(entry)

    def program(self):
        self.line("program D%d;" % self.seed)
        self.line("{ generated by tests/difftest/gen.py, seed %d }" % self.seed)
        self.line("type")
        self.indent += 1
        self.line("TArrL = array[0..7] of LongInt;")
        self.line("TArrS = array[1..8] of SmallInt;")
        self.line("TMat = array[0..3, 0..3] of Integer;")
        self.line("String15 = String[15];")
        self.line("PRec = ^TRec;")
        self.line("TRec = record")
        self.line("  a: LongInt; b: Byte; w: Word; c: Char; arr: array[0..3] of ShortInt;")
        self.line("  s: String15; next: PRec;")
        self.line("end;")
        self.indent -= 1
        gs = self.globals
        self.line("var")
        self.line("  cs, ticks, gi, gl1, gl2: LongInt;")
        self.line("  gs1, gs2: String;  { read only }")
        gs.vars.extend(Var(n, "LongInt", loop=True) for n in ("gl1", "gl2"))
        gv = self.declare_vars(gs, "g", self.r.randint(5, 10))
        for v in gv:
            if self.chance(0.5):
                self.written.add(v.root)
        ptrs = []
        if "pointers" in self.f:
            self.line("var gp1, gp2, gq1, gq2, gn: PRec;")
            for n in ("gp1", "gp2"):
                v = Var(n, "PRec")
                gs.vars.append(v)
                ptrs.append(v)
                self.written.add(n)
        self.line("")
        self.line("procedure Mix(v: LongInt);")
        self.line("begin")
        self.line("  cs := (cs xor v) * 16777619 + 1;")
        self.line("end;")
        if self.trace:
            self.line("procedure MixAt(at, v: LongInt); begin writeln('mix ', v, ' at ', at); Mix(v) end;")
        self.line("")
        self.line("function Tick(v: LongInt): Boolean;")
        self.line("begin")
        self.line("  ticks := ticks * 3 + (v and 7) + 1;")
        self.line("  Tick := Odd(v);")
        self.line("end;")
        self.line("")
        if "funcresult" in self.f:
            self.line("function FR0(x: LongInt): TRec;")
            self.line("var t: TRec;")
            self.line("begin")
            self.line("  FillChar(t, SizeOf(t), 0);")
            self.line("  t.a := x * 3; t.b := x and 255; t.w := x xor 1000;")
            self.line("  FR0 := t;")
            self.line("end;")
            self.line("")
            self.rec_funcs.append(("FR0", ["LongInt"]))
        for _ in range(self.r.randint(2, 5)):
            self.routine(gs, 2, self.chance(0.4))
        self.line("begin")
        self.indent += 1
        self.line("cs := 0; ticks := 0; gi := 0; gs1 := 'Yes'; gs2 := 'ab';")
        if "pointers" in self.f:
            self.line("New(gp1); New(gp2);")
            for n in ("gp1", "gp2"):
                self.line("FillChar(%s^, SizeOf(TRec), 0);" % n)
            self.line("gq1 := nil; gq2 := gp2;")
        self.init_vars(gs, gv)
        calls = gs.procs[:]
        step = 0
        for _ in range(self.r.randint(4, 9)):
            step += 1
            if calls and self.chance(0.6):
                self.call_stmt(gs)
            else:
                self.stmt(gs, 3)
            if "pointers" in self.f and self.chance(0.3):
                self.line("if gq1 = nil then gq1 := gp1 else gq1 := nil;")
            self.line("writeln('step %d ', cs, ' ', ticks);" % step)
        if "pointers" in self.f:
            self.line("gn := nil;")
            self.line("for gi := 1 to 5 do begin New(gq2); gq2^.a := gi * cs; gq2^.next := gn; gn := gq2 end;")
            self.line("gq2 := gn; gi := 0;")
            self.line("while (gq2 <> nil) and (gq2^.a <> gp1^.a) do begin Mix(gq2^.a); gi := gi + 1; gq2 := gq2^.next end;")
            self.line("while gn <> nil do begin gq2 := gn^.next; Dispose(gn); gn := gq2 end;")
        for v in gv:
            if v.typ in INT_TYPES or v.typ in ("Cardinal", "Char", "Boolean", "String"):
                self.line("writeln('%s ', %s);" % (v.name, v.name))
            elif v.typ == "Real":
                self.line("writeln('%s ', %s:0:8);" % (v.name, v.name))
            elif v.typ == "TRec":
                self.line("writeln('%s ', %s.a, ' ', %s.b, ' ', %s.w, ' ', %s.c);" % ((v.name,) * 5))
            elif v.typ in ("TArrL", "TArrS"):
                lo = 1 if v.typ == "TArrS" else 0
                self.line("for gi := %d to %d do Mix(%s[gi]);" % (lo, lo + 7, v.name))
        self.line("writeln('end ', cs, ' ', ticks);")
        self.indent -= 1
        self.line("end.")
        self.fix_else()
        return "\n".join(self.out) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("seed", type=int)
    ap.add_argument("--features", default=None,
                    help="comma-separated features (default: all); -NAME removes one: " + ",".join(sorted(ALL_FEATURES)))
    ap.add_argument("--trace", action="store_true", help="print every value added to the checksum")
    a = ap.parse_args()
    sys.stdout.write(Gen(a.seed, parse_features(a.features), a.trace).program())


def parse_features(text):
    if not text:
        return set(DEFAULT_FEATURES)
    feats = set(DEFAULT_FEATURES) if all(p.startswith("-") for p in text.split(",")) else set()
    for p in text.split(","):
        if p.startswith("-"):
            feats.discard(p[1:])
        elif p in ALL_FEATURES:
            feats.add(p)
        else:
            raise SystemExit("unknown feature " + p)
    return feats


if __name__ == "__main__":
    main()
