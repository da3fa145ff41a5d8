#!/usr/bin/env python3
"""Checks HACKING.md's table of who may include what against the includes of src/.

Each row names folders (`render`, `vcl/core`) or the public headers of one
(`vcl/*.h`). A source file belongs to the row of the longest folder that holds
it. Its includes of the project ("...") must be in its own row's folders or
named in the row's "may include" cell: a folder (`screen`, everything below it),
a folder's own headers (`vcl/*.h`) or one header (`cli/Vux.h`). Qt and
<windows.h> may be included only where that cell names them. The third cell's
folders ("every other folder", "every folder but `x`") must not include the
row's headers. Prints each breach; exits 1 if any.
"""
import os
import re
import sys

root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
src = os.path.join(root, "src")


def read_table():
    text = open(os.path.join(root, "HACKING.md"), encoding="utf-8").read()
    start = text.index("| folder | may include |")
    rows = []
    for line in text[start:].splitlines()[2:]:
        if not line.startswith("|"):
            break
        cells = [c.strip() for c in line.strip().strip("|").split("|")]
        folders = re.findall(r"`([^`]+)`", cells[0])
        allowed = re.findall(r"`([^`]+)`", cells[1])
        never = re.findall(r"`([^`]+)`", cells[2])
        # "every other folder", or "every folder but `a`, `b`": all the
        # table's folders less the row's own (and those named).
        everyOther = cells[2].startswith("every other folder") or cells[2].startswith("every folder but")
        rows.append({
            "folders": folders,
            "allowed": [a for a in allowed if not a.startswith("<")],
            "qt": re.search(r"\bQt\b", cells[1]) is not None and "never Qt" not in cells[1],
            "windows": "<windows.h>" in allowed,
            "never": never,
            "everyOther": everyOther,
        })
    every = [e for row in rows for e in row["folders"]]
    for row in rows:
        if row.pop("everyOther"):
            but = row["never"]
            row["never"] = [e for e in every if e not in row["folders"] and e not in but]
    return rows


def covers(entry, path):
    """Whether a table entry covers a header path or a file's folder path."""
    if entry.endswith("/*.h"):
        folder = entry[: -len("/*.h")]
        return os.path.dirname(path) == folder
    if entry.endswith(".h"):
        return path == entry
    return path == entry or path.startswith(entry + "/")


def row_of(rows, path):
    """The row of the longest folder entry that holds the file at path."""
    best, length = None, -1
    for row in rows:
        for entry in row["folders"]:
            if covers(entry, path) and len(entry) > length:
                best, length = row, len(entry)
    return best


def main():
    rows = read_table()
    breaches = []
    for folder, _, names in os.walk(src):
        for name in sorted(names):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.relpath(os.path.join(folder, name), src).replace(os.sep, "/")
            row = row_of(rows, path)
            if row is None:
                breaches.append(f"{path}: no row of the table holds it")
                continue
            for number, line in enumerate(open(os.path.join(folder, name), encoding="utf-8"), 1):
                quoted = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
                angled = re.match(r"\s*#\s*include\s+<([^>]+)>", line)
                where = f"{path}:{number}"
                if quoted:
                    header = quoted.group(1)
                    if not os.path.exists(os.path.join(src, header)):
                        continue  # beside the file, or a toolkit's own
                    own = any(covers(e, header) for e in row["folders"])
                    if not own and not any(covers(e, header) for e in row["allowed"]):
                        breaches.append(f"{where}: includes {header}, which its row does not allow")
                    for other in rows:
                        if other is not row and any(covers(e, header) for e in other["folders"]) \
                                and row_of(rows, header) is other \
                                and any(covers(n, path) for n in other["never"]):
                            breaches.append(f"{where}: includes {header}, never included from here")
                elif angled:
                    header = angled.group(1)
                    if re.match(r"Q[A-Za-z]*$|Qt", header) and not row["qt"]:
                        breaches.append(f"{where}: includes Qt's <{header}>")
                    if header.lower() == "windows.h" and not row["windows"]:
                        breaches.append(f"{where}: includes <windows.h>")
    for breach in breaches:
        print(breach)
    print(f"{len(breaches)} breaches of HACKING.md's include table")
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
