// CDdirTreeNode: clearing a node and finding a node by its tree item.
#include "app/view/CDdirTreeNode.h"

namespace ViewManagement {

CDdirTreeNode::CDdirTreeNode()
{
    Clear();
}

CDdirTreeNode::~CDdirTreeNode() = default;

void CDdirTreeNode::Clear()
{
    label.clear();
    referencedFileId.clear();
    recordPath = Dicom::DicomObjects::CDcmObj_DdirRecordId();
    recordType = 0;
    treeItem = 0;
    children.clear();
}

CDdirTreeNode* CDdirTreeNode::FindById(int item)
{
    if (item == 0)
        return nullptr;
    if (treeItem == item)
        return this;
    for (const std::unique_ptr<CDdirTreeNode>& child : children) {
        if (CDdirTreeNode* found = child->FindById(item))
            return found;
    }
    return nullptr;
}

}  // namespace ViewManagement
