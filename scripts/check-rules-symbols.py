#!/usr/bin/env python3
"""Holds the game's rules apart from its interface at the linker.

The rules' archive may need no symbol that only the interface's archive defines: what the
rules use is defined by the rules themselves or by the layers below them (or the system).
Prints each such symbol with the rules' objects that need it and fails; else says so.

Usage: check-rules-symbols.py RULES.a INTERFACE.a [NM]   (NM defaults to "nm")
"""
import subprocess
import sys

# Symbol kinds that define something another object can link to (nm's letters): text, data,
# read-only data, bss, weak and unique symbols. Lower-case t/d/r/b are local to their object.
LINKABLE = set("TDRBVWuiGS")


def symbols(nm, archive, flag):
    """{symbol: [objects]} of the archive's undefined (flag "u") or defined (flag "d") symbols."""
    option = "--undefined-only" if flag == "u" else "--defined-only"
    out = subprocess.run([nm, "-C", option, archive], check=True, capture_output=True, text=True).stdout
    found, member = {}, ""
    for line in out.splitlines():
        if line.endswith(":") and not line.startswith(" "):
            member = line[:-1]  # "Object.cpp.o:" heads each member's list
            continue
        if flag == "u":
            parts = line.split(None, 1)
            if len(parts) == 2 and parts[0] in ("U", "w"):
                found.setdefault(parts[1], []).append(member)
        else:
            parts = line.split(None, 2)
            if len(parts) == 3 and parts[1] in LINKABLE:
                found.setdefault(parts[2], []).append(member)
    return found


def main():
    if len(sys.argv) < 3:
        print(__doc__.strip().splitlines()[-1])
        return 2
    rules, interface = sys.argv[1], sys.argv[2]
    nm = sys.argv[3] if len(sys.argv) > 3 else "nm"
    needed = symbols(nm, rules, "u")
    own = symbols(nm, rules, "d")
    above = symbols(nm, interface, "d")
    wrong = sorted(s for s in needed if s not in own and s in above)
    for s in wrong:
        print(f"{rules}: {', '.join(sorted(set(needed[s])))} need {s}, which only {interface} defines")
    if wrong:
        print(f"the rules need {len(wrong)} symbols of the interface; reach them through the rules' own interfaces")
        return 1
    print(f"rules apart from the interface ({len(needed)} symbols needed, none of the interface's)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
