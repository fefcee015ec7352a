#!/usr/bin/env python3
"""Rewrites an .xlsx file's first sheet in UTF-16LE and its shared strings in
UTF-16BE, each with a byte-order mark and a declaration naming UTF-16, as
some writers store parts; every other part is copied as it is.

    python3 tools/utf16-workbook-parts.py IN.xlsx OUT.xlsx"""
import re
import sys
import zipfile

ENCODINGS = {"xl/worksheets/sheet1.xml": "utf-16-le", "xl/sharedStrings.xml": "utf-16-be"}


def utf16(data, codec):
    text = data.decode("utf-8")
    text = re.sub(r'^<\?xml([^?]*)encoding="[^"]*"', r'<?xml\1encoding="UTF-16"', text)
    return "\ufeff".encode(codec) + text.encode(codec)


def main(source, target):
    with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as zout:
        for item in zin.infolist():
            data = zin.read(item.filename)
            if item.filename in ENCODINGS:
                data = utf16(data, ENCODINGS[item.filename])
            zout.writestr(item, data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
