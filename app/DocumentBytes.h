#pragma once
// The editor's reading of a file's bytes: rich text when they read as RTF,
// else plain text (UTF-8 when the bytes are valid UTF-8, else Windows-1251),
// with CR LF and lone CR as paragraph ends. A document read as plain text is
// written back as plain text, in the encoding and with the line ends it came
// with.
#include "Rtf.h"

#include <QByteArray>

// How a document was read, and so how it is written.
struct TDocumentFormat {
    bool PlainText = false;
    bool Utf8 = true;              // else Windows-1251
    bool Bom = false;              // UTF-8 that starts with a byte order mark
    QByteArray LineEnd = "\n";     // the file's first line end: CR LF, LF or CR
    bool operator==(const TDocumentFormat&) const = default;
};

// Fills Doc (empty, not shown) from Data; returns how it was read. Progress,
// when given, is told now and then how far the read has come (see ReadRtf).
TDocumentFormat ReadDocumentBytes(const QByteArray& Data, QTextDocument& Doc, const TReadProgress& Progress = {});

// Doc as plain text in Format. A text that Windows-1251 cannot hold whole is
// written in UTF-8 instead, and Format says so from then on.
QByteArray PlainTextBytes(const QTextDocument& Doc, TDocumentFormat& Format);
