// Test helper: a minimal explicit VR little endian walker down to the pixel data element.
#include "support/DicomPixelData.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace codec_test {

namespace {

constexpr std::uint32_t kUndefinedLength = 0xFFFFFFFF;
constexpr std::uint32_t kItem = 0xFFFEE000;
constexpr std::uint32_t kItemDelimitation = 0xFFFEE00D;
constexpr std::uint32_t kSequenceDelimitation = 0xFFFEE0DD;
constexpr std::uint32_t kPixelData = 0x7FE00010;

// Borrows the byte vector by reference, so the bytes must outlive the walker. Every read checks
// bounds and throws runtime_error past the end.
class Walker {
public:
    explicit Walker(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}

    std::uint16_t U16(std::size_t at) const
    {
        Need(at, 2);
        return static_cast<std::uint16_t>(m_bytes[at] | (m_bytes[at + 1] << 8));
    }
    std::uint32_t U32(std::size_t at) const { return U16(at) | (static_cast<std::uint32_t>(U16(at + 2)) << 16); }
    // The group becomes the high half of the tag. Pixel data stored as E0 7F 10 00 reads as 0x7FE0
    // and 0x0010, giving 0x7FE00010.
    std::uint32_t Tag(std::size_t at) const { return (static_cast<std::uint32_t>(U16(at)) << 16) | U16(at + 2); }
    void Need(std::size_t at, std::size_t count) const
    {
        // Written as two comparisons so that at + count cannot overflow size_t.
        if (at > m_bytes.size() || count > m_bytes.size() - at) {
            throw std::runtime_error("DICOM test file ends inside an element at offset " + std::to_string(at));
        }
    }

    // One element header at offset: tag, value length and value offset (PS3.5 7.1.2).
    void Header(std::size_t at, std::uint32_t& tag, std::uint32_t& length, std::size_t& value) const
    {
        tag = Tag(at);
        // Items and delimiters carry no VR: a 4-byte length follows the tag directly, and the
        // value starts at offset 8.
        if (tag == kItem || tag == kItemDelimitation || tag == kSequenceDelimitation) {
            length = U32(at + 4);
            value = at + 8;
            return;
        }
        Need(at + 4, 2);
        const std::string vr{static_cast<char>(m_bytes[at + 4]), static_cast<char>(m_bytes[at + 5])};
        // These VRs have two reserved bytes and a 32-bit length, so the value starts at 12; all
        // other VRs have a 16-bit length at 6 and the value at 8.
        static const std::string kLongForms[] = {"OB", "OD", "OF", "OL", "OV", "OW", "SQ", "SV", "UC", "UN", "UR", "UT", "UV"};
        for (const std::string& longForm : kLongForms) {
            if (vr == longForm) {
                length = U32(at + 8);
                value = at + 12;
                return;
            }
        }
        length = U16(at + 6);
        value = at + 8;
    }

    // Skips an undefined-length value: items up to the sequence delimiter, or (inside an item)
    // elements up to the item delimiter. Returns the offset after the delimiter.
    std::size_t SkipUndefined(std::size_t at, std::uint32_t end) const
    {
        for (;;) {
            std::uint32_t tag = 0;
            std::uint32_t length = 0;
            std::size_t value = 0;
            Header(at, tag, length, value);
            // A delimiter returns its value offset, which is the offset just past it, since a
            // delimiter's header is its whole extent.
            if (tag == end) {
                return value;
            }
            if (length == kUndefinedLength) {
                // Nested values of undefined length are skipped recursively: an item ends at an
                // item delimiter, and anything else ends at a sequence delimiter.
                at = SkipUndefined(value, tag == kItem ? kItemDelimitation : kSequenceDelimitation);
            } else {
                Need(value, length);
                at = value + length;
            }
        }
    }

private:
    const std::vector<std::uint8_t>& m_bytes;
};

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("cannot open " + path);
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<std::uint8_t> PixelDataOf(const std::vector<std::uint8_t>& file)
{
    const Walker walker(file);
    // Skips the 128-byte preamble and the 4-byte marker. The meta group is walked with the same
    // explicit VR little endian rules as the rest.
    std::size_t at = 132;  // preamble and "DICM"
    // Stops once fewer than 8 bytes remain for an element header.
    while (at + 8 <= file.size()) {
        std::uint32_t tag = 0;
        std::uint32_t length = 0;
        std::size_t value = 0;
        walker.Header(at, tag, length, value);
        if (tag == kPixelData && length != kUndefinedLength) {
            walker.Need(value, length);
            return {file.begin() + static_cast<std::ptrdiff_t>(value), file.begin() + static_cast<std::ptrdiff_t>(value + length)};
        }
        if (tag == kPixelData) {
            std::vector<std::uint8_t> joined;
            std::uint32_t itemTag = 0;
            std::uint32_t itemLength = 0;
            std::size_t item = 0;
            // The first item after the pixel data header is the basic offset table; it is skipped
            // whatever its length, including zero.
            walker.Header(value, itemTag, itemLength, item);  // basic offset table
            at = item + itemLength;
            for (;;) {
                walker.Header(at, itemTag, itemLength, item);
                // Any tag other than an item, such as the sequence delimitation, ends the
                // fragments. All the fragments seen are joined, which makes one frame only for
                // single-frame files.
                if (itemTag != kItem) {
                    return joined;
                }
                walker.Need(item, itemLength);
                joined.insert(joined.end(), file.begin() + static_cast<std::ptrdiff_t>(item),
                              file.begin() + static_cast<std::ptrdiff_t>(item + itemLength));
                at = item + itemLength;
            }
        }
        // Top-level values of undefined length are skipped to just past their sequence delimiter.
        if (length == kUndefinedLength) {
            at = walker.SkipUndefined(value, kSequenceDelimitation);
        } else {
            walker.Need(value, length);
            at = value + length;
        }
    }
    // No pixel data element was found before the end of the file.
    return {};
}

std::string TestDataPath(const std::string& relative)
{
    // The folder comes from the VELTRASCOPE_TESTDATA macro given at compile time; the relative
    // path is appended after a slash.
    return std::string(VELTRASCOPE_TESTDATA) + "/" + relative;
}

}  // namespace codec_test
