#!/usr/bin/python3
"""Writes small grey CT images whose headers carry a display window, as seeds of the image layout fuzz target.

Run from the repository root:
    python3 tools/make_image_window_seeds.py tests/app/folder/fuzz/corpus

Each seed is a DICOM file, with preamble and file meta information, in explicit VR little endian with 4x4 or
8x8 native 16-bit samples. Together they reach what turns a header into the display window: Window Center and
Width (0028,1050-1051), Rescale Intercept and Slope (0028,1052-1053), the VOI LUT Sequence (0028,3010) with its
LUT Descriptor and LUT Data, Presentation LUT Shape (2050,0020) and MONOCHROME1. Some carry DS values far outside
what a float or an int holds, and a few of those are longer than the 16 characters a DS value may have, on purpose.
"""
import os
import struct
import sys

from make_stream_seeds import explicit, item

EXPLICIT_LITTLE = b"1.2.840.10008.1.2.1"
CT_IMAGE_STORAGE = b"1.2.840.10008.5.1.4.1.1.2"
IMPLEMENTATION_CLASS = b"2.25.160418316125331730547212617326851040621"


def words(group, element, values, vr=b"US"):
    return explicit(group, element, vr, struct.pack("<%d%s" % (len(values), "h" if vr == b"SS" else "H"), *values))


def ramp(count, low, high):
    return [low + (high - low) * index // (count - 1) for index in range(count)]


def voi_lut(entries, first, bits, low, high, descriptor_vr=b"US", data_vr=b"OW"):
    """One VOI LUT item: the descriptor (entries, first value mapped, bits per entry) and a ramp of entries."""
    descriptor = struct.pack("<H%sH" % ("h" if first < 0 else "H"), entries, first, bits)
    return item(explicit(0x0028, 0x3002, descriptor_vr, descriptor)
                + explicit(0x0028, 0x3003, b"LO", b"RAMP")
                + explicit(0x0028, 0x3006, data_vr, struct.pack("<%dH" % entries, *ramp(entries, low, high))))


def image(number, bits_stored=12, signed=False, size=4, photometric=b"MONOCHROME2", center=None, width=None,
          explanation=None, intercept=None, slope=None, voi_luts=(), presentation=None):
    """A CT image whose elements follow in ascending tag order; the window elements only when given."""
    instance = b"2.25.2960175120393877331894721573%03d" % number
    meta = (explicit(0x0002, 0x0001, b"OB", b"\x00\x01") + explicit(0x0002, 0x0002, b"UI", CT_IMAGE_STORAGE)
            + explicit(0x0002, 0x0003, b"UI", instance) + explicit(0x0002, 0x0010, b"UI", EXPLICIT_LITTLE)
            + explicit(0x0002, 0x0012, b"UI", IMPLEMENTATION_CLASS))
    high_bit = bits_stored - 1
    lowest, highest = (-(1 << high_bit), (1 << high_bit) - 1) if signed else (0, (1 << bits_stored) - 1)
    samples = ramp(size * size, lowest, highest)
    body = (explicit(0x0008, 0x0016, b"UI", CT_IMAGE_STORAGE) + explicit(0x0008, 0x0018, b"UI", instance)
            + explicit(0x0008, 0x0060, b"CS", b"CT")
            + words(0x0028, 0x0002, [1]) + explicit(0x0028, 0x0004, b"CS", photometric)
            + words(0x0028, 0x0010, [size]) + words(0x0028, 0x0011, [size])
            + words(0x0028, 0x0100, [16]) + words(0x0028, 0x0101, [bits_stored]) + words(0x0028, 0x0102, [high_bit])
            + words(0x0028, 0x0103, [1 if signed else 0]))
    for element, value in ((0x1050, center), (0x1051, width), (0x1052, intercept), (0x1053, slope)):
        if value is not None:
            body += explicit(0x0028, element, b"DS", value)
    if explanation is not None:
        body += explicit(0x0028, 0x1055, b"LO", explanation)
    if voi_luts:
        body += explicit(0x0028, 0x3010, b"SQ", b"".join(voi_luts))
    if presentation is not None:
        body += explicit(0x2050, 0x0020, b"CS", presentation)
    body += explicit(0x7FE0, 0x0010, b"OW", struct.pack("<%d%s" % (len(samples), "h" if signed else "H"), *samples))
    return (b"\0" * 128 + b"DICM" + explicit(0x0002, 0x0000, b"UL", struct.pack("<I", len(meta))) + meta + body)


CT = {"intercept": b"-1024", "slope": b"1"}

SEEDS = {
    # Windows in Hounsfield units over 12-bit samples rescaled by -1024.
    "window-abdomen.dcm": dict(center=b"40", width=b"400", **CT),
    "window-lung-below-zero.dcm": dict(center=b"-600", width=b"1500", **CT),
    "window-several-values.dcm": dict(center=b"40\\-600\\300", width=b"400\\1500\\2000",
                                      explanation=b"ABDOMEN\\LUNG\\BONE", **CT),
    "window-monochrome1.dcm": dict(photometric=b"MONOCHROME1", center=b"40", width=b"400", **CT),
    "window-presentation-inverse.dcm": dict(center=b"40", width=b"400", presentation=b"INVERSE", **CT),
    "window-signed-16bit.dcm": dict(bits_stored=16, signed=True, size=8, center=b"0", width=b"2000",
                                    intercept=b"0", slope=b"1"),
    "window-full-range-16bit.dcm": dict(bits_stored=16, center=b"32768", width=b"65536"),
    "window-negative-slope.dcm": dict(center=b"100", width=b"500", intercept=b"2000", slope=b"-1"),
    # Values that overflow a float, an int or a double, or lose digits in a float.
    "window-float-max.dcm": dict(center=b"1e38", width=b"3.4e38", **CT),
    "window-float-min.dcm": dict(center=b"-1e38", width=b"1e38", **CT),
    "window-double-overflow.dcm": dict(center=b"1e308", width=b"1e308", **CT),
    "window-double-lowest.dcm": dict(center=b"-1.7976931348623157e308", width=b"1.7976931348623157e308", **CT),
    "window-slope-1e-300.dcm": dict(center=b"40", width=b"400", intercept=b"-1024", slope=b"1e-300"),
    "window-slope-huge.dcm": dict(center=b"40", width=b"400", intercept=b"-1e38", slope=b"3.4e38"),
    "window-16-digits.dcm": dict(center=b"1234567890.123456", width=b"9999999999999999",
                                 intercept=b"-0.0000000000000001", slope=b"1.000000000000001"),
    # VOI LUTs with 12-bit entries, the first value mapped unsigned or, below a rescaled 0, signed.
    "voi-lut-unsigned.dcm": dict(voi_luts=[voi_lut(64, 1000, 12, 0, 4095)]),
    "voi-lut-unsigned-us-data.dcm": dict(size=8, voi_luts=[voi_lut(32, 0, 12, 4095, 0, data_vr=b"US")]),
    "voi-lut-rescaled-signed-first.dcm": dict(voi_luts=[voi_lut(64, -200, 12, 0, 4095)], **CT),
    "voi-lut-ss-descriptor.dcm": dict(voi_luts=[voi_lut(64, -1024, 12, 0, 4095, descriptor_vr=b"SS")], **CT),
    "voi-lut-signed-samples.dcm": dict(signed=True, voi_luts=[voi_lut(48, -100, 12, 0, 4095)]),
    "voi-lut-tiny-slope.dcm": dict(intercept=b"0", slope=b"0.0000001", voi_luts=[voi_lut(64, 0, 12, 0, 4095)]),
    "voi-lut-slope-1e-300.dcm": dict(intercept=b"-1024", slope=b"1e-300", voi_luts=[voi_lut(64, -10, 12, 0, 4095)]),
    "voi-lut-negative-slope.dcm": dict(intercept=b"4000", slope=b"-1", voi_luts=[voi_lut(64, 1000, 12, 0, 4095)]),
    "voi-lut-two-items.dcm": dict(voi_luts=[voi_lut(32, 100, 12, 0, 4095), voi_lut(16, 0, 16, 0, 65535)], **CT),
    "voi-lut-presentation-inverse.dcm": dict(voi_luts=[voi_lut(64, 1000, 12, 0, 4095)], presentation=b"INVERSE"),
    "voi-lut-beside-window.dcm": dict(center=b"40", width=b"400", voi_luts=[voi_lut(64, -200, 12, 0, 4095)], **CT),
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_image_window_seeds.py FOLDER")
    os.makedirs(sys.argv[1], exist_ok=True)
    for number, (name, fields) in enumerate(SEEDS.items(), 1):
        with open(os.path.join(sys.argv[1], name), "wb") as seed:
            seed.write(image(number, **fields))


if __name__ == "__main__":
    main()
