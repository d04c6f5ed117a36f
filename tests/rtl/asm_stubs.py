#!/usr/bin/env python3
"""Turns the assembler routines of rtl/SYSTEM.PAS into a NASM (elf32) file.

Owns: the translation of the inline-assembler routines for the NASM checks.
Each routine gets the frame the compiler gives it (parameters at ebp + 8 on,
a result slot for functions, ret with the parameter size).  Parameter names
in operands become their frame slots, @labels become NASM local labels.
The Pascal routines that the assembler routines call are replaced by stubs
that record their arguments, spoil the work registers and return
STUB_RESULT, so that a driver can check what the entry points hand on.
usage: asm_stubs.py SYSTEM.PAS out.asm
"""
import re
import sys

HEAD = re.compile(
    r"^(procedure|function)\s+(\w+)\s*(\((?P<params>[^)]*)\))?\s*(:\s*(?P<result>\w+))?\s*;",
    re.I | re.M)


def params_of(text):
    """[(name, size)] in declaration order; var/const/untyped take 4 bytes."""
    out = []
    if not text:
        return out
    for group in text.split(';'):
        group = group.strip()
        if not group:
            continue
        byref = False
        low = group.lower()
        for mode in ('var ', 'const '):
            if low.startswith(mode):
                byref = True
                group = group[len(mode):]
        if ':' in group:
            names, typ = group.split(':', 1)
            typ = typ.strip().lower()
        else:
            names, typ = group, ''
            byref = True
        size = 4 if byref or typ != 'double' else 8
        for n in names.split(','):
            out.append((n.strip(), size))
    return out


def routines(src):
    """Every routine heading with its parameters, result and, for assembler
    routines, the explicit label and the body."""
    found = {}
    for m in HEAD.finditer(src):
        kind, name = m.group(1).lower(), m.group(2)
        ps = params_of(m.group('params'))
        rest = src[m.end():]
        asm = re.match(r"\s*assembler;\s*('(?P<label>[^']+)';)?\s*asm\n(?P<body>.*?)\nend;", rest,
                       re.S | re.I)
        info = {'kind': kind, 'params': ps, 'result': m.group('result'),
                'label': None, 'body': None}
        if asm:
            info['label'] = asm.group('label')
            info['body'] = asm.group('body')
        # the first heading (the interface one) carries no body; keep the body
        if name in found and found[name]['body'] and not info['body']:
            continue
        if name in found and info['body'] is None:
            continue
        found[name] = info
    return found


def label_of(name, info):
    """The explicit label, else P_ and the Pascal name (NASM keeps words
    such as abs for itself)."""
    return info['label'] or 'P_' + name


def translate(name, info, table, globals_):
    offs, off = {}, 8
    for pname, size in info['params']:
        offs[pname.lower()] = off
        off += size
    psize = off - 8
    local = 0
    if info['kind'] == 'function':
        local = 8 if (info['result'] or '').lower() == 'double' else 4
    frame = psize > 0 or local > 0
    out = [f"{label_of(name, info)}:"]
    if frame:
        out += ["  push ebp", "  mov ebp, esp"]
        if local:
            out.append(f"  sub esp, {local}")

    def operand(m):
        ident, rest = m.group(1), m.group(2) or ''
        if ident.lower() in offs:
            return f"[ebp+{offs[ident.lower()]}{rest}]"
        if ident.lower() in REGS:
            return m.group(0)
        globals_.add(ident)
        return f"[{ident}{rest}]"

    for line in info['body'].split('\n'):
        line = line.strip()
        if not line:
            continue
        line = re.sub(r"@(\w+)", r".\1", line)
        line = re.sub(r"\[(\w+)([+-][^\]]*)?\]", operand, line)
        m = re.match(r"(call|mov eax,)\s+(\w+)$", line, re.I)
        if m and m.group(2) in table:
            line = f"{m.group(1)} {label_of(m.group(2), table[m.group(2)])}"
        out.append("  " + line)
    if frame:
        out += ["  mov esp, ebp", "  pop ebp"]
    out.append(f"  ret {psize}" if psize else "  ret")
    return out


REGS = {'eax', 'ebx', 'ecx', 'edx', 'esi', 'edi', 'esp', 'ebp'}


def stub(name, info):
    psize = sum(s for _, s in info['params'])
    lines = [f"P_{name}:", "  inc dword [stub_calls]"]
    for i in range(psize // 4):
        lines += [f"  mov eax, [esp+{4 + 4 * i}]", f"  mov [stub_args+{4 * i}], eax"]
    lines += ["  mov ebx, 0xdead0001", "  mov ecx, 0xdead0002", "  mov edx, 0xdead0003",
              "  mov esi, 0xdead0004", "  mov edi, 0xdead0005", "  mov eax, STUB_RESULT",
              f"  ret {psize}" if psize else "  ret"]
    return lines


def main():
    src = open(sys.argv[1]).read()
    table = routines(src)
    asm_names = [n for n, i in table.items() if i['body'] is not None]
    called = set()
    for n in asm_names:
        for m in re.finditer(r"^\s*call\s+(\w+)\s*$", table[n]['body'], re.M):
            if table.get(m.group(1), {}).get('body') is None:
                called.add(m.group(1))
    out = ["BITS 32", "STUB_RESULT equ 0x5eed5eed", "section .text"]
    globals_ = set()
    for n in asm_names:
        out += translate(n, table[n], table, globals_)
        out.append("")
    for n in sorted(called):
        out += stub(n, table[n])
        out.append("")
    for n in asm_names:
        out.append(f"global {label_of(n, table[n])}")
    out += ["global stub_calls", "global stub_args", "section .bss",
            "stub_calls: resd 1", "stub_args: resd 8"]
    for g in sorted(globals_):
        out += [f"global {g}", f"{g}: resd 1"]
    open(sys.argv[2], 'w').write('\n'.join(out) + '\n')


if __name__ == '__main__':
    main()
