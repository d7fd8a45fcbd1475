#pragma once

#include <QString>

// Test data with umlauts is written straight into the source, which is UTF-8.
inline QString q(const char* text)
{
    return QString::fromUtf8(text);
}
