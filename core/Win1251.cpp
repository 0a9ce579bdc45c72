#include "Win1251.h"

#include <array>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// 0x80..0xBF; 0xC0..0xFF are U+0410..U+044F in order. 0x98 has no character
// and maps to its C1 control code.
constexpr char16_t kHigh[64] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

constexpr char16_t ToUnicode(unsigned char c)
{
    if (c < 0x80)
        return c;
    if (c >= 0xC0)
        return static_cast<char16_t>(0x0410 + (c - 0xC0));
    return kHigh[c - 0x80];
}

// The code page backwards, one byte for each UTF-16 unit ('?' for one the code
// page lacks), as constant data: nothing is filled when the program starts,
// and only the pages of the table that a text touches are read in.
using Reverse = std::array<unsigned char, 0x10000>;

constexpr Reverse MakeReverse()
{
    Reverse map {};
    for (auto& b : map)
        b = '?';
    for (int c = 0; c < 0x100; ++c)
        map[ToUnicode(static_cast<unsigned char>(c))] = static_cast<unsigned char>(c);
    return map;
}

constexpr Reverse kReverse = MakeReverse();

} // namespace

char16_t Win1251ToUnicode(unsigned char c)
{
    return ToUnicode(c);
}

unsigned char UnicodeToWin1251(char16_t u)
{
    return kReverse[u];
}

QString AnsiToQString(std::string_view s)
{
    QString out(static_cast<qsizetype>(s.size()), Qt::Uninitialized);
    QChar* d = out.data();
    for (size_t i = 0; i < s.size(); ++i)
        d[i] = QChar(Win1251ToUnicode(static_cast<unsigned char>(s[i])));
    return out;
}

namespace {

#if defined(__SSE2__)
// The sixteen units at Src converted at once as ASCII or as letters А..я
// (U+0410..U+044F, bytes 0xC0..0xFF), all sixteen bytes stored at Dest; the
// number of leading units that are such characters (the line feed not among
// them when breaks are dropped), whose bytes are right.
template <bool DropLineBreaks>
int CommonRun(const char16_t* Src, char* Dest)
{
    const __m128i zero = _mm_setzero_si128();
    const auto bytesOf = [&](__m128i v, __m128i& ok) {
        __m128i ascii = _mm_cmpeq_epi16(_mm_and_si128(v, _mm_set1_epi16(static_cast<short>(0xFF80))), zero);
        if constexpr (DropLineBreaks)
            ascii = _mm_andnot_si128(_mm_cmpeq_epi16(v, _mm_set1_epi16(u'\n')), ascii);
        const __m128i cyrillic = _mm_cmpeq_epi16(
            _mm_and_si128(_mm_sub_epi16(v, _mm_set1_epi16(0x0410)), _mm_set1_epi16(static_cast<short>(0xFFC0))), zero);
        ok = _mm_or_si128(ascii, cyrillic);
        return _mm_or_si128(_mm_and_si128(ascii, v), _mm_and_si128(cyrillic, _mm_sub_epi16(v, _mm_set1_epi16(0x0350))));
    };
    __m128i okLow, okHigh;
    const __m128i low = bytesOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Src)), okLow);
    const __m128i high = bytesOf(_mm_loadu_si128(reinterpret_cast<const __m128i*>(Src + 8)), okHigh);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(Dest), _mm_packus_epi16(low, high));
    const unsigned ok = static_cast<unsigned>(_mm_movemask_epi8(_mm_packs_epi16(okLow, okHigh)));
    return std::countr_one(ok);
}
#endif

// The conversion loop, compiled once for each choice about breaks: no flag is
// tested per character, and the editor's feed of a whole document (breaks
// left out) keeps its store on the straight path. Runs of ASCII and of the
// basic Cyrillic letters, nearly all of a Russian text, go sixteen units at a
// time; any other unit goes through the table.
template <bool DropLineBreaks>
size_t ToAnsi(QStringView s, char* d)
{
    const Reverse& map = kReverse;
    const char16_t* src = s.utf16();
    const qsizetype size = s.size();
    size_t n = 0;
    qsizetype i = 0;
    // One character from At on; the index after it.
    const auto one = [&](qsizetype at) {
        const char16_t u = src[at];
        // A character beyond the BMP is one character: one '?'.
        if (QChar::isHighSurrogate(u) && at + 1 < size && QChar::isLowSurrogate(src[at + 1]))
            ++at;
        if (!(DropLineBreaks && IsLineBreak(u)))
            d[n++] = static_cast<char>(map[u]);
        return at + 1;
    };
#if defined(__SSE2__)
    // The bytes of a run are stored sixteen at a time, those after its end
    // are overwritten after it; the store stays inside d, since n <= i.
    while (i + 16 <= size) {
        const int run = CommonRun<DropLineBreaks>(src + i, d + n);
        // The whole sixteen apart, so that the next step's address does not
        // wait for the count.
        if (run == 16) {
            i += 16;
            n += 16;
        } else {
            i += run;
            n += static_cast<size_t>(run);
            i = one(i);
        }
    }
#endif
    while (i < size)
        i = one(i);
    return n;
}

} // namespace

size_t QStringToAnsi(QStringView s, char* Dest, bool DropLineBreaks)
{
    return DropLineBreaks ? ToAnsi<true>(s, Dest) : ToAnsi<false>(s, Dest);
}

void QStringToAnsi(QStringView s, std::string& out, bool DropLineBreaks)
{
    out.resize(static_cast<size_t>(s.size()));
    out.resize(QStringToAnsi(s, out.data(), DropLineBreaks));
}

std::string QStringToAnsi(QStringView s)
{
    std::string out;
    QStringToAnsi(s, out);
    return out;
}

std::string Ansi(std::string_view utf8)
{
    return QStringToAnsi(QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

std::string Cut255(std::string_view s)
{
    return std::string(s.substr(0, 255));
}

bool FitsWin1251(QStringView Text)
{
    for (const QChar c : Text)
        if (kReverse[c.unicode()] == '?' && c != QLatin1Char('?'))
            return false;
    return true;
}
