// CDdirTreeNode: one node of the DICOMDIR tree, a directory record's label, path, type, file and children.
#pragma once

#include "dicom/objects/CDcmObj_DdirRecordId.h"

#include <memory>
#include <string>
#include <vector>

namespace ViewManagement {

class CDdirTreeNode {
public:
    CDdirTreeNode();
    ~CDdirTreeNode();
    CDdirTreeNode(const CDdirTreeNode&) = delete;
    CDdirTreeNode& operator=(const CDdirTreeNode&) = delete;

    // Empties label and file id, sets depth, type and tree item to 0 and deletes every child.
    void Clear();
    // The node whose tree item is item, this one first, then its children depth-first; null for item 0.
    CDdirTreeNode* FindById(int item);

    std::string label;
    // 1-based position of the record: root records 1, 2, ...; the children of record 2 are 2.1, 2.2, ...
    Dicom::DicomObjects::CDcmObj_DdirRecordId recordPath;
    // The record's DCMOBJ_DDIR_RECORD_TYPE.
    int recordType = 0;
    // The text of the record's Referenced File ID (0004,1500); empty when absent.
    std::string referencedFileId;
    // The node's item in the tree window; 0 until inserted.
    int treeItem = 0;
    std::vector<std::unique_ptr<CDdirTreeNode>> children;
};

}  // namespace ViewManagement
