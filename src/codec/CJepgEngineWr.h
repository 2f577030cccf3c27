// The JPEG engine: parameter block, image, and the streams it decodes from and encodes into.
#pragma once

#include "codec/CIppImage.h"
#include "codec/CMemBuffCodedInput.h"
#include "codec/CMemBuffCodedOutput.h"
#include "codec/JpegCodecParams.h"
#include "codec/JpegImageInfo.h"
#include "platform/WinTypes.h"

#include <cstddef>
#include <cstdint>

class CJepgEngineWr {
public:
    CJepgEngineWr() = default;
    CJepgEngineWr(const CJepgEngineWr&) = delete;
    CJepgEngineWr& operator=(const CJepgEngineWr&) = delete;
    virtual ~CJepgEngineWr();

    // Decodes the stream, read in place, into the image (whose block is used again when large
    // enough); on failure shows the codec's error and leaves the image empty. info is written only
    // on success.
    bool DecodeFromMemory(const BYTE* data, int length, JpegImageInfo* info);
    // Bytes that CopyDecoded writes with rowLength: rowLength x height; 0 without an image or for
    // a row length that is not positive.
    std::int64_t DecodedSize(int rowLength) const;
    // Copies the image's rows rowLength bytes apart (cut or zero-filled to rowLength); the
    // destination holds DecodedSize(rowLength) bytes. False without an image.
    bool CopyDecoded(BYTE* destination, int rowLength);
    // The same, refused (false) when capacity is below DecodedSize(rowLength).
    bool CopyDecoded(BYTE* destination, int rowLength, std::size_t capacity);

    // SetSourceImage then EncodeToStream; encodedSize receives the stream's size, 0 on failure.
    BOOL EncodeImage(const JpegImageInfo* source, const BYTE* pixels, int* encodedSize);
    // The caller's grey image into the engine's image.
    BOOL SetSourceImage(const JpegImageInfo* source, const BYTE* pixels);
    // Encodes the engine's image as a lossless stream into the output stream; on failure shows the
    // codec's error and drops the output block, so that no stale stream is handed out.
    BOOL EncodeToStream();
    // Copies the encoded bytes; FALSE without an output block.
    BOOL CopyEncoded(BYTE* destination);
    // Bytes of the encoded stream, 0 when there is none.
    int EncodedSize() const;

    const JpegCodecParams& Parameters() const { return m_parameters; }
    JpegCodecParams& Parameters() { return m_parameters; }
    const CIppImage& Image() const { return m_image; }

private:
    JpegCodecParams m_parameters{};
    CIppImage m_image;
    CMemBuffCodedOutput m_output;
    CMemBuffCodedInput m_input;
};

// The program's one engine, used by the adapter's functions.
extern CJepgEngineWr g_jpegEngine;
