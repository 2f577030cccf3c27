#!/usr/bin/python3
"""Writes small DICOM streams, well-formed and hostile, as seeds of the stream reader's fuzz target.

Run from the repository root:
    python3 tools/make_stream_seeds.py tests/dicom/objects/fuzz/corpus

Each seed exercises one corner of PS3.5 7.1 / PS3.10 that the shared real files rarely reach:
the three transfer syntaxes, sequences and items of defined and undefined length, group lengths,
encapsulated pixel data, and lengths or delimiters that a reader has to refuse.
"""
import os
import struct
import sys

UNDEFINED = 0xFFFFFFFF
LONG_VRS = {b"OB", b"OD", b"OF", b"OL", b"OW", b"SQ", b"UC", b"UN", b"UR", b"UT"}


def pad(value, vr):
    if len(value) % 2 == 0:
        return value
    return value + (b"\0" if vr in (b"UI", b"OB", b"UN") else b" ")


def explicit(group, element, vr, value=b"", length=None, endian="<"):
    value = pad(value, vr)
    length = len(value) if length is None else length
    if vr in LONG_VRS:
        return struct.pack(endian + "HH2sHI", group, element, vr, 0, length) + value
    return struct.pack(endian + "HH2sH", group, element, vr, length) + value


def implicit(group, element, value=b"", length=None):
    return struct.pack("<HHI", group, element, len(value) if length is None else length) + value


def item(content, length=None):
    if length == UNDEFINED:
        return struct.pack("<HHI", 0xFFFE, 0xE000, UNDEFINED) + content + struct.pack("<HHI", 0xFFFE, 0xE00D, 0)
    return struct.pack("<HHI", 0xFFFE, 0xE000, len(content) if length is None else length) + content


def sequence_end():
    return struct.pack("<HHI", 0xFFFE, 0xE0DD, 0)


def part10(transfer_syntax, body):
    meta = explicit(0x0002, 0x0001, b"OB", b"\x00\x01") + explicit(0x0002, 0x0010, b"UI", transfer_syntax)
    return b"\0" * 128 + b"DICM" + explicit(0x0002, 0x0000, b"UL", struct.pack("<I", len(meta))) + meta + body


PATIENT = explicit(0x0010, 0x0010, b"PN", b"Doe^Jane") + explicit(0x0010, 0x0020, b"LO", b"ID1")
NESTED = explicit(0x0008, 0x1115, b"SQ", item(explicit(0x0008, 0x1140, b"SQ",
                  item(explicit(0x0008, 0x1155, b"UI", b"1.2.3"), UNDEFINED) + sequence_end(), UNDEFINED),
                  UNDEFINED) + sequence_end(), UNDEFINED)

SEEDS = {
    "explicit-le-values.dcm":
        explicit(0x0008, 0x0060, b"CS", b"CT") + explicit(0x0018, 0x0050, b"DS", b"1.25\\2.5")
        + explicit(0x0028, 0x0010, b"US", struct.pack("<H", 4)) + explicit(0x0028, 0x0011, b"US", struct.pack("<H", 4))
        + explicit(0x0040, 0xA160, b"UT", b"free text") + explicit(0x7FE0, 0x0010, b"OW", bytes(range(32))),
    "implicit-le-with-meta.dcm":
        part10(b"1.2.840.10008.1.2", implicit(0x0010, 0x0010, b"Doe^John")
               + implicit(0x0008, 0x1115, implicit(0xFFFE, 0xE000, implicit(0x0008, 0x1155, b"1.2.4\0"), UNDEFINED)
                          + implicit(0xFFFE, 0xE00D) + implicit(0xFFFE, 0xE0DD), UNDEFINED)),
    "explicit-be-with-meta.dcm":
        part10(b"1.2.840.10008.1.2.2", explicit(0x0010, 0x0010, b"PN", b"Doe^Anna", endian=">")
               + explicit(0x0028, 0x0010, b"US", struct.pack(">H", 2), endian=">")),
    "sequences-undefined-length.dcm": PATIENT + NESTED,
    "sequences-defined-length.dcm":
        PATIENT + explicit(0x0040, 0xA730, b"SQ", item(explicit(0x0040, 0xA010, b"CS", b"CONTAINS")
                                                      + explicit(0x0040, 0xA040, b"CS", b"TEXT"))
                                                 + item(b"")),
    "group-lengths.dcm":
        explicit(0x0008, 0x0000, b"UL", struct.pack("<I", 10)) + explicit(0x0008, 0x0060, b"CS", b"MR")
        + explicit(0x0010, 0x0000, b"UL", struct.pack("<I", 16)) + PATIENT,
    "encapsulated-pixel-data.dcm":
        part10(b"1.2.840.10008.1.2.4.70", explicit(0x0028, 0x0010, b"US", struct.pack("<H", 1))
               + explicit(0x7FE0, 0x0010, b"OB", item(b"") + item(b"\xff\xd8\xff\xd9"), UNDEFINED) + sequence_end()),
    "private-un-undefined-length.dcm":
        explicit(0x0029, 0x0010, b"LO", b"ACME 1.0")
        + explicit(0x0029, 0x1010, b"UN", item(implicit(0x0029, 0x1011, b"ab"), UNDEFINED) + sequence_end(), UNDEFINED),
    "value-past-end.dcm": PATIENT + explicit(0x0010, 0x0030, b"DA", b"2001", length=100),
    "item-past-sequence.dcm": explicit(0x0008, 0x1115, b"SQ", item(PATIENT, length=4000), length=40),
    "stray-delimiter.dcm": PATIENT + sequence_end() + PATIENT,
    "unterminated-sequence.dcm": PATIENT + NESTED[:-8],
    "header-cut.dcm": PATIENT + explicit(0x0008, 0x0060, b"CS", b"CT")[:5],
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_stream_seeds.py FOLDER")
    os.makedirs(sys.argv[1], exist_ok=True)
    for name, data in SEEDS.items():
        with open(os.path.join(sys.argv[1], name), "wb") as seed:
            seed.write(data)


if __name__ == "__main__":
    main()
