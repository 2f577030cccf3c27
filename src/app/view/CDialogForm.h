// CDialogForm: the controls of a dialog keyed by their ids, without windows. The dialog's logic reads and
// writes them; a window lays them out and mirrors them.
#pragma once

#include "platform/CString.h"

#include <map>
#include <vector>

namespace ViewManagement {

enum class FormControlKind {
    Static,
    Edit,
    Button,
    CheckBox,
    // A drop-down combo box whose edit field accepts free text.
    ComboBox,
    // A drop-down list: a choice among its lines only.
    DropList,
    ListBox,
};

struct CFormControl {
    FormControlKind kind = FormControlKind::Static;
    CString text;
    std::vector<CString> lines;
    int selection = -1;
    bool readOnly = false;
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    // Typing stops at this many characters (code points, not bytes); 0 for no limit.
    int maxChars = 0;
    // Set when the drop-down list is to open; the window opens it and clears the flag.
    bool dropDownRequested = false;
};

class CDialogForm {
public:
    // Adds a control, or replaces the one with the same id.
    CFormControl& Add(int id, FormControlKind kind, const char* text = "");
    // Null for an id without a control.
    CFormControl* Find(int id);
    const CFormControl* Find(int id) const;
    const std::map<int, CFormControl>& Controls() const { return controls_; }

    // Texts of an id without a control are empty; changes to it are ignored.
    CString GetText(int id) const;
    void SetText(int id, const CString& text);
    // As the user types: a combo box selects the line equal to the text, or none.
    void TypeText(int id, const CString& text);
    // As TypeText, unless the typing would make a text longer than its limit longer still: false then,
    // and the text is kept. A longer text set by the program can be shortened.
    bool TypeTextWithinLimit(int id, const CString& text);
    // True when the text is longer than the control's limit.
    static bool IsOverLimit(const CFormControl& control);

    // The characters of a UTF-8 text: its Unicode code points, as DICOM counts the length of an LO
    // value (PS3.5 6.2), so that an accented letter counts once whatever its bytes; a byte that is part of
    // no valid UTF-8 sequence (a Latin-1 letter of a file that stated no character set) counts once too.
    static int CharacterCount(const CString& text);

    void ResetContent(int id);
    void AddString(int id, const CString& line);
    void DeleteString(int id, int index);
    int GetCount(int id) const;
    CString GetLine(int id, int index) const;
    // The index of the first line equal to text, or -1.
    int FindStringExact(int id, const CString& text) const;
    // -1 for none. Selecting in a combo box also sets its text (empty for none).
    int GetCurSel(int id) const;
    void SetCurSel(int id, int index);

    void Show(int id, bool visible);
    void Enable(int id, bool enabled);
    void SetReadOnly(int id, bool readOnly);
    void SetCheck(int id, bool checked);
    bool IsVisible(int id) const;
    bool IsEnabled(int id) const;
    bool IsReadOnly(int id) const;
    bool GetCheck(int id) const;

private:
    std::map<int, CFormControl> controls_;
};

}  // namespace ViewManagement
