// CDialogForm: the state of a dialog's controls.
#include "app/view/CDialogForm.h"

#include "platform/Utf8Text.h"

#include <cstddef>
#include <string_view>

namespace ViewManagement {

namespace {

bool IsCombo(const CFormControl& control)
{
    // Only the two combo kinds keep their text tied to a line of the list.
    return control.kind == FormControlKind::ComboBox || control.kind == FormControlKind::DropList;
}

}  // namespace

CFormControl& CDialogForm::Add(int id, FormControlKind kind, const char* text)
{
    CFormControl& control = controls_[id];
    // operator[] creates the entry for a new id; resetting it to a default clears the lines,
    // selection and flags of a control being replaced.
    control = CFormControl{};
    control.kind = kind;
    control.text = text;
    return control;
}

CFormControl* CDialogForm::Find(int id)
{
    // find, not operator[], so looking up an unknown id never adds a control.
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : &found->second;
}

const CFormControl* CDialogForm::Find(int id) const
{
    const auto found = controls_.find(id);
    return found == controls_.end() ? nullptr : &found->second;
}

CString CDialogForm::GetText(int id) const
{
    const CFormControl* control = Find(id);
    return control ? control->text : CString();
}

void CDialogForm::SetText(int id, const CString& text)
{
    if (CFormControl* control = Find(id))
        control->text = text;
}

void CDialogForm::TypeText(int id, const CString& text)
{
    CFormControl* control = Find(id);
    if (!control)
        return;
    control->text = text;
    // With lines "MR" and "CT", typing "CT" selects 1 and typing "C" selects -1.
    if (IsCombo(*control))
        control->selection = FindStringExact(id, text);
}

bool CDialogForm::TypeTextWithinLimit(int id, const CString& text)
{
    const CFormControl* control = Find(id);
    if (!control)
        return false;
    const int typed = CharacterCount(text);
    // Refused only when the new text is over the limit and also longer than the current one: with
    // a limit of 4 and a 6-character text set by the program, typing 5 characters is taken and 7
    // is refused; with a current text of 4, typing 5 is refused.
    if (control->maxChars > 0 && typed > control->maxChars && typed > CharacterCount(control->text))
        return false;
    // Goes through TypeText, so a combo box's selection follows the accepted text.
    TypeText(id, text);
    return true;
}

bool CDialogForm::IsOverLimit(const CFormControl& control)
{
    return control.maxChars > 0 && CharacterCount(control.text) > control.maxChars;
}

int CDialogForm::CharacterCount(const CString& text)
{
    return static_cast<int>(
        Utf8Text::CountCharacters(std::string_view(text.GetString(), static_cast<std::size_t>(text.GetLength()))));
}

void CDialogForm::ResetContent(int id)
{
    if (CFormControl* control = Find(id)) {
        // Only the lines and the selection go; the text stays.
        control->lines.clear();
        control->selection = -1;
    }
}

void CDialogForm::AddString(int id, const CString& line)
{
    if (CFormControl* control = Find(id))
        control->lines.push_back(line);
}

void CDialogForm::DeleteString(int id, int index)
{
    CFormControl* control = Find(id);
    if (!control || index < 0 || index >= static_cast<int>(control->lines.size()))
        return;
    control->lines.erase(control->lines.begin() + index);
    // The selection keeps pointing at the same line: with A, B, C and C selected (2), deleting 0
    // leaves 1 selected; deleting the selected line leaves none selected.
    if (control->selection == index)
        control->selection = -1;
    else if (control->selection > index)
        --control->selection;
}

int CDialogForm::GetCount(int id) const
{
    const CFormControl* control = Find(id);
    return control ? static_cast<int>(control->lines.size()) : 0;
}

CString CDialogForm::GetLine(int id, int index) const
{
    const CFormControl* control = Find(id);
    // An index outside the lines, -1 included, yields an empty text.
    if (!control || index < 0 || index >= static_cast<int>(control->lines.size()))
        return CString();
    return control->lines[static_cast<std::size_t>(index)];
}

int CDialogForm::FindStringExact(int id, const CString& text) const
{
    const CFormControl* control = Find(id);
    if (!control)
        return -1;
    // When lines repeat, the first equal one wins.
    for (std::size_t i = 0; i < control->lines.size(); ++i) {
        if (control->lines[i] == text)
            return static_cast<int>(i);
    }
    return -1;
}

int CDialogForm::GetCurSel(int id) const
{
    const CFormControl* control = Find(id);
    return control ? control->selection : -1;
}

void CDialogForm::SetCurSel(int id, int index)
{
    CFormControl* control = Find(id);
    if (!control)
        return;
    // Any index outside the lines becomes -1.
    control->selection = index >= 0 && index < static_cast<int>(control->lines.size()) ? index : -1;
    // A combo box takes the selected line as its text; GetLine returns an empty text for -1.
    if (IsCombo(*control))
        control->text = GetLine(id, control->selection);
}

void CDialogForm::Show(int id, bool visible)
{
    // The setters ignore an id without a control.
    if (CFormControl* control = Find(id))
        control->visible = visible;
}

void CDialogForm::Enable(int id, bool enabled)
{
    if (CFormControl* control = Find(id))
        control->enabled = enabled;
}

void CDialogForm::SetReadOnly(int id, bool readOnly)
{
    if (CFormControl* control = Find(id))
        control->readOnly = readOnly;
}

void CDialogForm::SetCheck(int id, bool checked)
{
    if (CFormControl* control = Find(id))
        control->checked = checked;
}

bool CDialogForm::IsVisible(int id) const
{
    const CFormControl* control = Find(id);
    // An id without a control reads as hidden, disabled, not read-only and unchecked.
    return control && control->visible;
}

bool CDialogForm::IsEnabled(int id) const
{
    const CFormControl* control = Find(id);
    return control && control->enabled;
}

bool CDialogForm::IsReadOnly(int id) const
{
    const CFormControl* control = Find(id);
    return control && control->readOnly;
}

bool CDialogForm::GetCheck(int id) const
{
    const CFormControl* control = Find(id);
    return control && control->checked;
}

}  // namespace ViewManagement
