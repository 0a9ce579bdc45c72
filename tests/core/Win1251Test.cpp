#include "Win1251.h"

#include <gtest/gtest.h>

TEST(Win1251, RoundTripOfEveryByte)
{
    std::string all;
    for (int c = 0; c < 256; ++c)
        all += static_cast<char>(c);
    EXPECT_EQ(QStringToAnsi(AnsiToQString(all)), all);
}

TEST(Win1251, KnownCodesAndCharactersOutsideTheCodePage)
{
    EXPECT_EQ(AnsiToQString("\xC0\xFF\xA8\xB8\xB9\x85"), QString::fromUtf8("АяЁё№…"));
    EXPECT_EQ(Ansi("Ёж"), "\xA8\xE6");
    EXPECT_EQ(QStringToAnsi(QString::fromUtf8("a€中😀b")), "a\x88??b"); // one '?' per character
    EXPECT_EQ(Cut255(std::string(300, 'x')).size(), 255u);
    EXPECT_EQ(Cut255("abc"), "abc");
}

TEST(Win1251, LineBreaksLeftOutOnRequest)
{
    const QString text = QString::fromUtf8("дом\nа\u2028мы\u2029!");
    std::string out = "old contents";
    QStringToAnsi(text, out, true);
    EXPECT_EQ(out, Ansi("домамы!"));
    QStringToAnsi(text, out);
    EXPECT_EQ(out, Ansi("дом\nа?мы?!"));
}

// Every unit on its own through the table, as the conversion must come out
// wherever a run of common letters starts or stops.
std::string UnitByUnit(const std::u16string& Text, bool DropLineBreaks)
{
    std::string out;
    for (size_t i = 0; i < Text.size(); ++i) {
        const char16_t u = Text[i];
        if (QChar::isHighSurrogate(u) && i + 1 < Text.size() && QChar::isLowSurrogate(Text[i + 1]))
            ++i;
        if (!(DropLineBreaks && IsLineBreak(u)))
            out += static_cast<char>(UnicodeToWin1251(u));
    }
    return out;
}

TEST(Win1251, UncommonUnitsAnywhereInLongRuns)
{
    // Units at the edges of the ranges that are converted sixteen at a time,
    // and the ones that need care: breaks and surrogates.
    const char16_t odd[] = {0x0000, u'\n', 0x007F, 0x0080, 0x00A0, 0x03C0, 0x040F, 0x0401, 0x0450, 0x0451,
                            0x2028, 0x2029, 0x2116, 0xD83D, 0xDE00, 0xFF80, 0xFFC0, 0x8041};
    for (const char16_t u : odd)
        for (const size_t length : {15u, 16u, 17u, 31u, 32u, 33u, 70u})
            for (size_t at = 0; at < length; ++at) {
                std::u16string text;
                for (size_t k = 0; k < length; ++k)
                    text += k % 3 == 0 ? u' ' : static_cast<char16_t>(0x0410 + (k * 7) % 64);
                text[at] = u;
                // A surrogate pair with its halves on either side of a run's edge.
                if (u == 0xD83D && at + 1 < length)
                    text[at + 1] = 0xDE00;
                const QStringView view(text.data(), static_cast<qsizetype>(text.size()));
                for (const bool drop : {false, true}) {
                    std::string out;
                    QStringToAnsi(view, out, drop);
                    ASSERT_EQ(out, UnitByUnit(text, drop)) << "unit " << int(u) << " at " << at << " of " << length;
                }
            }
}
