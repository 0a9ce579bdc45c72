#pragma once
// U("…"): a QString from a UTF-8 literal, for the expected texts of tests.
#include <QString>

inline QString U(const char* Utf8)
{
    return QString::fromUtf8(Utf8);
}
