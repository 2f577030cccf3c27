// Fuzz entry point: reads any bytes as a DICOM stream, then writes and converts what was read.
#include "dicom/locale/CDcmObj_Charset.h"
#include "dicom/objects/CDcmObj_ItemList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace Dicom::DicomObjects;

// Feeds arbitrary bytes through a full cycle of CDcmObj_ItemList. Read parses them as an explicit
// little-endian stream, and its result is ignored. GetEncodedLength then sizes an output buffer,
// and Write encodes the list into it, but only when the length call succeeds and stays under 64
// MiB (64 << 20 bytes). Finally a default charset is applied and the list is sorted. The function
// always returns 0.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<BYTE> bytes(data, data + size);
    CDcmObj_ItemList list;
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    list.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE);

    int length = 0;
    if (SUCCEEDED(list.GetEncodedLength(DCMOBJ_STREAM_EXPLICIT_LE, &length)) && length < (64 << 20)) {
        std::vector<BYTE> written(static_cast<std::size_t>(length));
        BYTE* out = written.data();
        int outPosition = 0;
        UINT free = static_cast<UINT>(written.size());
        list.Write(&out, &outPosition, &free, DCMOBJ_STREAM_EXPLICIT_LE);
    }

    Dicom::Locale::CDcmObj_Charset systemDefault;
    systemDefault.SetDefault();
    list.SetCharset(systemDefault);
    list.Sort();
    return 0;
}
