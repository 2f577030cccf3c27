// CodePages: the code pages known by their Windows numbers.
#include "platform/CodePages.h"

const char* CodePages::GetIconvName(UINT codePage)
{
    // Returns string literals of static storage, which callers must not free.
    switch (codePage) {
    case CP_UTF16LE: return "UTF-16LE";
    case CP_WINDOWS_1252: return "CP1252";
    // Windows numbers 28591 to 28599 name ISO-8859 parts 1 to 9.
    case 28591: return "ISO-8859-1";
    case 28592: return "ISO-8859-2";
    case 28593: return "ISO-8859-3";
    case 28594: return "ISO-8859-4";
    case 28595: return "ISO-8859-5";
    case 28596: return "ISO-8859-6";
    case 28597: return "ISO-8859-7";
    case 28598: return "ISO-8859-8";
    case 28599: return "ISO-8859-9";
    case CP_UTF8: return "UTF-8";
    default: return nullptr;
    }
}

bool CodePages::IsKnown(UINT codePage)
{
    // "Known" means having an iconv name, so the two functions cannot disagree.
    return GetIconvName(codePage) != nullptr;
}
