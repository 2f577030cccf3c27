// Fuzz entry point: a byte stream read as a data set, loaded as a DICOMDIR and dumped.
#include "dicom/objects/CDcmObj_Dicomdir.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Dicom::DicomObjects;
    std::vector<BYTE> bytes(data, data + size);
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    CDcmObj_ItemList dataSet;
    dataSet.Read(&cursor, &position, &remaining, DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE);
    CDcmObj_Dicomdir dicomdir;
    dicomdir.Load(dataSet);
    CString dump;
    dicomdir.Dump(dump);
    return 0;
}
