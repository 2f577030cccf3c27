// DicomdirBytes: builds a bare DICOMDIR data set whose records link to one another by stream offsets.
#pragma once

#include "DicomBytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Dicom::DicomObjects::Testing {

// One directory record. Links are record indices (kNone for offset 0) unless an offset is given raw.
struct DdirRecordShape {
    static constexpr int kNone = -1;
    std::string type;
    int next = kNone;
    int lower = kNone;
    std::uint16_t inUse = 0xFFFF;
    std::int64_t rawNext = -1;   // when >= 0, written instead of next
    std::int64_t rawLower = -1;  // when >= 0, written instead of lower
};

class DicomdirBytes {
public:
    // Every record item has the same size: the type is padded to 16 characters.
    static constexpr std::uint32_t kItemContent = 12 + 10 + 12 + 8 + 16;
    static constexpr std::uint32_t kFirstItem = 12 + 12;  // after (0004,1200) and the sequence header

    // Offset of record index in the stream (position 0 at the first byte).
    static std::uint32_t At(int index) { return kFirstItem + static_cast<std::uint32_t>(index) * (8 + kItemContent); }

    static std::vector<BYTE> Build(const std::vector<DdirRecordShape>& records, std::int64_t firstOffset = 0)
    {
        DicomBytes bytes;
        bytes.U16(0x0004).U16(0x1200).Raw("UL").U16(4).U32(static_cast<std::uint32_t>(firstOffset));
        bytes.LongHeader(0x0004, 0x1220, "SQ", DicomBytes::kUndefined);
        for (const DdirRecordShape& record : records) {
            bytes.Item(kItemContent);
            bytes.U16(0x0004).U16(0x1400).Raw("UL").U16(4).U32(Link(record.next, record.rawNext));
            bytes.U16(0x0004).U16(0x1410).Raw("US").U16(2).U16(record.inUse);
            bytes.U16(0x0004).U16(0x1420).Raw("UL").U16(4).U32(Link(record.lower, record.rawLower));
            std::string type = record.type;
            type.resize(16, ' ');
            bytes.Short(0x0004, 0x1430, "CS", type);
        }
        bytes.SequenceEnd();
        return bytes.Bytes();
    }

private:
    static std::uint32_t Link(int index, std::int64_t raw)
    {
        if (raw >= 0)
            return static_cast<std::uint32_t>(raw);
        return index == DdirRecordShape::kNone ? 0 : At(index);
    }
};

}  // namespace Dicom::DicomObjects::Testing
