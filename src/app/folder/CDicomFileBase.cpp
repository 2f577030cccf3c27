// CDicomFileBase: releasing and unloading the data set.
#include "app/folder/CDicomFileBase.h"

namespace FolderManagement {

CDicomFileBase::~CDicomFileBase() = default;

HRESULT CDicomFileBase::Release()
{
    return Unload();
}

HRESULT CDicomFileBase::Unload()
{
    dataset_.RemoveAll();
    loaded_ = false;
    return S_OK;
}

UINT CDicomFileBase::GetMaxHeaderBytes() const
{
    return kMaxHeaderBytes;
}

}  // namespace FolderManagement
