// DicomdirBytes: builds small DICOMDIR files from a tree of records, with their offsets linked.
#pragma once

#include "../folder/DicomFileBytes.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace TestSupport {

// One directory record: its (0004,1430) keyword, further text elements in ascending tag order, children.
struct DdirRecordLayout {
    struct Text {
        WORD group;
        WORD element;
        std::string vr;
        std::string value;
    };
    std::string type;
    std::vector<Text> elements;
    std::vector<DdirRecordLayout> children;
};

class DicomdirBytes {
public:
    // PS3.10 8.5 and PS3.3 F.3: the file-set elements, then every record as an item of (0004,1220);
    // every offset is the file offset of an item tag.
    static DicomFileBytes Build(const std::vector<DdirRecordLayout>& roots)
    {
        DicomdirBytes builder;
        DicomFileBytes& bytes = builder.bytes_;
        bytes.FileMeta("1.2.840.10008.1.3.10", "1.2.840.10008.1.2.1");
        bytes.U16(0x0004).U16(0x1200).Raw("UL").U16(4);
        const std::size_t firstSlot = bytes.bytes.size();
        bytes.U32(0);
        bytes.U16(0x0004).U16(0x1202).Raw("UL").U16(4).U32(0);
        bytes.Word(0x0004, 0x1212, 0);
        bytes.U16(0x0004).U16(0x1220).Raw("SQ").U16(0).U32(0xFFFFFFFF);
        builder.Put32(firstSlot, builder.WriteList(roots));
        bytes.U16(0xFFFE).U16(0xE0DD).U32(0);
        // A private value that brings the file over the 400 bytes of the folder scan's probe.
        bytes.Long(0x0029, 0x1010, "OB", std::string(400, '\0'));
        return bytes;
    }

private:
    // Writes the records and their descendants; answers the offset of the first record, 0 for none.
    std::uint32_t WriteList(const std::vector<DdirRecordLayout>& records)
    {
        std::vector<std::uint32_t> offsets;
        std::vector<std::size_t> nextSlots;
        for (const DdirRecordLayout& record : records) {
            offsets.push_back(static_cast<std::uint32_t>(bytes_.bytes.size()));
            bytes_.U16(0xFFFE).U16(0xE000).U32(0xFFFFFFFF);
            bytes_.U16(0x0004).U16(0x1400).Raw("UL").U16(4);
            nextSlots.push_back(bytes_.bytes.size());
            bytes_.U32(0);
            bytes_.Word(0x0004, 0x1410, 0xFFFF);
            bytes_.U16(0x0004).U16(0x1420).Raw("UL").U16(4);
            const std::size_t lowerSlot = bytes_.bytes.size();
            bytes_.U32(0);
            bytes_.Text(0x0004, 0x1430, "CS", record.type);
            for (const DdirRecordLayout::Text& text : record.elements)
                bytes_.Text(text.group, text.element, text.vr, text.value);
            bytes_.U16(0xFFFE).U16(0xE00D).U32(0);
            Put32(lowerSlot, WriteList(record.children));
        }
        for (std::size_t index = 0; index + 1 < offsets.size(); ++index)
            Put32(nextSlots[index], offsets[index + 1]);
        return offsets.empty() ? 0 : offsets.front();
    }

    void Put32(std::size_t at, std::uint32_t value)
    {
        for (int shift = 0; shift < 4; ++shift)
            bytes_.bytes[at + shift] = static_cast<BYTE>(value >> (8 * shift));
    }

    DicomFileBytes bytes_;
};

}  // namespace TestSupport
