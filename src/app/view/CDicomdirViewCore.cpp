// CDicomdirViewCore: record nodes from the DICOMDIR model, their labels, and record-to-file resolution.
#include "app/view/CDicomdirViewCore.h"

#include "app/command/CCmdSelectDdirRecord.h"
#include "app/command/CCmdSelectFile.h"
#include "app/folder/CDicomFolderMgr.h"
#include "app/folder/CDicomdirFile.h"
#include "app/folder/FileId.h"
#include "app/utility/ResultCodes.h"
#include "app/view/ICommandTarget.h"
#include "app/view/IDicomdirViewWindow.h"
#include "dicom/objects/CDcmObj_Dicomdir.h"
#include "dicom/objects/CDcmObj_DdirRecord.h"

#include <typeinfo>

namespace ViewManagement {

namespace {

using Dicom::DicomObjects::CDcmObj_DdirRecord;
using Dicom::DicomObjects::CDcmObj_DdirRecordId;
using Dicom::DicomObjects::CDcmObj_Item;

// The formatted value of one element of the record, searched from the first element, with the
// double quotes of a text value taken off both ends; empty when absent or of length 0.
std::string ElementText(const CDcmObj_DdirRecord& record, WORD group, WORD element, UINT limit)
{
    POSITION position = nullptr;
    const CDcmObj_Item* item = record.FindItem(group, element, position);
    if (!item || item->GetLength() == 0)
        return {};
    CString value;
    item->FormatValue(value, limit);
    std::string text = value.str();
    // A value of ABC wrapped in double quotes gives ABC; a value made only of quotes gives an
    // empty text.
    const std::size_t first = text.find_first_not_of('"');
    if (first == std::string::npos)
        return {};
    // find_last_not_of cannot fail here, since first already found a character that is not a
    // quote.
    return text.substr(first, text.find_last_not_of('"') - first + 1);
}

// The label of an image or report record: its file, else prefix + " " + its instance number, else prefix.
std::string LeafLabel(const CDcmObj_DdirRecord& record, const char* prefix)
{
    // The Referenced File ID comes first, so a record that names a file is labelled with it.
    const std::string file =
        ElementText(record, 0x0004, 0x1500, CDicomdirViewCore::kMaxFileIdCharacters);
    if (!file.empty())
        return file;
    const std::string number = ElementText(record, 0x0020, 0x0013, CDicomdirViewCore::kMaxLabelCharacters);
    // With no file and instance number 7, an image record reads "Image 7"; with neither, just
    // "Image".
    return number.empty() ? std::string(prefix) : std::string(prefix) + " " + number;
}

std::string StudyLabel(const CDcmObj_DdirRecord& record)
{
    // (0008,1030) is Study Description; when it is empty, element (0020,0011) is used, then a
    // fixed text.
    const std::string description = ElementText(record, 0x0008, 0x1030, CDicomdirViewCore::kMaxLabelCharacters);
    if (!description.empty())
        return description;
    const std::string other = ElementText(record, 0x0020, 0x0011, CDicomdirViewCore::kMaxLabelCharacters);
    return other.empty() ? "Study: unknown desc" : other;
}

std::string SeriesLabel(const CDcmObj_DdirRecord& record)
{
    const std::string modality = ElementText(record, 0x0008, 0x0060, CDicomdirViewCore::kMaxLabelCharacters);
    // Modality CT gives "Series CT".
    if (!modality.empty())
        return "Series " + modality;
    const std::string number = ElementText(record, 0x0020, 0x0011, CDicomdirViewCore::kMaxLabelCharacters);
    return number.empty() ? "Series" : "Series " + number;
}

bool IsLeafType(int type)
{
    // Only image and SR document records are matched against the folder's files.
    return type == Dicom::DicomObjects::DCMOBJ_DDIR_IMAGE || type == Dicom::DicomObjects::DCMOBJ_DDIR_SR_DOCUMENT;
}

}  // namespace

CDicomdirViewCore::~CDicomdirViewCore()
{
    if (window_)
        window_->DetachCore();
}

HRESULT CDicomdirViewCore::Update(CViewUpdater* updater)
{
    // When no updater can be found, the result is E_NO_UPDATER and everything stays as it was.
    CViewUpdater* source = ResolveUpdater(updater);
    if (!source)
        return Utility::E_NO_UPDATER;
    // The exact dynamic type must match, so a class derived from CDicomFolderMgr is refused too;
    // the view is emptied without a redraw.
    if (typeid(*source) != typeid(FolderManagement::CDicomFolderMgr)) {
        Clear(false);
        return Utility::E_UNSUPPORTED_UPDATER;
    }
    const auto& folder = static_cast<const FolderManagement::CDicomFolderMgr&>(*source);

    const char* name = folder.GetFolderName();
    folderName_ = name ? name : "";
    // On failure the folder name has already been replaced, while the nodes and the tree stay as
    // they were.
    const HRESULT listed = folder.GetFiles(files_);
    if (FAILED(listed))
        return listed;

    dicomdirFile_ = nullptr;
    // The first file whose type is exactly CDicomdirFile is the one shown.
    for (FolderManagement::CDicomFileBase* file : files_) {
        if (typeid(*file) == typeid(FolderManagement::CDicomdirFile)) {
            dicomdirFile_ = static_cast<FolderManagement::CDicomdirFile*>(file);
            break;
        }
    }
    if (!dicomdirFile_) {
        // The nodes of the previous folder's DICOMDIR go with its tree items.
        BuildTree(nullptr);
        return window_ ? window_->ClearTree() : S_OK;
    }
    // A failed build is not returned: the nodes built up to the failure are shown.
    BuildTree(dicomdirFile_->GetDicomdir());
    return window_ ? window_->FillTree(rootNodes_) : S_OK;
}

HRESULT CDicomdirViewCore::Activate()
{
    // Without a window there is nothing to focus, so the result is E_FAIL.
    if (!window_)
        return E_FAIL;
    window_->TakeFocus();
    return S_OK;
}

HRESULT CDicomdirViewCore::Clear(bool redraw)
{
    // The nodes in rootNodes_ are kept; only the folder name, its files and the window's tree are
    // emptied.
    folderName_.clear();
    files_.clear();
    dicomdirFile_ = nullptr;
    if (window_) {
        window_->ClearTree();
        if (redraw)
            window_->Redraw();
    }
    return S_OK;
}

HRESULT CDicomdirViewCore::OnSelectDdirRecord(const Command::CCmdSelectDdirRecord* command)
{
    if (!command)
        return E_INVALIDARG;
    switch (command->operation) {
    case Command::CCmdSelectDdirRecord::kTreeItem:
        return SelectRecord(command->item);
    case Command::CCmdSelectDdirRecord::kFirstRoot:
        // An empty tree selects nothing and succeeds.
        return rootNodes_.empty() ? S_OK : SelectFirstRoot();
    default:
        return E_INVALIDARG;
    }
}

HRESULT CDicomdirViewCore::SelectFirstRoot()
{
    // front() needs a root; OnSelectDdirRecord checks for one before calling.
    const int item = rootNodes_.front()->treeItem;
    // postedCommands_ rises by one with each PostSelectFile, so comparing it before and after
    // SelectItem shows whether the tree's report came back through here.
    const unsigned posted = postedCommands_;
    if (window_ && item != 0)
        window_->SelectItem(item);
    // The tree reports the selection back; when it did not (the item was selected already), select here.
    return postedCommands_ != posted ? S_OK : SelectRecord(item);
}

HRESULT CDicomdirViewCore::SelectRecord(int item)
{
    if (item == 0)
        return E_INVALIDARG;
    // An item with no node, or a node with no file below it, still posts a select-file command,
    // carrying kNoFileId.
    int fileId = FolderManagement::kNoFileId;
    const CDdirTreeNode* leaf = nullptr;
    // A study or series node resolves to the first image or report record at or below it whose
    // file is in the folder.
    if (const CDdirTreeNode* node = FindNode(item))
        ResolveFile(node, leaf, fileId);

    // When the file belongs to a record below the chosen one, the tree's selection moves to that
    // record.
    if (window_ && leaf && leaf->treeItem != item) {
        const unsigned posted = postedCommands_;
        // The tree's selection change comes back here with the leaf's item, which posts the command.
        window_->SelectItem(leaf->treeItem);
        if (postedCommands_ == posted)
            PostSelectFile(fileId, leaf->treeItem != 0 ? leaf->treeItem : item);
        return S_OK;
    }
    PostSelectFile(fileId, item);
    return S_OK;
}

void CDicomdirViewCore::PostSelectFile(int fileId, int activeItem)
{
    Command::CCmdSelectFile command;
    command.fileId = fileId;
    // Counted even without a command target, so the callers' before-and-after check still sees the
    // post.
    ++postedCommands_;
    activeItem_ = activeItem;
    if (commandTarget_)
        commandTarget_->PostCommand(&command);
}

HRESULT CDicomdirViewCore::BuildTree(const Dicom::DicomObjects::CDcmObj_Dicomdir* dicomdir)
{
    // The old nodes go first, so a null DICOMDIR, or one with no records, leaves no nodes.
    rootNodes_.clear();
    if (!dicomdir || dicomdir->GetRecordCount() == 0)
        return S_OK;
    CDcmObj_DdirRecordId path;
    POSITION position = nullptr;
    for (const CDcmObj_DdirRecord* record = dicomdir->GetFirstRecord(position); record;
         record = dicomdir->GetNextRecord(position)) {
        rootNodes_.push_back(std::make_unique<CDdirTreeNode>());
        // The path starts empty and moves to the next sibling before each record, so the roots get
        // 1, 2, 3 and so on.
        path.NextSibling();
        const HRESULT built = BuildNode(rootNodes_.back().get(), record, path);
        // A failure ends the build; the nodes pushed so far, the failing one included, stay.
        if (FAILED(built))
            return built;
    }
    return S_OK;
}

HRESULT CDicomdirViewCore::BuildNode(CDdirTreeNode* node, const CDcmObj_DdirRecord* record,
                                     const CDcmObj_DdirRecordId& path)
{
    // Bounds the recursion: a record deeper than kMaxNodeDepth fails with E_INVALIDARG, which
    // stops the whole build.
    if (!node || !record || path.GetDepth() > kMaxNodeDepth)
        return E_INVALIDARG;
    if (FAILED(GetNodeLabel(record, node->label)))
        node->label = "<Unknown>";
    node->recordPath = path;
    node->recordType = record->GetType();
    if (FAILED(GetReferencedFileId(record, node->referencedFileId)))
        node->referencedFileId.clear();
    // Stays 0 until the window inserts the node.
    node->treeItem = 0;
    if (record->GetChildCount() == 0)
        return S_OK;

    CDcmObj_DdirRecordId childPath = path;
    childPath.Descend();
    // The children of record 2 get 2.1, 2.2 and so on: the path descends, restarts its level at 0,
    // and moves forward once before each child.
    childPath.SetLevel(0);
    POSITION position = nullptr;
    for (const CDcmObj_DdirRecord* child = record->GetFirstChild(position); child;
         child = record->GetNextChild(position)) {
        node->children.push_back(std::make_unique<CDdirTreeNode>());
        childPath.NextSibling();
        const HRESULT built = BuildNode(node->children.back().get(), child, childPath);
        if (FAILED(built))
            return built;
    }
    return S_OK;
}

HRESULT CDicomdirViewCore::GetNodeLabel(const CDcmObj_DdirRecord* record, std::string& label)
{
    label.clear();
    if (!record)
        return E_INVALIDARG;
    switch (record->GetType()) {
    case Dicom::DicomObjects::DCMOBJ_DDIR_PATIENT: {
        // (0010,0010) is Patient's Name; when it is empty, a fixed text is used.
        const std::string name = ElementText(*record, 0x0010, 0x0010, kMaxLabelCharacters);
        label = name.empty() ? "Unknown patient" : name;
        break;
    }
    case Dicom::DicomObjects::DCMOBJ_DDIR_STUDY:
        label = StudyLabel(*record);
        break;
    case Dicom::DicomObjects::DCMOBJ_DDIR_SERIES:
        label = SeriesLabel(*record);
        break;
    case Dicom::DicomObjects::DCMOBJ_DDIR_IMAGE:
        label = LeafLabel(*record, "Image");
        break;
    case Dicom::DicomObjects::DCMOBJ_DDIR_SR_DOCUMENT:
        label = LeafLabel(*record, "Report");
        break;
    default:
        // Any other record type is labelled with its type name in angle brackets.
        label = "<" + record->GetTypeName().str() + ">";
        break;
    }
    return S_OK;
}

HRESULT CDicomdirViewCore::GetReferencedFileId(const CDcmObj_DdirRecord* record, std::string& text)
{
    text.clear();
    if (!record)
        return E_INVALIDARG;
    // Trailing spaces are removed as well: "IMG1 " becomes "IMG1", and a value of only spaces
    // becomes empty, since npos + 1 wraps to 0.
    text = ElementText(*record, 0x0004, 0x1500, kMaxFileIdCharacters);
    // A CS value of odd length is padded with a space (PS3.5 6.2), which is not part of the file's name.
    text.erase(text.find_last_not_of(' ') + 1);
    return S_OK;
}

HRESULT CDicomdirViewCore::ResolveFile(const CDdirTreeNode* node, const CDdirTreeNode*& leaf, int& fileId) const
{
    leaf = nullptr;
    fileId = FolderManagement::kNoFileId;
    if (!node)
        return Utility::E_NO_DICOMDIR_ROOT;
    // A leaf is matched by exact comparison of its file id with each file's name, in folder order.
    if (IsLeafType(node->recordType) && !node->referencedFileId.empty()) {
        for (const FolderManagement::CDicomFileBase* file : files_) {
            if (file->GetName() == node->referencedFileId) {
                leaf = node;
                fileId = file->GetId();
                return S_OK;
            }
        }
    }
    // The node itself is checked first, then its children depth-first; the first match wins.
    for (const std::unique_ptr<CDdirTreeNode>& child : node->children) {
        if (SUCCEEDED(ResolveFile(child.get(), leaf, fileId)))
            return S_OK;
    }
    // Every call resets leaf and fileId on entry, so after a failed search they hold null and
    // kNoFileId.
    return Utility::E_RECORD_NOT_FOUND;
}

CDdirTreeNode* CDicomdirViewCore::FindNode(int item) const
{
    // 0 is the item of a node not yet inserted, so it never matches.
    if (item == 0)
        return nullptr;
    for (const std::unique_ptr<CDdirTreeNode>& root : rootNodes_) {
        if (CDdirTreeNode* found = root->FindById(item))
            return found;
    }
    return nullptr;
}

}  // namespace ViewManagement
