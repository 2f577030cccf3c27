// Shared helpers of the report document tests: a report that keeps its tree, dumps and a folder of one's own.
#pragma once

#include "dicom/sr/report/CDcmSR_Report.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace Dicom::DicomSR::Testing {

// The data set as the stream writer writes it in explicit VR little endian; empty when it cannot.
inline std::vector<BYTE> EncodeList(const DicomObjects::CDcmObj_ItemList& list)
{
    int length = 0;
    if (FAILED(list.GetEncodedLength(DicomObjects::DCMOBJ_STREAM_EXPLICIT_LE, &length)) || length <= 0)
        return {};
    std::vector<BYTE> bytes(static_cast<size_t>(length));
    BYTE* cursor = bytes.data();
    int position = 0;
    UINT remaining = static_cast<UINT>(bytes.size());
    if (FAILED(list.Write(&cursor, &position, &remaining, DicomObjects::DCMOBJ_STREAM_EXPLICIT_LE)))
        return {};
    bytes.resize(static_cast<size_t>(position));
    return bytes;
}

// Writes the data set into a file; false when it cannot.
inline bool WriteListToFile(const DicomObjects::CDcmObj_ItemList& list, const std::string& path)
{
    const std::vector<BYTE> bytes = EncodeList(list);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return !bytes.empty() && static_cast<bool>(file);
}

// A report whose template object is the content tree's own data set: ParseContentTree keeps it,
// BuildContentTree puts it back under the root, each counting its calls.
class KeptTreeReport : public CDcmSR_Report {
public:
    HRESULT BuildContentTree() override
    {
        ++builds;
        DicomObjects::CDcmObj_ItemList copy;
        if (FAILED(Encode(kept, copy)))
            return E_FAIL;
        return m_rootContentItem.ReadDataset(&copy, 1);
    }
    HRESULT ParseContentTree() override
    {
        ++parses;
        kept.RemoveAll();
        return m_rootContentItem.WriteDataset(&kept, 1);
    }

    DicomObjects::CDcmObj_ItemList kept;
    int builds = 0;
    int parses = 0;

private:
    // A copy of a data set through the stream writer and reader.
    static HRESULT Encode(const DicomObjects::CDcmObj_ItemList& from, DicomObjects::CDcmObj_ItemList& to)
    {
        std::vector<BYTE> bytes = EncodeList(from);
        if (bytes.empty())
            return E_FAIL;
        BYTE* cursor = bytes.data();
        int position = 0;
        UINT remaining = static_cast<UINT>(bytes.size());
        return to.Read(&cursor, &position, &remaining, DicomObjects::DCMOBJ_STREAM_EXPLICIT_LE, FALSE, FALSE);
    }
};

inline std::vector<BYTE> FileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<BYTE>((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The text dumps of the six modules.
inline std::string Dump(const CDcmSR_Report& report)
{
    std::string all;
    CString text;
    report.m_sopCommon.GetText(text);
    all += text.str();
    report.m_patient.GetText(text);
    all += text.str();
    report.m_generalStudy.GetText(text);
    all += text.str();
    report.m_srDocumentSeries.GetText(text);
    all += text.str();
    report.m_equipment.GetText(text);
    all += text.str();
    report.m_srDocumentGeneral.GetText(text);
    return all + text.str();
}

// What writing fills in: "UNKNOWN" for the empty identifying texts; the pixel padding value is not written.
inline void AsWritten(CDcmSR_modEquipment& equipment)
{
    for (CString* text : {&equipment.manufacturer, &equipment.modelName, &equipment.deviceSerialNumber,
                          &equipment.softwareVersions})
        if (text->IsEmpty())
            *text = CDcmSR_modEquipment::kUnknown;
    equipment.pixelPaddingValue = 0;
}

// A folder of one's own for one test, removed with its contents afterwards.
class OwnFolder : public testing::Test {
protected:
    void SetUp() override
    {
        own_.emplace("veltrascope-report-");
        folder_ = own_->Path();
        ASSERT_FALSE(folder_.empty());
    }
    void TearDown() override { own_.reset(); }
    std::string PathOf(const char* name) const { return (folder_ / name).string(); }
    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_))
            names.push_back(entry.path().filename().string());
        return names;
    }

    std::filesystem::path folder_;

private:
    std::optional<TestSupport::TemporaryFolder> own_;
};

}  // namespace Dicom::DicomSR::Testing
