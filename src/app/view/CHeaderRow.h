// CHeaderRow: one line of the header dump.
#pragma once

#include <string>

namespace ViewManagement {

struct CHeaderRow {
    enum Kind { FileMetaElement = 0, Element = 1, SequenceElement = 2, ItemStart = 3, ItemEnd = 4, SequenceEnd = 5 };

    int kind = Element;
    unsigned int depth = 0;  // 0 for the data set's elements; n + 1 inside an item at level n
    std::string level;       // the level column's own text; empty shows the depth as '>' marks
    std::string group;
    std::string element;
    std::string length;
    std::string vr;
    std::string name;
    std::string value;
};

}  // namespace ViewManagement
