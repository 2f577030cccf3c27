// An 8-bit string in the system code page (UTF-8) with the operations the program uses.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>

class CString {
public:
    CString() = default;
    // A null pointer gives an empty string instead of being passed to std::string.
    CString(const char* text) : text_(text ? text : "") {}
    // With a non-null text, exactly length bytes are copied, embedded NULs included. A null text
    // gives an empty string whatever the length.
    CString(const char* text, int length) : text_(text ? std::string(text, static_cast<std::size_t>(length)) : "") {}
    CString(std::string text) : text_(std::move(text)) {}
    // A count of zero or less gives an empty string.
    CString(char character, int count) : text_(static_cast<std::size_t>(count > 0 ? count : 0), character) {}

    // The pointer stays valid only until this string is next modified or destroyed.
    operator const char*() const { return text_.c_str(); }
    const char* GetString() const { return text_.c_str(); }
    const std::string& str() const { return text_; }

    int GetLength() const { return static_cast<int>(text_.size()); }
    bool IsEmpty() const { return text_.empty(); }
    void Empty() { text_.clear(); }
    // std::string::at throws std::out_of_range for an index outside the text, including a negative
    // one, which wraps to a huge size.
    char GetAt(int index) const { return text_.at(static_cast<std::size_t>(index)); }
    void SetAt(int index, char character) { text_.at(static_cast<std::size_t>(index)) = character; }

    CString& operator=(const char* text);
    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char character);

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    // Index of the first occurrence at or after start, -1 when there is none.
    int Find(const char* what, int start = 0) const;
    int Find(char what, int start = 0) const;
    int ReverseFind(char what) const;
    // Returns the number of replacements. An empty or null from replaces nothing, and a null to
    // deletes every match.
    int Replace(const char* from, const char* to);
    // Next token after start, delimited by any of delimiters; start becomes -1 after the last one.
    CString Tokenize(const char* delimiters, int& start) const;

    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(char character);
    CString& TrimLeft(char character);
    CString& TrimRight(char character);
    CString& MakeUpper();
    CString& MakeLower();

    int Compare(const char* other) const;
    int CompareNoCase(const char* other) const;

    // printf-style formatting in the C locale, whatever the process locale is.
    // CString arguments are passed as their text.
    template <class... Args>
    void Format(const char* format, const Args&... args)
    {
        // PassArgument converts each argument before the variadic call. The new text is fully
        // built before it replaces the old one, so this string may itself be an argument.
        text_ = FormatText(format, PassArgument(args)...);
    }
    template <class... Args>
    void AppendFormat(const char* format, const Args&... args)
    {
        // Uses the same conversion, but appends the result instead of replacing the text.
        text_ += FormatText(format, PassArgument(args)...);
    }

    friend bool operator==(const CString& a, const CString& b) { return a.text_ == b.text_; }
    // A null pointer compares equal to an empty string.
    friend bool operator==(const CString& a, const char* b) { return a.text_ == (b ? b : ""); }
    // Orders by std::string comparison, byte by byte.
    friend bool operator<(const CString& a, const CString& b) { return a.text_ < b.text_; }
    friend CString operator+(const CString& a, const CString& b) { return CString(a.text_ + b.text_); }
    friend CString operator+(const CString& a, const char* b) { return CString(a.text_ + (b ? b : "")); }
    friend CString operator+(const char* a, const CString& b) { return CString((a ? a : "") + b.text_); }

    // The attribute lets the compiler check format strings against their arguments in direct
    // calls.
    static std::string FormatText(const char* format, ...) __attribute__((format(printf, 1, 2)));

private:
    // A CString cannot pass through C variadic arguments, so it goes as its character pointer. As
    // a non-template, this overload wins over the template below for CString arguments.
    static const char* PassArgument(const CString& text) { return text.text_.c_str(); }
    template <class T>
    static T PassArgument(T value)
    {
        // Rejects class types at compile time, since they cannot be passed to vsnprintf as
        // variadic arguments.
        static_assert(std::is_arithmetic_v<T> || std::is_pointer_v<T> || std::is_enum_v<T>,
                      "Format takes numbers, pointers, C strings and CString");
        return value;
    }

    std::string text_;
};
