// StatusTexts: the status texts that are built from a result code.
#include "app/view/StatusTexts.h"

#include "app/utility/ResultCodes.h"

namespace ViewManagement::StatusTexts {

CString FileNotShown(const std::string& name, HRESULT loaded)
{
    CString text;
    text.Format(kFileNotShown, name.c_str(), Utility::ResultCodeToText(loaded));
    return text;
}

}  // namespace ViewManagement::StatusTexts
