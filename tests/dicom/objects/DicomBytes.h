// DicomBytes: builds little endian DICOM byte streams field by field for reader and writer tests.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Dicom::DicomObjects::Testing {

class DicomBytes {
public:
    static constexpr std::uint32_t kUndefined = 0xFFFFFFFF;

    DicomBytes& U16(std::uint16_t value)
    {
        bytes_.push_back(static_cast<BYTE>(value));
        bytes_.push_back(static_cast<BYTE>(value >> 8));
        return *this;
    }
    DicomBytes& U32(std::uint32_t value)
    {
        U16(static_cast<std::uint16_t>(value));
        return U16(static_cast<std::uint16_t>(value >> 16));
    }
    DicomBytes& Raw(std::string_view text)
    {
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    DicomBytes& Zeros(std::size_t count)
    {
        bytes_.insert(bytes_.end(), count, 0);
        return *this;
    }

    // 128-byte preamble and "DICM".
    DicomBytes& Preamble() { return Zeros(128).Raw("DICM"); }

    // Explicit VR element with a 16-bit length (PS3.5 7.1.2).
    DicomBytes& Short(std::uint16_t group, std::uint16_t element, std::string_view vr, std::string_view value)
    {
        U16(group).U16(element).Raw(vr).U16(static_cast<std::uint16_t>(value.size()));
        return Raw(value);
    }
    // Explicit VR element with reserved bytes and a 32-bit length: OB, OW, OF, SQ, UN, UT.
    DicomBytes& Long(std::uint16_t group, std::uint16_t element, std::string_view vr, std::string_view value)
    {
        U16(group).U16(element).Raw(vr).U16(0).U32(static_cast<std::uint32_t>(value.size()));
        return Raw(value);
    }
    // Header of an explicit VR element with a 32-bit length, the value to follow.
    DicomBytes& LongHeader(std::uint16_t group, std::uint16_t element, std::string_view vr, std::uint32_t length)
    {
        return U16(group).U16(element).Raw(vr).U16(0).U32(length);
    }
    // Implicit VR element: tag and 32-bit length.
    DicomBytes& Implicit(std::uint16_t group, std::uint16_t element, std::string_view value)
    {
        U16(group).U16(element).U32(static_cast<std::uint32_t>(value.size()));
        return Raw(value);
    }
    // Item tags and delimiters: (FFFE,E000), (FFFE,E00D), (FFFE,E0DD) with a 32-bit length.
    DicomBytes& Item(std::uint32_t length = kUndefined) { return U16(0xFFFE).U16(0xE000).U32(length); }
    DicomBytes& ItemEnd() { return U16(0xFFFE).U16(0xE00D).U32(0); }
    DicomBytes& SequenceEnd() { return U16(0xFFFE).U16(0xE0DD).U32(0); }

    // The file meta information of a Part 10 file with the given transfer syntax.
    DicomBytes& FileMeta(std::string_view transferSyntax)
    {
        Preamble();
        Long(0x0002, 0x0001, "OB", std::string("\0\1", 2));
        Short(0x0002, 0x0002, "UI", "1.2.840.10008.5.1.4.1.1.7");
        return Short(0x0002, 0x0010, "UI", transferSyntax);
    }

    std::size_t Size() const { return bytes_.size(); }
    std::vector<BYTE>& Bytes() { return bytes_; }
    const std::vector<BYTE>& Bytes() const { return bytes_; }

private:
    std::vector<BYTE> bytes_;
};

}  // namespace Dicom::DicomObjects::Testing
