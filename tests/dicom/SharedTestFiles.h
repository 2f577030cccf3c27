// The shared real-world test files (the folder VELTRASCOPE_TESTDATA) that tests read in place. A suite
// over a shared folder that is missing or holds no file fails: it runs one case on kNoFile, which
// IsSharedFile refuses, instead of running nothing.
#pragma once

#include "dicom/objects/CDcmObj_ItemList.h"
#include "platform/WinTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace Dicom::SharedData {

// The shared folder of that name, such as "dose-reports".
inline std::filesystem::path Folder(const std::string& folder)
{
    return std::filesystem::path(VELTRASCOPE_TESTDATA) / folder;
}

// Stands in for the files of a shared folder that is missing or empty.
inline const std::string kNoFile = "missing.dcm";

// The files of a shared folder and its subfolders that `keep` accepts, relative to the folder and
// sorted; kNoFile alone when there are none.
inline std::vector<std::string> Files(const std::string& folder,
                                                const std::function<bool(const std::filesystem::path&)>& keep)
{
    namespace fs = std::filesystem;
    const fs::path root = Folder(folder);
    std::vector<std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(root, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_regular_file() && keep(entry->path()))
            files.push_back(fs::relative(entry->path(), root).generic_string());
    }
    if (files.empty())
        files.push_back(kNoFile);
    std::sort(files.begin(), files.end());
    return files;
}

// The files of a shared folder whose names end in `extension`, such as ".dcm".
inline std::vector<std::string> Files(const std::string& folder, const std::string& extension)
{
    return Files(folder, [&](const std::filesystem::path& path) { return path.extension() == extension; });
}

// Succeeds when the shared file is there; fails naming the path when it is not.
inline testing::AssertionResult IsSharedFile(const std::filesystem::path& path)
{
    if (std::filesystem::is_regular_file(path))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "shared test file missing: " << path.string()
                                       << " (configure VELTRASCOPE_TESTDATA with the shared test data)";
}

// Reads the data set of a file, explicit VR little endian, into dataset.
inline HRESULT ReadDataSet(const std::filesystem::path& path, DicomObjects::CDcmObj_ItemList& dataset)
{
    std::ifstream file(path, std::ios::binary);
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    return dataset.Read(&cursor, &position, &remaining, DicomObjects::DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE);
}

// A test name from a shared file name: its stem with every other character than a letter or digit as '_'.
inline std::string TestName(const testing::TestParamInfo<std::string>& info)
{
    std::string name = std::filesystem::path(info.param).stem().string();
    std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

}  // namespace Dicom::SharedData
