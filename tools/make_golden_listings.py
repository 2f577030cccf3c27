#!/usr/bin/python3
"""Writes golden element listings of the shared test files with pydicom, an independent reader.

Run once from the repository root with Debian's python3-pydicom (2.3.1):
    /usr/bin/python3 tools/make_golden_listings.py ../shared/testdata tests/dicom/objects/golden

One listing per file: a line per element in stream order, "depth tag VR length value", where depth
counts sequence nesting, VR is "--" for implicit VR streams, and value is the raw value bytes in hex
("-" for none; "#" and the FNV-1a 64 hash of the bytes for a value of more than 256 bytes of a
VR whose values are not trimmed). Sequences are followed by "depth ITEM" lines and their items' elements. Group
length elements (gggg,0000) are left out, and the listing of the top-level data set ends at the
pixel data element, whose value is given as "@offset" (the file offset of its first byte), since our
reader drops the former and stops at the latter. Like our reader, a stream without "DICM" at byte 128
is read as explicit VR little endian from its first byte; a big endian data set is listed as
"bigendian" after its file meta elements. "unreadable" names the error of a file that pydicom
cannot read that way either.
"""
import os
import sys

import io

from pydicom.datadict import dictionary_VR
from pydicom.dataelem import DataElement_from_raw, RawDataElement
from pydicom.filereader import data_element_generator


# VRs whose values our reader keeps as they are; long ones are listed by their FNV-1a 64 hash.
UNTRIMMED = {"AS", "AT", "DA", "DT", "FD", "FL", "OB", "OF", "OW", "SL", "SS", "TM", "UL", "UN", "US"}
LONG_VALUE = 256


def fnv1a64(data):
    hash_value = 0xCBF29CE484222325
    for byte in data:
        hash_value = ((hash_value ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return hash_value


def value_field(element, vr):
    value = element.value
    if value is None or value == b"":
        return "-"
    if not isinstance(value, bytes):
        return "?"
    if len(value) > LONG_VALUE and vr in UNTRIMMED:
        return f"#{fnv1a64(value):016x}"
    return value.hex()


def is_sequence(element, implicit):
    if not implicit:
        return element.VR == "SQ"
    try:
        return dictionary_VR(element.tag) == "SQ"
    except KeyError:
        return False


def list_elements(elements, depth, implicit, lines, top_level):
    """Lists raw elements; returns True when the top-level pixel data ended the listing."""
    for element in elements:
        tag = element.tag
        if tag.element == 0:
            continue
        vr = "--" if implicit else (element.VR or "--")
        prefix = f"{depth} {tag.group:04X},{tag.elem:04X}"
        if isinstance(element, RawDataElement) and is_sequence(element, implicit):
            # The raw bytes too, for a reader that does not take the element for a sequence.
            raw = "" if element.length == 0xFFFFFFFF else f" {element.length} {value_field(element, 'UN')}"
            lines.append(f"{prefix} SQ{raw}")
            list_items(DataElement_from_raw(element).value, depth, implicit, lines)
            continue
        if isinstance(element, RawDataElement):
            if top_level and tag == 0x7FE00010:
                lines.append(f"{prefix} {vr} {element.length} @{element.value_tell}")
                return True
            lines.append(f"{prefix} {vr} {element.length} {value_field(element, vr)}")
            continue
        if element.VR == "SQ":
            lines.append(f"{prefix} SQ")
            list_items(element.value, depth, implicit, lines)
            continue
        # Converted by pydicom on the way (an empty value, or a VR it had to choose): no raw bytes.
        lines.append(f"{prefix} {vr} {0 if element.is_empty else '?'} -")
    return False


def list_items(items, depth, implicit, lines):
    for item in items or []:
        if len(item) == 0 and not item.is_undefined_length_sequence_item:
            continue  # an item of length 0 holds nothing and is no item
        lines.append(f"{depth + 1} ITEM")
        list_elements((item.get_item(t) for t in item.keys()), depth + 1, implicit, lines, False)


def listing(path):
    with open(path, "rb") as handle:
        data = handle.read()
    lines = []
    implicit = False
    offset = 0
    if len(data) >= 132 and data[128:132] == b"DICM":
        offset = 132
    stream = io.BytesIO(data)
    stream.seek(offset)
    if offset:
        meta = list(data_element_generator(stream, False, True, stop_when=lambda tag, vr, length: tag.group != 2))
        list_elements(meta, 0, False, lines, False)
        syntax = [e.value for e in meta if e.tag == 0x00020010]
        uid = syntax[0].strip(b" \0").decode() if syntax else ""
        if uid == "1.2.840.10008.1.2.2":
            lines.append("bigendian")
            return lines
        implicit = uid == "1.2.840.10008.1.2"
    list_elements(data_element_generator(stream, implicit, True), 0, implicit, lines, True)
    return lines


def main():
    source, target = sys.argv[1], sys.argv[2]
    os.makedirs(target, exist_ok=True)
    for folder in ["pydicom", "charset", "dicomdir", "jpeg-lossless", "jpeg-lossy", "dose-reports"]:
        for root, _, files in sorted(os.walk(os.path.join(source, folder))):
            for name in sorted(files):
                path = os.path.join(root, name)
                if name.endswith((".JPG", ".TXT")) or name == "README":
                    continue
                relative = os.path.relpath(path, source)
                try:
                    lines = listing(path)
                except Exception as error:  # the file is not readable by the oracle either
                    lines = [f"unreadable {type(error).__name__}"]
                out = os.path.join(target, relative.replace("/", "__") + ".txt")
                with open(out, "w") as handle:
                    handle.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
