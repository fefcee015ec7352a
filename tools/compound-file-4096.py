#!/usr/bin/env python3
"""Rewrites the workbook stream of a compound file with 512-byte sectors
(as LibreOffice saves .xls) into a compound file of version 4 with
4096-byte sectors, for the reader's test of that layout:

    python3 tools/compound-file-4096.py in.xls out.xls
"""
import struct, sys
d = open(sys.argv[1], 'rb').read()
ss = 1 << struct.unpack_from('<H', d, 30)[0]
sect = lambda i: d[(i + 1) * ss:(i + 2) * ss]
difat = [x for x in struct.unpack_from('<109I', d, 76) if x < 0xFFFFFFFA]
fat = []
for s in difat: fat += struct.unpack('<%dI' % (ss // 4), sect(s))
def chain(start):
    out = b''
    while start < 0xFFFFFFFA:
        out += sect(start); start = fat[start]
    return out
dirs = chain(struct.unpack_from('<I', d, 48)[0])
for i in range(0, len(dirs), 128):
    e = dirs[i:i + 128]
    n = e[:struct.unpack_from('<H', e, 64)[0] - 2].decode('utf-16le')
    if n == 'Workbook':
        start, size = struct.unpack_from('<II', e, 116)
        wb = chain(start)[:size]
assert len(wb) >= 4096
S = 4096
nstream = (len(wb) + S - 1) // S
# sectors: 0 FAT, 1 directory, 2.. stream
fat4 = [0xFFFFFFFD, 0xFFFFFFFE] + [3 + i for i in range(nstream - 1)] + [0xFFFFFFFE]
fat4 += [0xFFFFFFFF] * (S // 4 - len(fat4))
hdr = bytearray(S)
hdr[0:8] = bytes.fromhex('D0CF11E0A1B11AE1')
struct.pack_into('<HHHHH', hdr, 24, 0x3E, 4, 0xFFFE, 12, 6)
struct.pack_into('<IIIIIIII', hdr, 40, 0, 1, 1, 0, 4096, 0xFFFFFFFE, 0, 0xFFFFFFFE)
struct.pack_into('<I', hdr, 72, 0)
for i in range(109): struct.pack_into('<I', hdr, 76 + 4 * i, 0 if i == 0 else 0xFFFFFFFF)
def entry(name, typ, start, size, child=0xFFFFFFFF):
    e = bytearray(128)
    nm = (name + '\0').encode('utf-16le'); e[:len(nm)] = nm
    struct.pack_into('<HBB', e, 64, len(nm), typ, 1)
    struct.pack_into('<III', e, 68, 0xFFFFFFFF, 0xFFFFFFFF, child)
    struct.pack_into('<IQ', e, 116, start, size)
    return bytes(e)
dirsec = entry('Root Entry', 5, 0xFFFFFFFE, 0, 1) + entry('Workbook', 2, 2, len(wb))
dirsec += b'\0' * (S - len(dirsec))
out = bytes(hdr) + struct.pack('<%dI' % (S // 4), *fat4) + dirsec + wb + b'\0' * (nstream * S - len(wb))
open(sys.argv[2], 'wb').write(out)
