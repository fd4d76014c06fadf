"""Checks a page of qm concord --html against the same concordance as --format tsv.

    python3 concord_html_check.py PAGE TSV [--rtl]

Parses PAGE with html.parser and prints one line per fault ("ok" when none):
a row per hit in order, the number, file, left, hit and right cells equal to
the tsv columns (runs of white space collapsed), the hit's spans white and bold
on dark red, dir="rtl" on every row exactly when --rtl is given, the ranks of the
first words either side of the hit ordered as Python orders the words (those
in ASCII), no
src or href attribute, and no "</script>" but the one that ends the script.
"""
import re
import sys
from html.parser import HTMLParser


def collapse(text):
    return " ".join(text.split())


class Page(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.rows = []
        self.links = []
        self.cell = None
        self.span_style = None

    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        for name in ("src", "href"):
            if name in a:
                self.links.append((tag, name, a[name]))
        if tag == "tr" and "data-pos" in a:
            self.rows.append({"attrs": a, "cells": {}, "hit_styles": []})
        elif tag == "td" and self.rows and self.rows[-1] is not None:
            self.cell = a.get("class")
            self.rows[-1]["cells"][self.cell] = ""
        elif tag == "span" and self.cell == "h":
            self.rows[-1]["hit_styles"].append(a.get("style", ""))

    def handle_endtag(self, tag):
        if tag == "td":
            self.cell = None

    def handle_data(self, data):
        if self.cell is not None and self.rows:
            self.rows[-1]["cells"][self.cell] += data


def words(text):
    return re.findall(r"\w+", text)


def main():
    page_file, tsv_file = sys.argv[1], sys.argv[2]
    rtl = "--rtl" in sys.argv[3:]
    raw = open(page_file, encoding="utf-8").read()
    lines = open(tsv_file, encoding="utf-8").read().split("\n")[1:]
    hits = [line.split("\t") for line in lines if line]
    page = Page()
    page.feed(raw)
    faults = []
    if len(page.rows) != len(hits):
        faults.append(f"{len(page.rows)} rows for {len(hits)} hits")
    for i, (row, hit) in enumerate(zip(page.rows, hits)):
        c = row["cells"]
        want = {"n": str(i + 1), "f": hit[0], "l": hit[5], "h": hit[6], "r": hit[7]}
        for k, v in want.items():
            if collapse(c.get(k, "")) != collapse(v):
                faults.append(f"row {i + 1} cell {k}: {c.get(k)!r} is not {v!r}")
        if row["attrs"].get("data-pos") != str(i + 1):
            faults.append(f"row {i + 1} has position {row['attrs'].get('data-pos')}")
        if (row["attrs"].get("dir") == "rtl") != rtl:
            faults.append(f"row {i + 1} dir is {row['attrs'].get('dir')}")
        styles = [s for s in row["hit_styles"] if collapse(s)]
        if not styles or any(
            "color:#FFFFFF" not in s or "background:#800000" not in s or "bold" not in s
            for s in styles
        ):
            faults.append(f"row {i + 1} hit spans {row['hit_styles']}")
    for key, side, pick in (("data-l1", 5, -1), ("data-r1", 7, 0)):
        keyed = []
        for row, hit in zip(page.rows, hits):
            w = words(hit[side])
            keyed.append((w[pick] if w else "", int(row["attrs"].get(key, "-1"))))
        ascii_words = [k for k in keyed if k[0].isascii() and k[0]]
        for a in ascii_words:
            for b in ascii_words:
                if (a[0] < b[0]) != (a[1] < b[1]) or (a[0] == b[0]) != (a[1] == b[1]):
                    faults.append(f"{key}: {a} and {b} are ranked apart from their order")
    for tag, name, value in page.links:
        faults.append(f"<{tag} {name}={value!r}> reaches outside the page")
    if raw.count("</script>") != 1:
        faults.append(f"{raw.count('</script>')} closing script tags")
    print("\n".join(sorted(set(faults))) if faults else "ok")


main()
