// The id that stands for "no file": the folder manager numbers files 1, 2, 3, ... without limit.
#pragma once

namespace FolderManagement {

inline constexpr int kNoFileId = -1;

}  // namespace FolderManagement
