// CDicomFileBase: one DICOM file of the open folder, its identity and its data set, an updater of views.
#pragma once

#include "app/folder/FileIdentity.h"
#include "app/view/CViewUpdater.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <memory>
#include <string>

namespace FolderManagement {

class CDicomFileBase : public ViewManagement::CViewUpdater {
public:
    static constexpr UINT kMaxHeaderBytes = 0x7FFFFFFF;

    CDicomFileBase() = default;
    ~CDicomFileBase() override;

    // Unloads the file (through the virtual Unload, so a subclass's runs too).
    virtual HRESULT Release();
    // Reads the header (at most GetMaxHeaderBytes bytes, up to the pixel data) and converts its text
    // to the system code page.
    virtual HRESULT Load();
    // Deletes every element of the data set; the file is then unloaded.
    virtual HRESULT Unload();
    // The most bytes that loading reads from the start of the file.
    virtual UINT GetMaxHeaderBytes() const;
    // The text of the Info command; E_FAIL when the file is not loaded.
    virtual HRESULT GetFileInformation(CString& text);

    // *dataset is the file's data set in every case; a file neither loaded nor closing loads first
    // and passes a failing load on. Callers use the list only after a success.
    HRESULT GetDataset(Dicom::DicomObjects::CDcmObj_ItemList** dataset);

    // The file refuses to load from now on; set when its folder is closed.
    void MarkClosing() { closing_ = true; }
    bool IsClosing() const { return closing_; }
    bool IsLoaded() const { return loaded_; }
    // How many loads of the file this object began (those refused while closing not counted).
    int GetLoadCount() const { return loadCount_; }
    // Whether the path names another file, or another version of the file, than the one that the last load
    // read (or failed on): the file was replaced, written, cut short or deleted since.
    bool HasChangedOnDisk() const;

    const std::string& GetPath() const { return path_; }
    const std::string& GetName() const { return name_; }
    const std::string& GetSopClassUid() const { return sopClassUid_; }
    int GetId() const { return id_; }
    void SetPath(std::string path) { path_ = std::move(path); }
    void SetName(std::string name) { name_ = std::move(name); }
    void SetSopClassUid(std::string uid) { sopClassUid_ = std::move(uid); }
    void SetId(int id) { id_ = id; }

protected:
    Dicom::DicomObjects::CDcmObj_ItemList& Dataset() { return dataset_; }
    const Dicom::DicomObjects::CDcmObj_ItemList& Dataset() const { return dataset_; }
    void SetLoaded(bool loaded) { loaded_ = loaded; }
    // The file that the last load read or failed on; absent before the first load, when nothing was there, and
    // when the load, or a later open of the file for its frames, failed for want of descriptors or memory.
    const FileIdentity& GetLoadedIdentity() const { return loadedIdentity_; }
    void SetLoadedIdentity(const FileIdentity& identity) { loadedIdentity_ = identity; }
    // The last step of Load: the data set from the header bytes read from the file, and the file marked
    // loaded. A subclass that reads more from the same bytes does it here.
    virtual HRESULT ParseHeaderBytes(BYTE* buffer, UINT length);
    // Reads header bytes into list (elements up to the pixel data) and converts its text to the system
    // code page. S_OK or E_DECODING_HEADER.
    static HRESULT ParseHeader(BYTE* buffer, UINT length, Dicom::DicomObjects::CDcmObj_ItemList& list);
    // An open that failed for want of descriptors or memory, not for what the path names.
    static bool IsPassingOpenFailure(int error);
    // The buffer that the header's length bytes are read into; null when there is no memory for it.
    virtual std::unique_ptr<BYTE[]> NewHeaderBuffer(UINT length) const;

private:
    // Empties the data set after the attached views have been cleared.
    void ForgetDataset();
    HRESULT ReadHeaderBytes(std::unique_ptr<BYTE[]>& buffer, UINT* length);

    bool closing_ = false;
    bool loaded_ = false;
    Dicom::DicomObjects::CDcmObj_ItemList dataset_;
    std::string path_;
    std::string name_;
    std::string sopClassUid_;
    int id_ = 0;
    int loadCount_ = 0;
    FileIdentity loadedIdentity_;
};

}  // namespace FolderManagement
