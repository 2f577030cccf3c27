// Test helper: the pixel data of a small DICOM Part 10 file in explicit VR little endian, either
// the first frame of encapsulated pixel data (its fragments joined) or the native value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace codec_test {

std::vector<std::uint8_t> ReadFileBytes(const std::string& path);

// The bytes of the top-level (7FE0,0010) element: for an undefined length, the fragments after the
// basic offset table joined together (single-frame files). Empty when the file has none.
std::vector<std::uint8_t> PixelDataOf(const std::vector<std::uint8_t>& file);

// The folder of the shared test files.
std::string TestDataPath(const std::string& relative);

}  // namespace codec_test
