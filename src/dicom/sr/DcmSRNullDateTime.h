// The null date-time of the dose report model, shared by the content items and the modules.
#pragma once

#include "platform/COleDateTime.h"

namespace Dicom::DicomSR {

// Zero with the status null.
inline COleDateTime NullDateTime()
{
    COleDateTime value(0.0);
    value.SetStatus(COleDateTime::null);
    return value;
}

}  // namespace Dicom::DicomSR
