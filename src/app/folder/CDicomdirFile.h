// CDicomdirFile: a DICOMDIR file object that builds its record tree on load and writes its text dump.
#pragma once

#include "app/folder/CDicomFileBase.h"
#include "dicom/objects/CDcmObj_Dicomdir.h"

#include <string>

namespace FolderManagement {

class CDicomdirFile : public CDicomFileBase {
public:
    CDicomdirFile() = default;
    ~CDicomdirFile() override;

    // The header, then the record tree; the tree's dump is written to GetDicomdirDumpPath on every load.
    // A failing header load is returned; else the result of building the tree.
    HRESULT Load() override;
    HRESULT Unload() override;

    Dicom::DicomObjects::CDcmObj_Dicomdir* GetDicomdir() { return &dicomdir_; }

private:
    void WriteDump() const;

    Dicom::DicomObjects::CDcmObj_Dicomdir dicomdir_;
};

// DicomdirDump.txt in the per-user cache folder ($XDG_CACHE_HOME/veltrascope, else ~/.cache/veltrascope),
// which is created with mode 0700; empty when there is no such folder or it is not a directory of its own
// (a symbolic link, say).
std::string GetDicomdirDumpPath();

}  // namespace FolderManagement
