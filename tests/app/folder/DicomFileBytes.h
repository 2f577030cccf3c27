// DicomFileBytes: builds small Part 10 files (explicit VR little endian) field by field for file object tests.
#pragma once

#include "platform/WinTypes.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace TestSupport {

class DicomFileBytes {
public:
    DicomFileBytes& U16(unsigned value)
    {
        bytes.push_back(static_cast<BYTE>(value & 0xFF));
        bytes.push_back(static_cast<BYTE>(value >> 8 & 0xFF));
        return *this;
    }
    DicomFileBytes& U32(std::uint32_t value) { return U16(value & 0xFFFF).U16(value >> 16); }
    DicomFileBytes& Raw(std::string_view text)
    {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    // PS3.10 7.1: preamble, "DICM" and the file meta elements that name the class and the transfer syntax.
    DicomFileBytes& FileMeta(std::string_view sopClass, std::string_view transferSyntax)
    {
        bytes.insert(bytes.end(), 128, 0);
        Raw("DICM");
        Long(0x0002, 0x0001, "OB", std::string("\0\1", 2));
        Short(0x0002, 0x0002, "UI", Even(sopClass, '\0'));
        return Short(0x0002, 0x0010, "UI", Even(transferSyntax, '\0'));
    }
    // Explicit VR element with a 16-bit length, PS3.5 7.1.2.
    DicomFileBytes& Short(WORD group, WORD element, std::string_view vr, std::string_view value)
    {
        U16(group).U16(element).Raw(vr).U16(static_cast<unsigned>(value.size()));
        return Raw(value);
    }
    DicomFileBytes& Text(WORD group, WORD element, std::string_view vr, std::string_view value)
    {
        return Short(group, element, vr, Even(value, ' '));
    }
    DicomFileBytes& Word(WORD group, WORD element, unsigned value)
    {
        U16(group).U16(element).Raw("US").U16(2);
        return U16(value);
    }
    // Explicit VR element with reserved bytes and a 32-bit length: OB, OW, SQ, UN, UT.
    DicomFileBytes& Long(WORD group, WORD element, std::string_view vr, std::string_view value)
    {
        U16(group).U16(element).Raw(vr).U16(0).U32(static_cast<std::uint32_t>(value.size()));
        return Raw(value);
    }
    // Pads with an OB element so that the pixel data value, whose header follows, starts at offset.
    DicomFileBytes& PadPixelDataTo(std::size_t offset)
    {
        const std::size_t length = offset - bytes.size() - 12 - 12;
        return Long(0x0029, 0x1010, "OB", std::string(length, '\0'));
    }
    DicomFileBytes& PixelDataHeader(std::string_view vr, std::uint32_t length)
    {
        return U16(0x7FE0).U16(0x0010).Raw(vr).U16(0).U32(length);
    }
    DicomFileBytes& Zeros(std::size_t count)
    {
        bytes.insert(bytes.end(), count, 0);
        return *this;
    }

    void WriteTo(const std::filesystem::path& path) const
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    static std::string Even(std::string_view value, char pad)
    {
        std::string padded(value);
        if (padded.size() % 2 != 0)
            padded += pad;
        return padded;
    }

    std::vector<BYTE> bytes;
};

}  // namespace TestSupport
