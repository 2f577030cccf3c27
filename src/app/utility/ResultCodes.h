// The viewer's own result codes (facility 0x047) and the text shown for every code.
#pragma once

#include "platform/WinTypes.h"

namespace Utility {

// Sets the severity (failure) bit and facility 0x047 and puts the code in the low 16 bits, so
// FAILED() holds for every viewer code; a code of 0x10000 or more would reach the facility bits.
constexpr HRESULT MakeViewerCode(unsigned code)
{
    return static_cast<HRESULT>(0x80470000u | code);
}

// Code 0x00 lies below the text table, so ResultCodeToText names it in a case of its own.
inline constexpr HRESULT E_FOLDER_NOT_FOUND = MakeViewerCode(0x00);
// From here on the codes must stay consecutive and in the order of kViewerTexts, which
// ResultCodeToText indexes by the code minus this one.
inline constexpr HRESULT E_NO_DICOM_FILES = MakeViewerCode(0x01);
inline constexpr HRESULT E_CREATING_VIEW = MakeViewerCode(0x02);
inline constexpr HRESULT E_UNSUPPORTED_UPDATER = MakeViewerCode(0x03);
inline constexpr HRESULT E_INVALID_FILE_ID = MakeViewerCode(0x04);
inline constexpr HRESULT E_FILE_NOT_FOUND = MakeViewerCode(0x05);
inline constexpr HRESULT E_LOADING_FILE = MakeViewerCode(0x06);
inline constexpr HRESULT E_DECODING_HEADER = MakeViewerCode(0x07);
inline constexpr HRESULT E_FRAME_PARAMETERS = MakeViewerCode(0x08);
inline constexpr HRESULT E_FILE_UNLOADED = MakeViewerCode(0x09);
inline constexpr HRESULT E_ITEM_NOT_FOUND = MakeViewerCode(0x0A);
inline constexpr HRESULT E_UNSUPPORTED_ABSTRACT_SYNTAX = MakeViewerCode(0x0B);
inline constexpr HRESULT E_UNSUPPORTED_TRANSFER_SYNTAX = MakeViewerCode(0x0C);
inline constexpr HRESULT E_OPENING_FILE = MakeViewerCode(0x0D);
inline constexpr HRESULT E_MAPPING_FILE = MakeViewerCode(0x0E);
inline constexpr HRESULT E_FILE_SIZE = MakeViewerCode(0x0F);
inline constexpr HRESULT E_OFFSET_TABLE = MakeViewerCode(0x10);
inline constexpr HRESULT E_FRAME_DECODING = MakeViewerCode(0x11);
inline constexpr HRESULT E_BUILDING_LUT = MakeViewerCode(0x12);
// Equal to CineCodes::kLockingError, as E_CINE_THREAD_ABSENT is to CineCodes::kThreadAbsent, so
// codes from either set compare equal and print the same text.
inline constexpr HRESULT E_LOCKING = MakeViewerCode(0x13);
inline constexpr HRESULT E_CINE_THREAD_ABSENT = MakeViewerCode(0x14);
inline constexpr HRESULT E_NO_UPDATER = MakeViewerCode(0x15);
inline constexpr HRESULT E_NO_DICOMDIR_ROOT = MakeViewerCode(0x16);
inline constexpr HRESULT E_RECORD_NOT_FOUND = MakeViewerCode(0x17);
inline constexpr HRESULT E_UNKNOWN_COMMAND = MakeViewerCode(0x18);

// The fixed text of a code; never null, never to be freed.
const char* ResultCodeToText(HRESULT code);

}  // namespace Utility
