#pragma once
// Document names as the user sees them.
#include <QString>

// A host file name (HostNames.h) for the user's eyes: its bytes that are not
// UTF-8 read as Windows-1251, as names made on Windows usually are.
QString DisplayHostName(const QString& Name);
