// Bringing the text values of data elements and data sets from one specific character set to another.
#include "dicom/locale/CDcmObj_Charset.h"
#include "dicom/locale/DcmObjCodePage.h"
#include "dicom/objects/CDcmObj_Item.h"
#include "dicom/objects/CDcmObj_ItemList.h"
#include "dicom/objects/CDcmObj_SqItem.h"
#include "dicom/objects/DcmObjVR.h"
#include "platform/CodePageConverter.h"
#include "platform/CodePages.h"

#include <cstring>
#include <string>

namespace Dicom::DicomObjects {

namespace {

// The (0008,0005) Specific Character Set tag, which names the character set of the data set's text
// values.
constexpr WORD kCharsetGroup = 0x0008;
constexpr WORD kCharsetElement = 0x0005;

// Code page 0 stands for the process code page from CodePages::GetACP, so 0 and that page's own
// number compare equal; any other number is returned unchanged.
int ResolvedCodePage(int codePage)
{
    return codePage == 0 ? static_cast<int>(CodePages::GetACP()) : codePage;
}

// Compares the group first, then the element: (0008,0016) and (0010,0010) follow (0008,0005),
// while (0002,0010) and (0008,0005) itself do not.
bool FollowsCharsetTag(const CDcmObj_Item& item)
{
    return item.GetGroup() > kCharsetGroup ||
           (item.GetGroup() == kCharsetGroup && item.GetElement() > kCharsetElement);
}

// Writes term into (0008,0005), adding the element in tag order when the data set has none.
HRESULT StoreCharsetTerm(CDcmObj_ItemList& list, const CString& term)
{
    std::string utf8;
    // The term is held in the process code page and stored in UTF-8. A failed conversion, an empty
    // result or a result of 100 bytes or more gives E_FAIL before the list is touched.
    if (FAILED(Locale::ConvertCodePageText(CodePages::GetACP(), term.str(), CP_UTF8, utf8)) || utf8.empty() ||
        utf8.size() >= 100)
        return E_FAIL;
    const UINT length = static_cast<UINT>(utf8.size());
    POSITION position = nullptr;
    // An existing (0008,0005) is overwritten where it stands, so its place in the list does not
    // change.
    if (CDcmObj_Item* existing = list.Find(kCharsetGroup, kCharsetElement, position)) {
        existing->Set(kCharsetGroup, kCharsetElement, DCMOBJ_VR_CS, length, utf8.data());
        return S_OK;
    }
    auto element = std::make_unique<CDcmObj_Item>(kCharsetGroup, kCharsetElement, DCMOBJ_VR_CS, length, utf8.data());
    // GetNext moves node on to the following element, so the node of the element being tested is
    // kept in current for InsertBefore. The new element goes before the first element whose tag
    // follows (0008,0005), which keeps the list in tag order.
    for (POSITION node = list.GetHeadPosition(); node;) {
        const POSITION current = node;
        if (FollowsCharsetTag(*list.GetNext(node))) {
            list.InsertBefore(current, std::move(element));
            return S_OK;
        }
    }
    // Reached when no element follows (0008,0005) or the list is empty.
    list.AddTail(std::move(element));
    return S_OK;
}

}  // namespace

HRESULT CDcmObj_Item::ConvertCharset(int fromCodePage, int toCodePage)
{
    // UN values are opaque bytes and are never converted. The converter built below serves this
    // one element only.
    if (fromCodePage == toCodePage || vr_ == DCMOBJ_VR_UN)
        return S_OK;
    CodePageConverter converter(static_cast<UINT>(fromCodePage), static_cast<UINT>(toCodePage));
    return ConvertTexts(converter);
}

HRESULT CDcmObj_Item::ConvertTexts(CodePageConverter& converter)
{
    if (vr_ == DCMOBJ_VR_UN)
        return S_OK;
    // Item tags and delimiters (group FFFE) also carry SQ but hold no items. A null item or a
    // failing item ends the walk with E_FAIL: earlier items stay converted and later ones keep
    // their bytes.
    if (vr_ == DCMOBJ_VR_SQ && group_ != 0xFFFE) {
        POSITION position = sqItems_.GetHeadPosition();
        while (position) {
            CDcmObj_SqItem* item = sqItems_.GetNext(position);
            if (!item || FAILED(item->ConvertTexts(converter)))
                return E_FAIL;
        }
        return S_OK;
    }
    // Empty values, undefined lengths and VRs that IsCharsetText rejects keep their bytes.
    if (length_ == 0 || length_ == kUndefinedLength || !value_ || !IsCharsetText(vr_))
        return S_OK;

    const char* text = reinterpret_cast<const char*>(value_.get());
    std::string converted;
    // Only the text up to its first NUL and within length_ is converted, so padding NULs are not
    // carried into the result.
    if (!converter.Convert(std::string_view(text, strnlen(text, length_)), converted))
        return E_FAIL;
    if (converted.size() > kValueCap)
        return E_FAIL;  // the converted text would be cut: keep the original
    Set(group_, element_, vr_, static_cast<UINT>(converted.size()), converted.data());
    return S_OK;
}

HRESULT CDcmObj_ItemList::ConvertCharset(int fromCodePage, int toCodePage)
{
    if (fromCodePage == toCodePage)
        return S_OK;
    // One converter for the whole data set: setting up a conversion costs far more than converting a text.
    CodePageConverter converter(static_cast<UINT>(fromCodePage), static_cast<UINT>(toCodePage));
    return ConvertTexts(converter);
}

HRESULT CDcmObj_ItemList::ConvertTexts(CodePageConverter& converter)
{
    for (POSITION position = GetHeadPosition(); position;)
        GetNext(position)->ConvertTexts(converter);  // a failing element keeps its value
    // Always S_OK: the failures of single elements are not passed on to the caller.
    return S_OK;
}

HRESULT CDcmObj_SqItem::ConvertCharset(int fromCodePage, int toCodePage)
{
    return CDcmObj_ItemList::ConvertCharset(fromCodePage, toCodePage);
}

HRESULT CDcmObj_ItemList::SetCharset(const Locale::CDcmObj_Charset& target)
{
    // With no (0008,0005), or an empty one, the data set counts as default-charset text and is
    // converted from that code page.
    Locale::CDcmObj_Charset current;
    current.SetDefault();
    POSITION position = nullptr;
    if (const CDcmObj_Item* charset = Find(kCharsetGroup, kCharsetElement, position);
        charset && charset->GetValue() && charset->GetLength() > 0) {
        current.Parse(reinterpret_cast<const char*>(charset->GetValue()));
        // Code extensions (ISO 2022), several values and unknown terms cannot be converted here:
        // the data set and its (0008,0005) stay as they are.
        if (current.GetId() == Locale::DCMOBJ_CHARSET_DEFAULT)
            return S_OK;
    }

    // When both sides resolve to the same code page, nothing is converted and (0008,0005) is left
    // alone. For example, a current page of 0 and a target equal to the process code page match
    // here.
    if (ResolvedCodePage(target.GetCodePage()) == ResolvedCodePage(current.GetCodePage()))
        return S_OK;
    // Its result is not checked: elements that fail keep their old bytes, and the term is still
    // updated below.
    ConvertCharset(current.GetCodePage(), target.GetCodePage());

    if (!target.GetTerm().IsEmpty())
        return StoreCharsetTerm(*this, target.GetTerm());
    // Find has moved position, so the search for (0008,0005) starts again from the head; Extract's
    // result is not kept.
    position = nullptr;
    Extract(kCharsetGroup, kCharsetElement, position);
    return S_OK;
}

}  // namespace Dicom::DicomObjects
