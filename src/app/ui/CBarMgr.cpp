// CBarMgr: forwarding to the installed main frame bars.
#include "app/ui/CBarMgr.h"

namespace UI {

namespace {

// Not owned. While it is null, every method does nothing: FindRibbonElement gives an empty
// reference, RemoveDebugCategory gives FALSE, and the status setters still answer S_OK.
IFrameBars* g_frameBars = nullptr;

constexpr UINT kExtendedPane = 121;
constexpr int kExtendedPaneWidth = 400;

}  // namespace

void CBarMgr::SetFrameBars(IFrameBars* bars)
{
    g_frameBars = bars;
}

CRibbonElementRef CBarMgr::FindRibbonElement(UINT id)
{
    if (!g_frameBars)
        return {};
    const std::optional<RibbonElementKind> kind = g_frameBars->FindElement(id);
    // The reference keeps the bars, the id and the kind found; it is empty when the bars know no
    // element with that id.
    return kind ? CRibbonElementRef(g_frameBars, id, *kind) : CRibbonElementRef();
}

HRESULT CBarMgr::SetStatusInformation(const char* text)
{
    if (g_frameBars)
        g_frameBars->SetInformation(CString(text));
    // S_OK even when no bars are installed and the text goes nowhere.
    return S_OK;
}

HRESULT CBarMgr::SetStatusText(const char* text)
{
    // The text always goes to pane kExtendedPane, with width kExtendedPaneWidth.
    if (g_frameBars)
        g_frameBars->SetPaneText(kExtendedPane, CString(text), kExtendedPaneWidth);
    return S_OK;
}

BOOL CBarMgr::RemoveDebugCategory()
{
    if (!g_frameBars)
        return FALSE;
    const std::vector<CString> names = g_frameBars->GetCategoryNames();
    // The search runs from the last category to the first, so where several are named "Debug",
    // only the last is removed on each call.
    for (int index = static_cast<int>(names.size()) - 1; index >= 0; --index) {
        if (names[static_cast<std::size_t>(index)] == "Debug") {
            g_frameBars->RemoveCategory(index);
            return TRUE;
        }
    }
    return FALSE;
}

}  // namespace UI
