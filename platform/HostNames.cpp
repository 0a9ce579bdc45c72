/*
 * Converts host file names between raw bytes and QStrings and back without loss. Valid UTF-8
 * decodes as usual, and each byte outside a valid sequence becomes the lone low surrogate U+DC00 +
 * byte, which HostNameBytes turns back into that byte. ForeignByteAt is the one test for such a
 * character, and both HasForeignBytes and HostNameBytes go through it.
 */
#include "HostNames.h"

#include <QByteArrayView>
#include <QDir>

#include <climits>
#include <unistd.h>

namespace {

// Length of the valid UTF-8 sequence at Data[i], or 0.
int Utf8SequenceAt(const unsigned char* Data, qsizetype Size, qsizetype i)
{
    const unsigned char c = Data[i];
    int length = 0;
    char32_t min = 0, code = 0;
    if (c < 0x80)
        return 1;
    // The lead byte sets the length and the smallest code point that length may carry, so C0 80,
    // which decodes to 0, is rejected as overlong.
    if ((c & 0xE0) == 0xC0) {
        length = 2, min = 0x80, code = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3, min = 0x800, code = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4, min = 0x10000, code = c & 0x07;
    } else {
        // A continuation byte, or F8..FF, cannot start a sequence.
        return 0;
    }
    // A sequence cut short by the end of the name is not valid.
    if (i + length > Size)
        return 0;
    for (int k = 1; k < length; ++k) {
        if ((Data[i + k] & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (Data[i + k] & 0x3F);
    }
    // Overlong forms, surrogates and code points past Unicode are not UTF-8.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

QString HostNameFromBytes(const QByteArray& Bytes)
{
    // Names that are wholly UTF-8 take the fast path and hold no surrogates.
    if (QByteArrayView(Bytes).isValidUtf8())
        return QString::fromUtf8(Bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(Bytes.constData());
    const qsizetype size = Bytes.size();
    QString name;
    name.reserve(size);
    for (qsizetype i = 0; i < size;) {
        const int length = Utf8SequenceAt(data, size, i);
        if (length == 0) {
            // ASCII bytes always return 1, so a foreign byte is at least 0x80 and lands in
            // U+DC80..U+DCFF; a lone 0xC9 followed by an ASCII byte becomes U+DCC9.
            name += QChar(char16_t(0xDC00 + data[i]));
            ++i;
        } else {
            name += QString::fromUtf8(Bytes.constData() + i, length);
            i += length;
        }
    }
    return name;
}

int ForeignByteAt(QStringView Name, qsizetype I)
{
    const char16_t u = Name[I].unicode();
    if (u < 0xDC80 || u > 0xDCFF || (I > 0 && Name[I - 1].isHighSurrogate()))
        return -1;
    return int(u - 0xDC00);
}

bool HasForeignBytes(const QString& Name)
{
    for (qsizetype i = 0; i < Name.size(); ++i)
        if (ForeignByteAt(Name, i) >= 0)
            return true;
    return false;
}

QByteArray HostNameBytes(const QString& Name)
{
    if (!HasForeignBytes(Name))
        return Name.toUtf8();
    QByteArray bytes;
    bytes.reserve(Name.size() * 2);
    qsizetype start = 0;
    for (qsizetype i = 0; i < Name.size(); ++i) {
        const int byte = ForeignByteAt(Name, i);
        if (byte < 0)
            continue;
        // The ordinary run before each foreign character is encoded as UTF-8, then the raw byte
        // follows it.
        bytes += QStringView(Name).mid(start, i - start).toUtf8();
        bytes += char(byte);
        start = i + 1;
    }
    bytes += QStringView(Name).mid(start).toUtf8();
    return bytes;
}

QString AbsoluteHostName(const QString& Name)
{
    if (Name.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(Name);
    char buf[PATH_MAX];
    // getcwd's bytes are decoded the same way so that a folder with non-UTF-8 bytes comes back
    // intact; QDir::currentPath is used only when getcwd fails.
    const QString folder = ::getcwd(buf, sizeof buf) ? HostNameFromBytes(QByteArray(buf)) : QDir::currentPath();
    return QDir::cleanPath(folder + QLatin1Char('/') + Name);
}
