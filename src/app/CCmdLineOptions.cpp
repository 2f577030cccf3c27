// CCmdLineOptions: tokenizing the command line, parsing each option and placing the main window.
#include "app/CCmdLineOptions.h"

#include "platform/CLocaleScan.h"
#include "platform/ScreenMetrics.h"

#include <algorithm>
#include <utility>

#include <sys/stat.h>

namespace {

// The only blank that tokenizing and trimming recognise in this file; tabs and other white space
// stay inside tokens and values.
constexpr char kBlank = ' ';
constexpr char kSeparator = '/';
// SZ fractions outside 0.2 to 1.0 of the screen are refused; both bounds are inclusive.
constexpr float kMinScreenFraction = 0.2f;
constexpr float kMaxScreenFraction = 1.0f;

// Strips leading and trailing blanks only; an empty or all-blank text gives an empty string.
std::string TrimBlanks(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string::npos)
        return {};
    const std::size_t last = text.find_last_not_of(kBlank);
    return text.substr(first, last - first + 1);
}

// Removes separators from the end, but keeps the root "/" itself.
std::string TrimTrailingSeparators(std::string path)
{
    // "/data//" becomes "/data", and "///" becomes "/".
    while (path.size() > 1 && path.back() == kSeparator)
        path.pop_back();
    return path;
}

// Puts one separator between folder and file unless the folder already ends in one: "/" and "x"
// give "/x", "/data" and "x" give "/data/x". An empty folder gives "/" followed by the file.
std::string JoinPath(const std::string& folder, const std::string& file)
{
    if (!folder.empty() && folder.back() == kSeparator)
        return folder + file;
    return folder + kSeparator + file;
}

// An argument written in [ ], as the command line's form of a token with blanks, is the token inside them.
std::string Unbracketed(const std::string& argument)
{
    // A text of one character, or with only one of the brackets, is returned unchanged; "[]"
    // becomes empty and TokenizeArguments then drops it.
    if (argument.size() >= 2 && argument.front() == '[' && argument.back() == ']')
        return argument.substr(1, argument.size() - 2);
    return argument;
}

// Rebuilds one command line from the arguments, so that Tokenize can look for "=" across all of
// them and GetCommandLine has a value.
std::string JoinedWithBlanks(const std::vector<std::string>& arguments)
{
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0)
            line += kBlank;
        line += arguments[i];
    }
    return line;
}

int AlignFromLetter(char letter, char low, char high)
{
    if (letter == low)
        return 0;
    if (letter == 'C')
        return 1;
    if (letter == high)
        return 2;
    return -1;
}

// The window's near edge for align 0, 1 or 2: on a 1920-wide screen a 960-wide window starts at 0,
// at (1920 - 960) / 2 = 480, or at 960. A window wider than the screen gets a negative start when
// centred or at the far edge.
int AlignedStart(int align, int screen, int extent)
{
    if (align == 0)
        return 0;
    if (align == 1)
        return (screen - extent) / 2;
    return screen - extent;
}

}  // namespace

CCmdLineOptions::CCmdLineOptions()
{
    // Leaves the command line empty, so nothing is tokenized or parsed.
    Reset();
}

CCmdLineOptions::CCmdLineOptions(const char* commandLine)
{
    Reset();
    // A null command line is treated as an empty one.
    if (commandLine)
        commandLine_ = commandLine;
    Tokenize();
    Parse();
}

CCmdLineOptions::CCmdLineOptions(const std::vector<std::string>& arguments)
    : commandLine_(JoinedWithBlanks(arguments)), arguments_(arguments)
{
    // Reset keeps the commandLine_ and arguments_ that the initializer list set; it clears only
    // the parsed results.
    Reset();
    Tokenize();
    Parse();
}

void CCmdLineOptions::Reset()
{
    folder_.clear();
    file_.clear();
    windowRect_ = CRect{};
    rectGiven_ = false;
    horizontalAlign_ = kAlignCentre;
    verticalAlign_ = kAlignCentre;
    alignGiven_ = false;
    windowSize_ = CSize{};
    sizeGiven_ = false;
    ribbonHidden_ = 0;
    ribbonGiven_ = false;
    leftPaneHidden_ = 0;
    leftPaneGiven_ = false;
    // commandLine_ and arguments_ are left alone, so Tokenize and Parse can run again on the same
    // input.
    tokens_.clear();
}

HRESULT CCmdLineOptions::Tokenize()
{
    tokens_.clear();
    if (commandLine_.empty())
        return S_OK;
    // Without any "=" the line, or the arguments joined with blanks, is one bare path: a path with blanks
    // given unquoted is whole again.
    if (commandLine_.find('=') == std::string::npos) {
        tokens_.push_back(commandLine_);
        return S_OK;
    }
    if (arguments_) {
        TokenizeArguments();
        return S_OK;
    }
    // Splits at blanks; a token opened with "[" runs to the next "]" and may hold blanks, so
    // "[FL=/a b/c] PS=0,0,9,9" gives "FL=/a b/c" and "PS=0,0,9,9". A "[" with no closing "]" ends
    // tokenizing, and the rest of the line is dropped.
    std::size_t at = 0;
    while (true) {
        at = commandLine_.find_first_not_of(kBlank, at);
        if (at == std::string::npos)
            break;
        std::string token;
        if (commandLine_[at] == '[') {
            const std::size_t close = commandLine_.find(']', at + 1);
            if (close == std::string::npos)
                break;
            token = commandLine_.substr(at + 1, close - at - 1);
            at = close + 1;
        } else {
            const std::size_t blank = commandLine_.find(kBlank, at);
            const std::size_t end = blank == std::string::npos ? commandLine_.size() : blank;
            token = commandLine_.substr(at, end - at);
            at = end;
        }
        // Empty tokens, such as the one from "[]", are not kept.
        if (!token.empty())
            tokens_.push_back(token);
    }
    return S_OK;
}

void CCmdLineOptions::TokenizeArguments()
{
    for (const std::string& argument : *arguments_) {
        std::string token = Unbracketed(argument);
        if (!token.empty())
            tokens_.push_back(std::move(token));
    }
}

HRESULT CCmdLineOptions::Parse()
{
    // Only the first token may be a bare path. Tokens are applied in order, so a later valid
    // option of the same key overrides an earlier one, and a refused option does not stop those
    // after it.
    for (std::size_t i = 0; i < tokens_.size(); ++i)
        ApplyToken(tokens_[i], i == 0);
    return S_OK;
}

HRESULT CCmdLineOptions::ApplyToken(const std::string& token, bool first)
{
    std::string key = token;
    std::string value;
    const std::size_t equals = token.find('=');
    if (equals != std::string::npos) {
        key = token.substr(0, equals);
        value = token.substr(equals + 1);
    } else if (first && token.find(kSeparator) != std::string::npos) {
        key = "FL";
        value = token;
    }
    key = TrimBlanks(key);
    value = TrimBlanks(value);
    // Keys match case-sensitively after trimming; an unknown key gives S_OK and changes nothing.
    if (key == "PS")
        return ParseRect(value);
    if (key == "SZ")
        return ParseSize(value);
    if (key == "AL")
        return ParseAlign(value);
    if (key == "RB")
        return ParseRibbon(value);
    if (key == "LP")
        return ParseLeftPane(value);
    if (key == "FL")
        return ParsePath(value);
    return S_OK;
}

HRESULT CCmdLineOptions::ParseRect(const std::string& value)
{
    // Read wider than an int: a number that no int holds, or a width or height that none holds, makes the
    // value as malformed as one with a number missing.
    long long left = 0;
    long long top = 0;
    long long right = 0;
    long long bottom = 0;
    // "10,20,110,220" gives left 10, top 20, right 110 and bottom 220; fewer than four numbers
    // read refuses the value.
    if (ScanCLocale(value.c_str(), "%lld,%lld,%lld,%lld", &left, &top, &right, &bottom) != 4)
        return E_FAIL;
    for (const long long number : {left, top, right, bottom}) {
        if (!std::in_range<int>(number))
            return E_FAIL;
    }
    // For example, left -2000000000 and right 2000000000 each fit an int, but their difference of
    // 4000000000 does not, so the value is refused.
    if (!std::in_range<int>(right - left) || !std::in_range<int>(bottom - top))
        return E_FAIL;
    const CRect rect{static_cast<int>(left), static_cast<int>(top), static_cast<int>(right), static_cast<int>(bottom)};
    windowRect_ = rect;
    rectGiven_ = true;
    return S_OK;
}

HRESULT CCmdLineOptions::ParseSize(const std::string& value)
{
    float fx = 0.0f;
    float fy = 0.0f;
    if (ScanCLocale(value.c_str(), "%f,%f", &fx, &fy) != 2)
        return E_FAIL;
    // The negated comparisons also refuse NaN.
    if (!(fx >= kMinScreenFraction && fx <= kMaxScreenFraction && fy >= kMinScreenFraction &&
          fy <= kMaxScreenFraction))
        return E_FAIL;
    // The fractions scale the screen size that GetSystemMetrics reports at parse time: "0.5,0.5"
    // on a 1920 by 1080 screen gives 960 by 540, with the product truncated toward zero.
    windowSize_.cx = static_cast<int>(fx * static_cast<float>(GetSystemMetrics(SM_CXSCREEN)));
    windowSize_.cy = static_cast<int>(fy * static_cast<float>(GetSystemMetrics(SM_CYSCREEN)));
    sizeGiven_ = true;
    return S_OK;
}

HRESULT CCmdLineOptions::ParseAlign(const std::string& value)
{
    // The form is a letter, a comma and a letter, such as "L,T", "C,C" or "R,B"; C centres on
    // either axis.
    if (value.size() != 3)
        return E_FAIL;
    const int horizontal = AlignFromLetter(value[0], 'L', 'R');
    const int vertical = AlignFromLetter(value[2], 'T', 'B');
    if (horizontal >= 0)
        horizontalAlign_ = horizontal;
    if (vertical >= 0)
        verticalAlign_ = vertical;
    if (value[1] != ',' || horizontal < 0 || vertical < 0)
        return E_FAIL;
    alignGiven_ = true;
    return S_OK;
}

HRESULT CCmdLineOptions::ParseShownHidden(const std::string& value, int& hidden, bool& given)
{
    if (value != "S" && value != "H")
        return E_FAIL;
    hidden = value == "H" ? 1 : 0;
    given = true;
    return S_OK;
}

HRESULT CCmdLineOptions::ParseRibbon(const std::string& value)
{
    return ParseShownHidden(value, ribbonHidden_, ribbonGiven_);
}

HRESULT CCmdLineOptions::ParseLeftPane(const std::string& value)
{
    return ParseShownHidden(value, leftPaneHidden_, leftPaneGiven_);
}

HRESULT CCmdLineOptions::ParsePath(const std::string& value)
{
    // Splits at the last "/": "/data/study/DICOMDIR" gives folder "/data/study" and file
    // "DICOMDIR", and "/x" gives folder "/" and file "x". Without a "/", the folder and file from
    // earlier stay.
    const std::size_t slash = value.rfind(kSeparator);
    if (slash != std::string::npos) {
        folder_ = slash == 0 ? std::string(1, kSeparator) : value.substr(0, slash);
        file_ = value.substr(slash + 1);
    }
    // Trailing separators are dropped, so "/data/study/", split into folder "/data/study" and an
    // empty file, reaches stat as "/data/study".
    const std::string path = TrimTrailingSeparators(JoinPath(folder_, file_));
    if (folder_.empty() && file_.empty())
        return S_OK;
    struct stat attributes {};
    // A path that stat cannot reach empties both folder and file. A directory becomes the whole
    // folder with no file, so "/data/study", split into "/data" and "study", ends as folder
    // "/data/study". Any other existing entry keeps the split.
    if (stat(path.c_str(), &attributes) != 0) {
        folder_.clear();
        file_.clear();
    } else if (S_ISDIR(attributes.st_mode)) {
        folder_ = path;
        file_.clear();
    }
    return S_OK;
}

bool CCmdLineOptions::ComputeWindowPlacement(int screenWidth, int screenHeight, CRect& rect, CSize smallest) const
{
    // PS wins over SZ when both were given; SZ places the window at the screen's origin.
    if (rectGiven_)
        rect = windowRect_;
    else if (sizeGiven_)
        rect = CRect{0, 0, windowSize_.cx, windowSize_.cy};
    else
        return false;
    if (alignGiven_) {
        // smallest applies only here: with AL, a 100 by 80 rectangle and a smallest of 300 by 200
        // are aligned as 300 by 200.
        const int width = std::max(rect.Width(), smallest.cx);
        const int height = std::max(rect.Height(), smallest.cy);
        rect.left = AlignedStart(horizontalAlign_, screenWidth, width);
        rect.right = rect.left + width;
        rect.top = AlignedStart(verticalAlign_, screenHeight, height);
        rect.bottom = rect.top + height;
    }
    return true;
}
