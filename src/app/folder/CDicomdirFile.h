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
// whose folder is created with, or brought back to, mode 0700; links on the way to the cache folder are
// followed. Empty when there is no such folder of the user's own, or the folder itself is a symbolic link.
std::string GetDicomdirDumpPath();

}  // namespace FolderManagement
