// COleDateTimeSpan: construction from its fields.
#include "platform/COleDateTimeSpan.h"

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
    : span_(static_cast<double>(days) + hours / 24.0 + minutes / (24.0 * 60.0) + seconds / (24.0 * 60.0 * 60.0))
{
}
