// RecordingFrameBars: the status bar and ribbon for view core tests: it keeps the information text (and counts
// how often it is set), what the LUT edit boxes show, and the positions of the LUT and cine speed sliders.
#pragma once

#include "app/command/CommandIds.h"
#include "app/ui/IFrameBars.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

class RecordingFrameBars : public UI::IFrameBars {
public:
    std::optional<UI::RibbonElementKind> FindElement(UINT id) const override
    {
        if (id == ID_LUT_LEVEDIT || id == ID_LUT_WINEDIT)
            return UI::RibbonElementKind::EditBox;
        if (id == ID_LUT_LEVSLIDER || id == ID_LUT_WINSLIDER || id == ID_CINE_SPEED)
            return UI::RibbonElementKind::Slider;
        return std::nullopt;
    }
    int GetSliderPos(UINT id) const override { return sliders.count(id) ? sliders.at(id) : 0; }
    void SetSliderPos(UINT id, int position) override { sliders[id] = position; }
    CString GetEditText(UINT id) const override { return edits.count(id) ? edits.at(id) : CString(); }
    void SetEditText(UINT id, const CString& text) override { edits[id] = text; }
    std::vector<CString> GetCategoryNames() const override { return {}; }
    void RemoveCategory(int) override {}
    void SetInformation(const CString& text) override
    {
        information = text;
        ++informationSets;
    }
    void SetPaneText(UINT, const CString&, int) override {}

    // The LUT controls as a user reads them: "level/width | level slider/width slider".
    std::string LutControls() const
    {
        return std::string(GetEditText(ID_LUT_LEVEDIT).GetString()) + "/" + GetEditText(ID_LUT_WINEDIT).GetString() +
               " | " + std::to_string(GetSliderPos(ID_LUT_LEVSLIDER)) + "/" +
               std::to_string(GetSliderPos(ID_LUT_WINSLIDER));
    }

    CString information;
    // How many times the information text was set.
    int informationSets = 0;
    std::map<UINT, int> sliders;
    std::map<UINT, CString> edits;
};

}  // namespace TestSupport
