// CDicomdirViewCore: the DICOMDIR tree's logic, its record nodes and labels, and the file a record selects.
#pragma once

#include "app/view/CDdirTreeNode.h"
#include "app/view/CViewCoreBase.h"
#include "platform/WinTypes.h"

#include <memory>
#include <string>
#include <vector>

namespace Command {
class CCmdSelectDdirRecord;
}

namespace Dicom::DicomObjects {
class CDcmObj_Dicomdir;
class CDcmObj_DdirRecord;
}  // namespace Dicom::DicomObjects

namespace FolderManagement {
class CDicomFileBase;
class CDicomdirFile;
}  // namespace FolderManagement

namespace ViewManagement {

class ICommandTarget;
class IDicomdirViewWindow;

class CDicomdirViewCore : public CViewCoreBase {
public:
    // Records below this depth (0 for a root record) are refused: the path holds ten levels.
    static constexpr int kMaxNodeDepth = 8;
    // The most characters of an element's text; the Referenced File ID gets more.
    static constexpr UINT kMaxLabelCharacters = 100;
    static constexpr UINT kMaxFileIdCharacters = 260;

    CDicomdirViewCore() = default;
    // Tells the window, when there is one, to stop calling this core.
    ~CDicomdirViewCore() override;

    // Shows the first DICOMDIR (exactly a CDicomdirFile) of the updater (exactly a CDicomFolderMgr).
    HRESULT Update(CViewUpdater* updater) override;
    // Gives the window the keyboard focus; E_FAIL without a window.
    HRESULT Activate() override;
    // Forgets the folder and empties the tree; the nodes stay until the next build.
    HRESULT Clear(bool redraw) override;

    // kTreeItem selects the command's item; kFirstRoot selects the first root record (S_OK without one).
    HRESULT OnSelectDdirRecord(const Command::CCmdSelectDdirRecord* command);
    // Selects the file of the item's record, or moves the tree's selection to the record that has it.
    HRESULT SelectRecord(int item);
    // The tree item for which a select-file command was last posted; 0 at start.
    int GetActiveItem() const { return activeItem_; }

    // The steps of Update and SelectRecord.
    HRESULT BuildTree(const Dicom::DicomObjects::CDcmObj_Dicomdir* dicomdir);
    HRESULT BuildNode(CDdirTreeNode* node, const Dicom::DicomObjects::CDcmObj_DdirRecord* record,
                      const Dicom::DicomObjects::CDcmObj_DdirRecordId& path);
    static HRESULT GetNodeLabel(const Dicom::DicomObjects::CDcmObj_DdirRecord* record, std::string& label);
    static HRESULT GetReferencedFileId(const Dicom::DicomObjects::CDcmObj_DdirRecord* record, std::string& text);
    // The first image or report record at or below node, depth-first, whose file is in the folder.
    HRESULT ResolveFile(const CDdirTreeNode* node, const CDdirTreeNode*& leaf, int& fileId) const;
    CDdirTreeNode* FindNode(int item) const;

    // Neither is owned: the window belongs to its parent widget, the target to the application.
    void SetWindow(IDicomdirViewWindow* window) { window_ = window; }
    IDicomdirViewWindow* GetWindow() const { return window_; }
    void SetCommandTarget(ICommandTarget* target) { commandTarget_ = target; }

    const std::vector<std::unique_ptr<CDdirTreeNode>>& GetRootNodes() const { return rootNodes_; }
    FolderManagement::CDicomdirFile* GetDicomdirFile() const { return dicomdirFile_; }
    const std::string& GetFolderName() const { return folderName_; }

private:
    HRESULT SelectFirstRoot();
    void PostSelectFile(int fileId, int activeItem);

    IDicomdirViewWindow* window_ = nullptr;
    ICommandTarget* commandTarget_ = nullptr;
    FolderManagement::CDicomdirFile* dicomdirFile_ = nullptr;
    std::string folderName_;
    std::vector<FolderManagement::CDicomFileBase*> files_;
    std::vector<std::unique_ptr<CDdirTreeNode>> rootNodes_;
    int activeItem_ = 0;
    // Counts the posted select-file commands, to tell whether moving the tree's selection posted one.
    unsigned postedCommands_ = 0;
};

}  // namespace ViewManagement
