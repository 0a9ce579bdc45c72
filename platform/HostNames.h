#pragma once
// Names of this host's files are bytes, usually UTF-8 but not always (a name
// unpacked from an archive made on Windows is often Windows-1251). A name is
// held as a QString in which every byte that is not part of valid UTF-8
// stands as the lone surrogate U+DC80 + (byte - 0x80), so that any name
// comes back to its very bytes. Names of this form go to the file system
// only through HostNameBytes.
#include <QByteArray>
#include <QString>

// The name of the file whose name is Bytes.
QString HostNameFromBytes(const QByteArray& Bytes);
// The bytes of a name made by HostNameFromBytes (or of any name in UTF-8).
QByteArray HostNameBytes(const QString& Name);
// Name made absolute against the current folder, and cleaned.
QString AbsoluteHostName(const QString& Name);
// Whether the name holds bytes that are not UTF-8.
bool HasForeignBytes(const QString& Name);
// The byte the character at I stands for, or -1 for an ordinary character
// (a low surrogate after a high one is half of a character beyond U+FFFF).
int ForeignByteAt(QStringView Name, qsizetype I);
