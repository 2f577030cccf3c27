#!/usr/bin/python3
"""Writes what the projection X-ray dose reports of the shared test files hold, read with pydicom.

Run once from the repository root with Debian's python3-pydicom (2.3.1):
    /usr/bin/python3 tools/make_dose_report_listing.py ../shared/testdata/dose-reports \
        > tests/dicom/sr/listings/dose-reports.txt

pydicom reads each file and this script walks its content tree by the DICOM templates TID 10001 (the
report), TID 1002/1004 (device observers), TID 10002/10004 (accumulated dose) and TID 10003/10003B
(irradiation events with their filters), by concept code, wherever an item stands in its container.
Numbers are given in the units the dose report model keeps (Gy.m2, Gy, s, kV, mA, ms, mm): a value in
another unit of the same quantity is converted by the unit's scale; a value in a unit of another
quantity, or a NUM item with a qualifier or no measured value, is given as 0, as is an absent one.
Only reports whose Procedure Reported is Projection X-Ray (113704) or Mammography (P5-40010) are listed.

One block per file, every number printed with repr() so that it reads back to the same double:
    report <file name>
    observer <device observer UID>                     one per device observer, in order
    total <plane> <DAP> <dose RP> <fluoro DAP> <fluoro dose RP> <fluoro time> <acq. DAP> <acq. dose RP> <acq. time>
    event <UID> <type> <plane> <target region> <DAP> <dose RP> <kVp> <tube current> <exposure time> <pulses>
    filter <event UID> <type> <material> <thickness minimum> <thickness maximum>
Codes are code values; "-" stands for an absent one.
"""
import os
import sys

import pydicom

# Size of each unit in the quantity's first unit; a unit's other UCUM spellings map to it.
SCALES = {
    "Gy.m2": ("dap", 1.0), "Gy.cm2": ("dap", 1e-4), "dGy.cm2": ("dap", 1e-5), "cGy.cm2": ("dap", 1e-6),
    "mGy.cm2": ("dap", 1e-7), "uGy.m2": ("dap", 1e-6), "mGy.m2": ("dap", 1e-3),
    "Gy": ("dose", 1.0), "dGy": ("dose", 1e-1), "cGy": ("dose", 1e-2), "mGy": ("dose", 1e-3), "uGy": ("dose", 1e-6),
    "s": ("time", 1.0), "ms": ("time", 1e-3),
    "kV": ("voltage", 1.0), "mA": ("current", 1.0), "mm": ("length", 1.0), "cm": ("length", 10.0),
    "1": ("ratio", 1.0),
}
SPELLINGS = {"Gym2": "Gy.m2", "uA.s": "uAs", "pulse/s": "{pulse}/s", "/s": "{pulse}/s"}

PROJECTION_PROCEDURES = {"113704", "P5-40010"}
TOTALS = ["113722", "113725", "113726", "113728", "113730", "113727", "113729", "113855"]
TOTAL_UNITS = ["Gy.m2", "Gy", "Gy.m2", "Gy", "s", "Gy.m2", "Gy", "s"]
EVENT_NUMBERS = [("122130", "Gy.m2"), ("113738", "Gy"), ("113733", "kV"), ("113734", "mA"),
                 ("113824", "ms"), ("113768", "1")]
OLDER_CODES = {"113735": "113824"}


def concept(item):
    names = item.get("ConceptNameCodeSequence")
    if not names:
        return None
    code = str(names[0].CodeValue).strip()
    return OLDER_CODES.get(code, code)


def code_value(item):
    codes = item.get("ConceptCodeSequence")
    return str(codes[0].CodeValue).strip() if codes else "-"


def children(item):
    return item.get("ContentSequence") or []


def number(item, unit):
    """The item's number in unit, or None when it has none in a unit of the same quantity."""
    values = item.get("MeasuredValueSequence")
    if item.get("NumericValueQualifierCodeSequence") or not values:
        return 0.0
    value = float(values[0].NumericValue)
    source = str(values[0].MeasurementUnitsCodeSequence[0].CodeValue).strip()
    source = SPELLINGS.get(source, source)
    if source == unit:
        return value
    if source not in SCALES or unit not in SCALES or SCALES[source][0] != SCALES[unit][0]:
        return None
    return value * SCALES[source][1] / SCALES[unit][1]


def read_numbers(container, wanted):
    """The numbers of the concepts in wanted (concept -> unit), the last item of a concept winning."""
    found = {code: 0.0 for code in wanted}
    for item in children(container):
        code = concept(item)
        if code in wanted and item.ValueType == "NUM":
            value = number(item, wanted[code])
            if value is not None:
                found[code] = value
    return found


def list_filter(event_uid, container, out):
    kind, material, minimum, maximum = "-", "-", 0.0, 0.0
    for item in children(container):
        code = concept(item)
        if code == "113772":
            kind = code_value(item)
        elif code == "113757":
            material = code_value(item)
        elif code in ("113758", "113773"):
            value = number(item, "mm")
            if value is not None:
                minimum, maximum = (value, maximum) if code == "113758" else (minimum, value)
    out.append(("filter", event_uid, kind, material, minimum, maximum))


def list_event(event, out):
    fields = {"113769": "-", "113721": "-", "113764": "-", "123014": "-"}
    for item in children(event):
        code = concept(item)
        if code == "113769":
            fields[code] = str(item.UID).strip()
        elif code in fields:
            fields[code] = code_value(item)
    numbers = read_numbers(event, dict(EVENT_NUMBERS))
    out.append(("event", fields["113769"], fields["113721"], fields["113764"], fields["123014"],
                *[numbers[code] for code, _ in EVENT_NUMBERS]))
    for item in children(event):
        if concept(item) == "113771" and children(item):
            list_filter(fields["113769"], item, out)


def list_totals(container, out):
    plane = "-"
    for item in children(container):
        if concept(item) == "113764":
            plane = code_value(item)
    numbers = read_numbers(container, dict(zip(TOTALS, TOTAL_UNITS)))
    out.append(("total", plane, *[numbers[code] for code in TOTALS]))


def list_report(path):
    dataset = pydicom.dcmread(path)
    if concept(dataset) != "113701":
        return None
    procedures = [code_value(item) for item in children(dataset) if concept(item) == "121058"]
    if not procedures or procedures[0] not in PROJECTION_PROCEDURES:
        return None
    out = [("report", os.path.basename(path))]
    for item in children(dataset):
        if concept(item) == "121012":
            out.append(("observer", str(item.get("UID") or item.get("TextValue")).strip()))
    for item in children(dataset):
        if concept(item) == "113702":
            list_totals(item, out)
    events = []
    for item in children(dataset):
        if concept(item) == "113706":
            list_event(item, events)
    return out + events


def main(folder):
    for name in sorted(os.listdir(folder)):
        if not name.endswith(".dcm"):
            continue
        lines = list_report(os.path.join(folder, name))
        for line in lines or []:
            print(" ".join(repr(field) if isinstance(field, float) else field for field in line))


if __name__ == "__main__":
    main(sys.argv[1])
