// CRibbonElementRef: one element of the main frame's ribbon, found by its command id.
#pragma once

#include "app/ui/IFrameBars.h"

namespace UI {

// Holds only the bars, an id and a kind; each call goes to the bars by id. A default-made
// reference, or one whose kind does not match the call, reads 0 or an empty text and ignores
// writes.
class CRibbonElementRef {
public:
    CRibbonElementRef() = default;
    CRibbonElementRef(IFrameBars* bars, UINT id, RibbonElementKind kind) : bars_(bars), id_(id), kind_(kind) {}

    // True whenever bars were given, even if no element of that id exists.
    explicit operator bool() const { return bars_ != nullptr; }
    UINT GetId() const { return id_; }
    bool IsSlider() const { return bars_ && kind_ == RibbonElementKind::Slider; }
    bool IsEditBox() const { return bars_ && kind_ == RibbonElementKind::EditBox; }

    // A non-slider reads 0 and never reaches the bars.
    int GetPos() const { return IsSlider() ? bars_->GetSliderPos(id_) : 0; }
    void SetPos(int position) const
    {
        if (IsSlider())
            bars_->SetSliderPos(id_, position);
    }
    CString GetEditText() const { return IsEditBox() ? bars_->GetEditText(id_) : CString(); }
    void SetEditText(const CString& text) const
    {
        if (IsEditBox())
            bars_->SetEditText(id_, text);
    }

private:
    IFrameBars* bars_ = nullptr;
    UINT id_ = 0;
    RibbonElementKind kind_ = RibbonElementKind::Button;
};

}  // namespace UI
