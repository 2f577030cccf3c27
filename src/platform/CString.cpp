// CString: the string operations and C-locale formatting.
#include "platform/CString.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <strings.h>

namespace {

// The cast to unsigned char keeps bytes above 127, such as UTF-8 continuation bytes, out of the
// negative range that isspace does not accept.
bool IsSpace(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Switches this thread to the C locale for as long as it lives.
class CLocaleScope {
public:
    // uselocale changes only the calling thread, so other threads keep their locale while this one
    // formats.
    CLocaleScope() : previous_(uselocale(CLocale())) {}
    ~CLocaleScope() { uselocale(previous_); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

private:
    static locale_t CLocale()
    {
        // The C locale object is created once, on first use, and shared by every later scope.
        static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return c;
    }
    locale_t previous_;
};

// The substring methods use this to clamp negative or too-large indexes into the range 0 to
// length.
int ClampIndex(int index, int length) { return std::clamp(index, 0, length); }

}  // namespace

std::string CString::FormatText(const char* format, ...)
{
    if (!format)
        return {};
    CLocaleScope cLocale;
    va_list args;
    va_start(args, format);
    // vsnprintf consumes a va_list, so the sizing pass works on a copy and the real pass gets the
    // original.
    va_list copy;
    va_copy(copy, args);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string result;
    if (needed > 0) {
        // Adds one byte for the terminator that vsnprintf writes, then cuts it off. A needed count
        // of 0, or a negative error, leaves the result empty.
        result.resize(static_cast<std::size_t>(needed) + 1);
        std::vsnprintf(result.data(), result.size(), format, args);
        result.resize(static_cast<std::size_t>(needed));
    }
    va_end(args);
    return result;
}

CString& CString::operator=(const char* text)
{
    text_ = text ? text : "";
    return *this;
}

CString& CString::operator+=(const CString& other)
{
    text_ += other.text_;
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text)
        text_ += text;
    return *this;
}

CString& CString::operator+=(char character)
{
    text_ += character;
    return *this;
}

CString CString::Left(int count) const
{
    // For "hello", Left(-2) is empty and Left(9) is the whole text.
    return CString(text_.substr(0, static_cast<std::size_t>(ClampIndex(count, GetLength()))));
}

CString CString::Mid(int first) const
{
    return CString(text_.substr(static_cast<std::size_t>(ClampIndex(first, GetLength()))));
}

CString CString::Mid(int first, int count) const
{
    const int start = ClampIndex(first, GetLength());
    // The count is clamped against what remains after start, so "hello".Mid(3, 10) gives start 3,
    // count 2 and the text "lo".
    return CString(text_.substr(static_cast<std::size_t>(start),
                                static_cast<std::size_t>(ClampIndex(count, GetLength() - start))));
}

CString CString::Right(int count) const
{
    const int kept = ClampIndex(count, GetLength());
    // For "hello".Right(2), kept is 2 and the text is taken from position 3, giving "lo".
    return CString(text_.substr(text_.size() - static_cast<std::size_t>(kept)));
}

int CString::Find(const char* what, int start) const
{
    // start may equal the length; at that point only an empty what can still be found.
    if (!what || start < 0 || start > GetLength())
        return -1;
    const auto found = text_.find(what, static_cast<std::size_t>(start));
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::Find(char what, int start) const
{
    if (start < 0 || start > GetLength())
        return -1;
    const auto found = text_.find(what, static_cast<std::size_t>(start));
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::ReverseFind(char what) const
{
    const auto found = text_.rfind(what);
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

int CString::Replace(const char* from, const char* to)
{
    if (!from || !*from)
        return 0;
    const std::string_view pattern(from);
    const std::string_view replacement(to ? to : "");
    int count = 0;
    std::size_t at = 0;
    while ((at = text_.find(pattern, at)) != std::string::npos) {
        text_.replace(at, pattern.size(), replacement);
        // Searching resumes after the inserted text, so a replacement that contains the pattern,
        // such as "a" to "aa", is not replaced again.
        at += replacement.size();
        ++count;
    }
    return count;
}

CString CString::Tokenize(const char* delimiters, int& start) const
{
    const std::string_view separators(delimiters ? delimiters : "");
    // For example, "a,,b" with "," from start 0 gives "a" and start 2. The next call skips the run
    // of commas and gives "b" with start 4. The call after that gives an empty token and start -1.
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return {};
    }
    const auto first = text_.find_first_not_of(separators, static_cast<std::size_t>(start));
    if (first == std::string::npos) {
        start = -1;
        return {};
    }
    auto end = text_.find_first_of(separators, first);
    if (end == std::string::npos)
        end = text_.size();
    // start steps past the single delimiter that ended the token, but never beyond the length.
    start = static_cast<int>(std::min(end + 1, text_.size()));
    return CString(text_.substr(first, end - first));
}

CString& CString::Trim()
{
    // TrimRight runs first, so TrimLeft has fewer characters to shift.
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft()
{
    text_.erase(text_.begin(), std::find_if_not(text_.begin(), text_.end(), IsSpace));
    return *this;
}

CString& CString::TrimRight()
{
    // The base of the reverse iterator points just past the last non-space character, and
    // everything after it is erased; an all-space text becomes empty.
    text_.erase(std::find_if_not(text_.rbegin(), text_.rend(), IsSpace).base(), text_.end());
    return *this;
}

CString& CString::Trim(char character)
{
    return TrimRight(character).TrimLeft(character);
}

CString& CString::TrimLeft(char character)
{
    // When every character matches, find_first_not_of gives npos and the whole text is erased.
    text_.erase(0, text_.find_first_not_of(character));
    return *this;
}

CString& CString::TrimRight(char character)
{
    const auto last = text_.find_last_not_of(character);
    // npos means the text holds nothing but character, so all of it is erased.
    text_.erase(last == std::string::npos ? 0 : last + 1);
    return *this;
}

CString& CString::MakeUpper()
{
    // Converts byte by byte with the current C locale, so multibyte UTF-8 sequences are not
    // converted as whole characters.
    for (char& c : text_)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return *this;
}

CString& CString::MakeLower()
{
    for (char& c : text_)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return *this;
}

int CString::Compare(const char* other) const
{
    // A null other compares as the empty string, and comparison stops at the first NUL in the
    // text.
    return std::strcmp(text_.c_str(), other ? other : "");
}

int CString::CompareNoCase(const char* other) const
{
    // Follows the same null rule, ignoring case as strcasecmp does.
    return strcasecmp(text_.c_str(), other ? other : "");
}
