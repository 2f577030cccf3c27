// CFolderFileEntry: the name and id of one node of the "Files" tree, as the core hands it to its window.
#pragma once

#include <string>

namespace ViewManagement {

struct CFolderFileEntry {
    std::string name;
    // The file's id; FolderManagement::kNoFileId for the folder's own node.
    int id = 0;
};

}  // namespace ViewManagement
