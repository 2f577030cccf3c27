#!/usr/bin/python3
"""Makes the small 12-bit DCT test streams in tests/codec/t81/dct12 and their references.

Run once from the project root with Debian's python3-pydicom, python3-numpy, dcmtk and pvrg-jpeg
installed:  /usr/bin/python3 tools/make_dct12_streams.py

For every case it writes NAME.dcm, a DICOM file holding the JPEG stream, and NAME.decoded.dcm, the
same data set decoded by dcmdjpeg (DCMTK's 12-bit IJG decoder, colour-by-pixel, components as coded:
no colour conversion); colour cases also get NAME.rgb.dcm, decoded with dcmdjpeg's default YCbCr
to RGB conversion. Streams come from dcmcjpeg (extended, spectral selection and
progressive processes), from pvrg-jpeg for restart intervals and sampling that dcmcjpeg does not
offer, and from the small progressive writer below for progressive scans with restart intervals. The images are synthetic: smooth gradients with a sharp edge and some noise, at sizes
that are not multiples of the MCU so that the padded blocks are exercised.
"""
import os
import subprocess
import sys
import tempfile

import numpy as np
import pydicom
from pydicom.dataset import Dataset, FileMetaDataset
from pydicom.encaps import encapsulate
from pydicom.uid import ExplicitVRLittleEndian, generate_uid

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'codec', 't81', 'dct12')
EXTENDED = '1.2.840.10008.1.2.4.51'


def image(width, height, channels, seed):
    rng = np.random.default_rng(seed)
    y, x = np.mgrid[0:height, 0:width]
    planes = []
    for c in range(channels):
        wave = 2048 + 1500 * np.sin(x * (0.11 + 0.05 * c)) * np.cos(y * (0.07 + 0.03 * c))
        wave[:, width // 2:] += 400 * (c + 1) - 1200
        planes.append(np.clip(wave + rng.normal(0, 60, wave.shape), 0, 4095))
    return np.stack(planes, axis=-1).astype(np.uint16)


def base_dataset(width, height, channels, photometric):
    ds = Dataset()
    ds.file_meta = FileMetaDataset()
    ds.file_meta.MediaStorageSOPClassUID = '1.2.840.10008.5.1.4.1.1.7'
    ds.file_meta.MediaStorageSOPInstanceUID = generate_uid()
    ds.SOPClassUID = ds.file_meta.MediaStorageSOPClassUID
    ds.SOPInstanceUID = ds.file_meta.MediaStorageSOPInstanceUID
    ds.Modality = 'OT'
    ds.Rows, ds.Columns = height, width
    ds.SamplesPerPixel = channels
    ds.PhotometricInterpretation = photometric
    if channels > 1:
        ds.PlanarConfiguration = 0
    ds.BitsAllocated, ds.BitsStored, ds.HighBit, ds.PixelRepresentation = 16, 12, 11, 0
    return ds


def write_native(path, pixels, photometric):
    height, width, channels = pixels.shape
    ds = base_dataset(width, height, channels, photometric)
    ds.file_meta.TransferSyntaxUID = ExplicitVRLittleEndian
    ds.PixelData = pixels.astype('<u2').tobytes()
    ds.is_little_endian, ds.is_implicit_VR = True, False
    ds.save_as(path, write_like_original=False)


def write_encapsulated(path, stream, width, height, channels, photometric, syntax=EXTENDED):
    ds = base_dataset(width, height, channels, photometric)
    ds.file_meta.TransferSyntaxUID = syntax
    ds.PixelData = encapsulate([stream])
    ds['PixelData'].VR = 'OB'
    ds['PixelData'].is_undefined_length = True
    ds.is_little_endian, ds.is_implicit_VR = True, False
    ds.save_as(path, write_like_original=False)


def decode_reference(name):
    source = os.path.join(OUT, name + '.dcm')
    subprocess.run(['dcmdjpeg', '+px', '+cn', source, os.path.join(OUT, name + '.decoded.dcm')], check=True)
    if pydicom.dcmread(source).SamplesPerPixel == 3:
        subprocess.run(['dcmdjpeg', '+px', source, os.path.join(OUT, name + '.rgb.dcm')], check=True)


def dcmcjpeg_case(name, width, height, channels, seed, options, reference=True):
    with tempfile.TemporaryDirectory() as scratch:
        source = os.path.join(scratch, 'source.dcm')
        write_native(source, image(width, height, channels, seed), 'MONOCHROME2' if channels == 1 else 'RGB')
        subprocess.run(['dcmcjpeg', '+bt'] + options + [source, os.path.join(OUT, name + '.dcm')], check=True)
    if reference:
        decode_reference(name)


def pvrg_case(name, width, height, channels, seed, sampling, restart, interleaved=True):
    pixels = image(width, height, channels, seed)
    with tempfile.TemporaryDirectory() as scratch:
        arguments = ['pvrg-jpeg', '-p', '12', '-q', '60', '-r', str(restart), '-s', os.path.join(scratch, 'out.jpg'),
                     '-iw', str(width), '-ih', str(height)] + ([] if interleaved else ['-n'])
        hmax = max(h for h, v in sampling)
        vmax = max(v for h, v in sampling)
        for c, (h, v) in enumerate(sampling):
            plane_width = -(-width * h // hmax)
            plane_height = -(-height * v // vmax)
            plane = pixels[::vmax // v, ::hmax // h, c][:plane_height, :plane_width]
            plane_path = os.path.join(scratch, 'c%d.raw' % c)
            plane.astype('>u2').tofile(plane_path)
            arguments += ['-ci', str(c + 1), '-fw', str(plane_width), '-fh', str(plane_height),
                          '-hf', str(h), '-vf', str(v), plane_path]
        subprocess.run(arguments, check=True, stdout=subprocess.DEVNULL)
        with open(os.path.join(scratch, 'out.jpg'), 'rb') as f:
            stream = f.read()
    photometric = {1: 'MONOCHROME2', 3: 'YBR_FULL', 4: 'CMYK'}[channels]
    write_encapsulated(os.path.join(OUT, name + '.dcm'), stream, width, height, channels, photometric)
    decode_reference(name)


PROGRESSIVE = '1.2.840.10008.1.2.4.55'
ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14,
          21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53, 60,
          61, 54, 47, 55, 62, 63]
# Fixed Huffman tables that code every symbol a 12-bit scan can need: DC categories 0 to 15 in
# 5 bits, and the AC run/size pairs (EOBn, ZRL, runs 0 to 15 with sizes 1 to 14) in 9 bits.
DC_SYMBOLS = list(range(16))
AC_SYMBOLS = [r << 4 for r in range(15)] + [0xF0] + [r << 4 | s for r in range(16) for s in range(1, 15)]


class BitWriter:
    def __init__(self):
        self.out, self.bits, self.count = bytearray(), 0, 0

    def put(self, value, length):
        for i in reversed(range(length)):
            self.bits = self.bits << 1 | (value >> i & 1)
            self.count += 1
            if self.count == 8:
                self.out.append(self.bits)
                if self.bits == 0xFF:
                    self.out.append(0)  # T.81 B.1.1.5
                self.bits, self.count = 0, 0

    def flush(self):
        while self.count:
            self.put(1, 1)


def category(value):
    return 0 if value == 0 else int(abs(value)).bit_length()


def put_value(writer, table, symbol, value, size):
    writer.put(table.index(symbol), 5 if table is DC_SYMBOLS else 9)
    if size:
        writer.put(value if value >= 0 else value + (1 << size) - 1, size)


def forward_dct(pixels, quantisers):
    """Quantised coefficients of each 8x8 block of a plane padded by repeating its edges."""
    height, width = pixels.shape
    rows, columns = -(-height // 8), -(-width // 8)
    padded = np.pad(pixels.astype(float) - 2048, ((0, rows * 8 - height), (0, columns * 8 - width)), mode='edge')
    n = np.arange(8)
    basis = np.array([[(np.sqrt(0.5) if u == 0 else 1) * np.cos((2 * x + 1) * u * np.pi / 16) for x in n] for u in n]) / 2
    blocks = np.zeros((rows, columns, 64), dtype=int)
    for r in range(rows):
        for c in range(columns):
            coefficients = basis @ padded[r * 8:r * 8 + 8, c * 8:c * 8 + 8] @ basis.T
            blocks[r, c] = np.round(coefficients.ravel() / quantisers).astype(int)
    return blocks


def progressive_scans(planes, restart):
    """Entropy-coded segments of a progressive frame with restart intervals: an interleaved DC
    first scan with Al = 1, its refinement, then two spectral bands of every component."""
    scans = []

    def restart_marker(writer, count):
        writer.flush()
        writer.out += bytes([0xFF, 0xD0 + count % 8])

    # DC scans: every component has one block per MCU (all sampled 1x1).
    for ah, al in ((0, 1), (1, 0)):
        writer, predictors, count = BitWriter(), [0] * len(planes), 0
        rows, columns = planes[0].shape[:2]
        for mcu in range(rows * columns):
            if restart and mcu and mcu % restart == 0:
                restart_marker(writer, count)
                count, predictors = count + 1, [0] * len(planes)
            for c, blocks in enumerate(planes):
                dc = blocks[mcu // columns, mcu % columns, 0]
                if ah == 0:
                    difference = (dc >> al) - predictors[c]
                    predictors[c] = dc >> al
                    put_value(writer, DC_SYMBOLS, category(difference), difference, category(difference))
                else:
                    writer.put(dc >> al & 1, 1)
        writer.flush()
        scans.append(([(c, 0) for c in range(len(planes))], 0, 0, ah, al, bytes(writer.out)))
    # AC first scans, one component and one band each, with end-of-band runs.
    for c, blocks in enumerate(planes):
        for ss, se in ((1, 5), (6, 63)):
            writer, run_of_bands, count = BitWriter(), 0, 0

            def flush_bands():
                nonlocal run_of_bands
                if run_of_bands:
                    bits = run_of_bands.bit_length() - 1
                    writer.put(AC_SYMBOLS.index(bits << 4), 9)
                    writer.put(run_of_bands - (1 << bits), bits)
                    run_of_bands = 0

            rows, columns = blocks.shape[:2]
            for index in range(rows * columns):
                if restart and index and index % restart == 0:
                    flush_bands()
                    restart_marker(writer, count)
                    count += 1
                block, zeros = blocks[index // columns, index % columns], 0
                for k in range(ss, se + 1):
                    value = block[ZIGZAG[k]]
                    if value == 0:
                        zeros += 1
                        continue
                    flush_bands()
                    while zeros > 15:
                        writer.put(AC_SYMBOLS.index(0xF0), 9)
                        zeros -= 16
                    size = category(value)
                    put_value(writer, AC_SYMBOLS, zeros << 4 | size, value, size)
                    zeros = 0
                if zeros:
                    run_of_bands += 1
                    if run_of_bands == 0x7FFF:
                        flush_bands()
            flush_bands()
            writer.flush()
            scans.append(([(c, 0)], ss, se, 0, 0, bytes(writer.out)))
    return scans


def progressive_restarts_case(name, width, height, channels, seed, restart):
    """A 12-bit progressive stream with restart intervals, written here since neither dcmcjpeg nor
    pvrg-jpeg makes one: 16-bit quantisation table, all components sampled 1x1."""
    pixels = image(width, height, channels, seed)
    quantisers = np.array([8 + (k % 8 + k // 8) * 3 for k in range(64)])  # natural order
    planes = [forward_dct(pixels[:, :, c], quantisers) for c in range(channels)]

    def segment(marker, body):
        return bytes([0xFF, marker]) + (len(body) + 2).to_bytes(2, 'big') + bytes(body)

    stream = bytearray(b'\xff\xd8')
    stream += segment(0xDB, bytes([0x10]) + b''.join(int(quantisers[ZIGZAG[k]]).to_bytes(2, 'big') for k in range(64)))
    frame = bytes([12]) + height.to_bytes(2, 'big') + width.to_bytes(2, 'big') + bytes([channels])
    frame += b''.join(bytes([c + 1, 0x11, 0]) for c in range(channels))
    stream += segment(0xC2, frame)
    dc_bits = [0] * 16
    dc_bits[4] = len(DC_SYMBOLS)
    ac_bits = [0] * 16
    ac_bits[8] = len(AC_SYMBOLS)
    stream += segment(0xC4, bytes([0x00] + dc_bits + DC_SYMBOLS) + bytes([0x10] + ac_bits + AC_SYMBOLS))
    stream += segment(0xDD, restart.to_bytes(2, 'big'))
    for components, ss, se, ah, al, data in progressive_scans(planes, restart):
        header = bytes([len(components)]) + b''.join(bytes([c + 1, table << 4 | table]) for c, table in components)
        stream += segment(0xDA, header + bytes([ss, se, ah << 4 | al])) + data
    stream += b'\xff\xd9'
    photometric = 'MONOCHROME2' if channels == 1 else 'YBR_FULL'
    write_encapsulated(os.path.join(OUT, name + '.dcm'), bytes(stream), width, height, channels, photometric, PROGRESSIVE)
    decode_reference(name)


def stream_of(name):
    from pydicom.encaps import generate_pixel_data_frame
    return bytearray(next(generate_pixel_data_frame(pydicom.dcmread(os.path.join(OUT, name + '.dcm')).PixelData)))


def segments(stream, marker):
    """Offsets of the header segments with the marker, up to the first SOS."""
    at, found = 2, []
    while at + 4 <= len(stream) and stream[at] == 0xFF:
        if stream[at + 1] == marker:
            found.append(at)
        if stream[at + 1] == 0xDA:
            break
        at += 2 + (stream[at + 2] << 8 | stream[at + 3])
    return found


def set_symbols(stream, table_class, symbol):
    for at in segments(stream, 0xC4):
        end = at + 2 + (stream[at + 2] << 8 | stream[at + 3])
        table = at + 4
        while table + 17 <= end:
            count = sum(stream[table + 1:table + 17])
            if stream[table] >> 4 == table_class:
                stream[table + 17:table + 17 + count] = bytes([symbol]) * count
            table += 17 + count
    return stream


def write_fuzz_seeds():
    """Hostile 12-bit DCT seeds for the decoder's fuzz corpus, one damage each."""
    corpus = os.path.join(OUT, '..', '..', 'fuzz', 'corpus')
    grey, progressive, restarts = stream_of('extended-grey'), stream_of('progressive-grey'), stream_of('restarts-grey')
    sos = segments(progressive, 0xDA)[0]
    seeds = {
        'dct12-truncated-in-scan': grey[:len(grey) * 2 // 3],
        'dct12-dc-category-16': set_symbols(bytearray(grey), 0, 16),
        'dct12-ac-run-past-block': set_symbols(bytearray(grey), 1, 0xE1),
        'dct12-wrong-restart-marker': restarts.replace(b'\xff\xd0', b'\xff\xd3', 1),
        'dct12-ac-scan-before-dc': progressive[:sos + 7] + bytes([1, 5]) + progressive[sos + 9:],
        'dct12-progressive-truncated': progressive[:len(progressive) - 300],
        'dct12-progressive-ybr422': stream_of('progressive-ybr422'),
        'dct12-progressive-restarts': stream_of('progressive-restarts-ybr444'),
    }
    for name, stream in seeds.items():
        with open(os.path.join(corpus, name + '.jpg'), 'wb') as f:
            f.write(stream)


def main():
    os.makedirs(OUT, exist_ok=True)
    dcmcjpeg_case('extended-grey', 61, 45, 1, 1, ['+ee', '+q', '75'])
    dcmcjpeg_case('selection-grey', 61, 45, 1, 2, ['+es', '+q', '75'])
    dcmcjpeg_case('progressive-grey', 61, 45, 1, 3, ['+ep', '+q', '75'])
    dcmcjpeg_case('extended-ybr422', 53, 37, 3, 4, ['+ee', '+q', '80', '+s2'])
    dcmcjpeg_case('extended-ybr444', 53, 37, 3, 5, ['+ee', '+q', '80', '+s4'])
    dcmcjpeg_case('progressive-ybr422', 53, 37, 3, 6, ['+ep', '+q', '80', '+s2'])
    pvrg_case('restarts-grey', 61, 45, 1, 7, [(1, 1)], 5)
    pvrg_case('restarts-420', 53, 37, 3, 8, [(2, 2), (1, 1), (1, 1)], 2)
    # One scan per component (pvrg-jpeg fails on this sampling interleaved).
    pvrg_case('restarts-4comp', 45, 29, 4, 10, [(2, 2), (1, 2), (2, 1), (1, 1)], 3, interleaved=False)
    progressive_restarts_case('progressive-restarts-grey', 61, 45, 1, 11, 5)
    progressive_restarts_case('progressive-restarts-ybr444', 53, 37, 3, 12, 4)
    # A larger noisy frame for the decoding benchmark (bench/JpegDctDecodeBench.cpp), no reference.
    dcmcjpeg_case('bench-progressive-256', 256, 256, 1, 9, ['+ep', '+q', '75'], reference=False)
    write_fuzz_seeds()
    return 0


if __name__ == '__main__':
    sys.exit(main())
