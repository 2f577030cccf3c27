// Dictionary lookup through an index built once from the table, keeping the first-match rule.
#include "dicom/objects/DcmObjDictionary.h"

#include <cstdint>
#include <unordered_map>

namespace Dicom::DicomObjects {

namespace {

constexpr WORD kEndGroup = 0xFFFF;

std::uint32_t TagKey(WORD group, WORD element)
{
    return static_cast<std::uint32_t>(group) << 16 | element;
}

const std::unordered_map<std::uint32_t, const DCMOBJ_DICT_ENTRY*>& DictionaryIndex()
{
    static const auto index = [] {
        std::unordered_map<std::uint32_t, const DCMOBJ_DICT_ENTRY*> rows;
        for (const DCMOBJ_DICT_ENTRY& row : DictionaryRows()) {
            if (row.group == kEndGroup)
                break;
            rows.try_emplace(TagKey(row.group, row.element), &row);  // the first of two equal rows wins
        }
        return rows;
    }();
    return index;
}

}  // namespace

const DCMOBJ_DICT_ENTRY* FindDictionaryEntry(WORD group, WORD element)
{
    const auto& index = DictionaryIndex();
    const auto found = index.find(TagKey(group, element));
    return found == index.end() ? nullptr : found->second;
}

}  // namespace Dicom::DicomObjects
