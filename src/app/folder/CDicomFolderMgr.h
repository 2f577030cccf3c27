// CDicomFolderMgr: the open folder, its DICOM files numbered in name order, and the current file.
#pragma once

#include "app/folder/CDicomFileBase.h"
#include "app/view/CViewUpdater.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace FolderManagement {

class CDicomFolderMgr : public ViewManagement::CViewUpdater {
public:
    // Every file of at least this many bytes is probed by reading exactly this many.
    static constexpr std::size_t kProbeBytes = 400;

    CDicomFolderMgr() = default;
    ~CDicomFolderMgr() override;

    // Scans the folder one level deep and appends a file object for every DICOM Part 10 file found, in the
    // order of the file names (ASCII letters compared without case), numbering them on from 1.
    // E_INVALIDARG for null; E_FOLDER_NOT_FOUND when it names no directory; E_NO_DICOM_FILES when
    // no file was accepted. The caller closes the previous folder first.
    HRESULT OpenFolder(const char* path);
    // Releases, marks, updates and detaches every file object, then deletes them all.
    HRESULT CloseFolder();
    // Makes the file with the id current; an id below 1 (kNoFileId among them) selects no file. The file
    // that stops being current closes its file and frees its buffers and lookup tables. An image file that
    // changed on disk since its header was loaded is unloaded, so that it is loaded afresh when it is shown.
    HRESULT SelectFile(int id);

    CDicomFileBase* GetCurrentFile() const { return currentFile_; }
    int GetCurrentFileId() const { return currentId_; }
    // The file objects in name order, which is their id order; they stay owned by the folder manager.
    HRESULT GetFiles(std::vector<CDicomFileBase*>& files) const;
    // Null when no folder is open.
    const char* GetFolderName() const;
    const char* GetFolderPath() const;
    HRESULT DetachAllFileViews();

    // Runs the folder browser with the title and initial folder. S_OK with the chosen path in folderPath;
    // E_FAIL when the user cancelled or the choice has no (or an empty) file-system path.
    static HRESULT BrowseForFolder(const char* title, CString& folderPath, const char* initialFolder);

private:
    // Reads the first kProbeBytes of a candidate and answers its Media Storage SOP Class UID;
    // empty when the file is not a DICOM Part 10 file with that element.
    static std::string ProbeSopClass(const std::string& path);
    static std::unique_ptr<CDicomFileBase> CreateFileObject(int kind);
    void AddFile(const std::string& name, const std::string& sopClass);
    static void ForgetChangedImage(CDicomFileBase& file);
    void ReleaseCurrentFile();
    void DeleteFiles();

    std::string folderPath_;
    std::string folderName_;
    std::vector<std::unique_ptr<CDicomFileBase>> files_;
    CDicomFileBase* currentFile_ = nullptr;
    int currentId_ = 0;
};

}  // namespace FolderManagement
