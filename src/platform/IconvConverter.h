// IconvConverter: one iconv conversion between two encodings, set up once and used for many texts.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class IconvConverter {
public:
    // Encoding names as iconv knows them, such as "ISO-8859-1" or "UTF-16LE".
    IconvConverter(const char* to, const char* from);
    ~IconvConverter();
    IconvConverter(const IconvConverter&) = delete;
    IconvConverter& operator=(const IconvConverter&) = delete;

    bool Valid() const;
    // Appends the whole input, converted, to output. Where the input cannot be converted (malformed, cut
    // short or without a counterpart), `replacement` is appended instead of the next `unitSize` bytes
    // (fewer at the end) and the conversion goes on after them. Each call starts in the initial state.
    void Convert(std::string_view input, std::string& output, std::string_view replacement, std::size_t unitSize);

private:
    struct Descriptor;  // the iconv descriptor, so that <iconv.h> stays out of this header
    std::unique_ptr<Descriptor> descriptor_;
};
