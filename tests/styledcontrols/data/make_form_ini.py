#!/usr/bin/env python3
"""Writes form_expected.ini: the file SaveIni writes for the form of the
form-state tests (UTF-16 little-endian, FF FE, four header lines, an empty
line, sections ended by an empty line, every line ended by CR LF)."""
lines = [
    "Automatically generated file. CAREFUL!!!",
    "A program from Tarnwick created this settings file.",
    "; Delete it if you want.",
    "; Modify it at your own risk!",
    "",
    "[cbCase]", "checked=1", "",
    "[lbWords]", "[v0]=alpha", "[v1]=beta]", "[v2]=gamma", "i=1", "",
    "[rgSort]", "i=2", "",
    "[cgCols]", "checked0=0", "checked1=1", "",
    "[seSpan]", "value=5", "",
    "[seRatio]", "value=2.5", "",
    "[dtFrom]", "text=13/12/2026", "",
    "[edPassword]", "text=" + "".join(f"{ord(c)}," for c in "s3cret"), "",
    "[edName]", "text=corpus one", "",
    "[fnText]", "text=app_drive$corpus/a.txt", "",
]
with open("form_expected.ini", "wb") as f:
    f.write(b"\xff\xfe" + "".join(line + "\r\n" for line in lines).encode("utf-16-le"))
