// CCmdLineOptions: the KEY=VALUE options of the command line or of the program's arguments (PS, SZ, AL, RB, LP,
// FL), or a bare path.
#pragma once

#include "platform/CRect.h"
#include "platform/CSize.h"
#include "platform/WinTypes.h"

#include <optional>
#include <string>
#include <vector>

class CCmdLineOptions {
public:
    enum Align { kAlignLeftOrTop = 0, kAlignCentre = 1, kAlignRightOrBottom = 2 };

    CCmdLineOptions();
    // Keeps the command line (the part after the program name), then tokenizes and parses it.
    explicit CCmdLineOptions(const char* commandLine);
    // Keeps the program's arguments (after its name), then tokenizes and parses them: each argument is one
    // token, whatever it holds (blanks, "=", "[", "]", quotation marks), as the shell passed it.
    explicit CCmdLineOptions(const std::vector<std::string>& arguments);

    void Reset();
    HRESULT Tokenize();
    HRESULT Parse();

    // S_OK and the option given when the value is valid; E_FAIL leaves earlier values in place. A rectangle
    // is valid when its four numbers, its width and its height each fit an int.
    HRESULT ParseRect(const std::string& value);
    HRESULT ParseSize(const std::string& value);
    HRESULT ParseAlign(const std::string& value);
    HRESULT ParseRibbon(const std::string& value);
    HRESULT ParseLeftPane(const std::string& value);
    // Splits a folder or file path; a path that names nothing empties folder and file. Always S_OK.
    HRESULT ParsePath(const std::string& value);

    // The main window's rectangle on a screen of the given size: PS, else SZ at (0, 0), then moved by AL.
    // False when neither PS nor SZ was given: the window keeps the placement it has. A window cannot be
    // smaller than smallest (its minimum size): AL aligns the size it takes, the larger of the two each
    // way; without AL the rectangle stays as given.
    bool ComputeWindowPlacement(int screenWidth, int screenHeight, CRect& rect, CSize smallest = CSize{}) const;

    const std::string& GetFolder() const { return folder_; }
    const std::string& GetFile() const { return file_; }
    const CRect& GetWindowRect() const { return windowRect_; }
    bool IsRectGiven() const { return rectGiven_; }
    int GetHorizontalAlign() const { return horizontalAlign_; }
    int GetVerticalAlign() const { return verticalAlign_; }
    bool IsAlignGiven() const { return alignGiven_; }
    const CSize& GetWindowSize() const { return windowSize_; }
    bool IsSizeGiven() const { return sizeGiven_; }
    int GetRibbonHidden() const { return ribbonHidden_; }
    bool IsRibbonGiven() const { return ribbonGiven_; }
    int GetLeftPaneHidden() const { return leftPaneHidden_; }
    bool IsLeftPaneGiven() const { return leftPaneGiven_; }
    const std::string& GetCommandLine() const { return commandLine_; }
    const std::vector<std::string>& GetTokens() const { return tokens_; }

private:
    void TokenizeArguments();
    HRESULT ApplyToken(const std::string& token, bool first);
    // S (shown) gives 0, H (hidden) gives 1; anything else is refused.
    static HRESULT ParseShownHidden(const std::string& value, int& hidden, bool& given);

    std::string folder_;
    std::string file_;
    CRect windowRect_;
    bool rectGiven_ = false;
    int horizontalAlign_ = kAlignCentre;
    int verticalAlign_ = kAlignCentre;
    bool alignGiven_ = false;
    CSize windowSize_;
    bool sizeGiven_ = false;
    int ribbonHidden_ = 0;
    bool ribbonGiven_ = false;
    int leftPaneHidden_ = 0;
    bool leftPaneGiven_ = false;
    std::string commandLine_;
    // The program's arguments, when the options were given as such; the command line then joins them.
    std::optional<std::vector<std::string>> arguments_;
    std::vector<std::string> tokens_;
};
