/*
 * Shows each character of a host name that ForeignByteAt marks as a raw byte as its Windows-1251
 * character.
 */
#include "DocumentNames.h"

#include "HostNames.h"
#include "Win1251.h"

QString DisplayHostName(const QString& Name)
{
    QString shown = Name;
    for (qsizetype i = 0; i < Name.size(); ++i)
        if (const int byte = ForeignByteAt(Name, i); byte >= 0)
            shown[i] = QChar(Win1251ToUnicode(static_cast<unsigned char>(byte)));
    return shown;
}
