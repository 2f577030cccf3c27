#!/usr/bin/python3
"""Makes the small 12-bit DCT test streams in tests/codec/t81/dct12 and their references.

Run once from the project root with Debian's python3-pydicom, python3-numpy, dcmtk and pvrg-jpeg
installed:  /usr/bin/python3 tools/make_dct12_streams.py

For every case it writes NAME.dcm, a DICOM file holding the JPEG stream, and NAME.decoded.dcm, the
same data set decoded by dcmdjpeg (DCMTK's 12-bit IJG decoder, colour-by-pixel, components as coded:
no colour conversion); colour cases also get NAME.rgb.dcm, decoded with dcmdjpeg's default YCbCr
to RGB conversion. Streams come from dcmcjpeg (extended, spectral selection and
progressive processes) and, for restart intervals and sampling that dcmcjpeg does not offer, from
pvrg-jpeg. The images are synthetic: smooth gradients with a sharp edge and some noise, at sizes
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


def write_encapsulated(path, stream, width, height, channels, photometric):
    ds = base_dataset(width, height, channels, photometric)
    ds.file_meta.TransferSyntaxUID = EXTENDED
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
    }
    for name, stream in seeds.items():
        with open(os.path.join(corpus, name + '.jpg'), 'wb') as f:
            f.write(stream)


def main():
    os.makedirs(OUT, exist_ok=True)
    dcmcjpeg_case('extended-grey', 61, 45, 1, 1, ['+ee', '+q', '75'])
    dcmcjpeg_case('spectral-grey', 61, 45, 1, 2, ['+es', '+q', '75'])
    dcmcjpeg_case('progressive-grey', 61, 45, 1, 3, ['+ep', '+q', '75'])
    dcmcjpeg_case('extended-ybr422', 53, 37, 3, 4, ['+ee', '+q', '80', '+s2'])
    dcmcjpeg_case('extended-ybr444', 53, 37, 3, 5, ['+ee', '+q', '80', '+s4'])
    dcmcjpeg_case('progressive-ybr422', 53, 37, 3, 6, ['+ep', '+q', '80', '+s2'])
    pvrg_case('restarts-grey', 61, 45, 1, 7, [(1, 1)], 5)
    pvrg_case('restarts-420', 53, 37, 3, 8, [(2, 2), (1, 1), (1, 1)], 2)
    # One scan per component (pvrg-jpeg fails on this sampling interleaved).
    pvrg_case('restarts-4comp', 45, 29, 4, 10, [(2, 2), (1, 2), (2, 1), (1, 1)], 3, interleaved=False)
    # A larger noisy frame for the decoding benchmark (bench/JpegDctDecodeBench.cpp), no reference.
    dcmcjpeg_case('bench-progressive-256', 256, 256, 1, 9, ['+ep', '+q', '75'], reference=False)
    write_fuzz_seeds()
    return 0


if __name__ == '__main__':
    sys.exit(main())
