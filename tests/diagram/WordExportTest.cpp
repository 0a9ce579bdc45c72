// The export of a page to the word processor, on the recording stand-in.
#include "GrafExport.h"
#include "LemvGraf.h"
#include "ModalDriver.h"
#include "RecordingWord.h"
#include "Registry.h"
#include "Restore.h"
#include "Utf8.h"
#include "Win1251.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

// A page with one scale per value and one sound-letter per deviation.
std::unique_ptr<TCurrentPage> MakePage(const std::vector<double>& Values, const std::vector<double>& Zs,
                                       const std::string& Note = {})
{
    auto page = std::make_unique<TCurrentPage>();
    // Title goes through Ansi, so the page holds it in the single-byte encoding; the export is
    // expected to turn it back into the Unicode text checked in Calls[8].
    page->Title = Ansi("Проба");
    page->Note = Note;
    // Each scale gets a numbered name, so 20 values give 20 rows in the scale table of a note
    // page.
    for (size_t i = 0; i < Values.size(); ++i)
        page->ScaleList.AddObject("s", new ScaleItem { "Scale" + std::to_string(i), Values[i] });
    for (size_t i = 0; i < Zs.size(); ++i) {
        auto* item = new SoundItem();
        item->Z = Zs[i];
        // Only Z is set on each sound item, and ColoursMarkTheThresholdsInclusively varies exactly
        // that.
        page->SoundList.AddObject("Sound" + std::to_string(i), item);
    }
    // The tests check only the commands these summary lines cause, not their texts.
    page->SoundTotalLine = "total";
    page->SyllablesLine = "syll";
    page->HighShareLine = "share";
    page->CodingVerdict = "coding";
    page->RhythmVerdict = "rhythm";
    return page;
}

// One heading block: a font and a bold switch, two Inserts, the same again, then two more Inserts;
// Calls[2] to Calls[11] of the chart test are the first copy.
const QStringList kHeading = { "Font", "Bold", "Insert", "Insert", "Font", "Bold", "Insert", "Insert", "Insert", "Insert" };
// Fourteen Insert calls follow the sound table on both kinds of page.
const QStringList kSummary = QStringList(14, "Insert");

// Concatenates Part Times times; a Times of zero or less yields an empty list.
QStringList Repeat(const QStringList& Part, int Times)
{
    QStringList r;
    for (int i = 0; i < Times; ++i)
        r += Part;
    return r;
}

// The sound table: a colour and a text for each, a cell step between them.
QStringList SoundTable(int Count)
{
    // Count 0 gives only the table insert, the column start and EndOfDocument. Count 3 gives
    // CharColor Insert NextCell twice, then CharColor Insert once, so NextCell appears Count - 1
    // times.
    QStringList r = { "TableInsertTable", "StartOfColumn" };
    for (int i = 0; i < Count; ++i) {
        r << "CharColor" << "Insert";
        if (i < Count - 1)
            r << "NextCell";
    }
    return r << "EndOfDocument";
}

bool AllMissing(const QVariantList& Args, int From)
{
    // True when every argument from From on is an invalid QVariant, which is how an omitted
    // argument is expected to be recorded; a From past the end gives true.
    for (int i = From; i < Args.size(); ++i)
        if (Args[i].isValid())
            return false;
    return true;
}

// Each test gets a fresh form and a fresh recorder, so Calls, Created and Live start empty every
// time.
class WordExport : public ::testing::Test {
protected:
    TGrafForm w_;
    TRecordingWord word_;
};

} // namespace

TEST_F(WordExport, ChartPageSendsHeadingsPictureSoundTableAndSummary)
{
    // With an empty note, 20 scales and 45 sounds make a chart page: a picture, two headings and
    // no scale table.
    const auto page = MakePage(std::vector<double>(20, 5.0), std::vector<double>(45, 0.5));
    w_.ExportToWord(page.get(), "C:\\Data\\a.bmp");

    // The class key is there while an engine answers "Word.Basic.8": no question.
    EXPECT_EQ(word_.Created, QStringList({ "Word.Basic.8" }));
    // Index trace: AppShow 0, FileNew 1, first heading 2 to 11, InsertPicture 12, three Inserts 13
    // to 15, and the second heading from 16, so its title Insert lands at 18.
    EXPECT_EQ(word_.Commands(), QStringList({ "AppShow", "FileNew" }) + kHeading
                                    + QStringList({ "InsertPicture", "Insert", "Insert", "Insert" }) + kHeading
                                    + SoundTable(45) + kSummary + QStringList({ "FileSaveAs", "AppClose" }));
    EXPECT_EQ(word_.Calls[2].Args, QVariantList({ "Times New Roman", 20 }));
    EXPECT_EQ(word_.Calls[4].Args, QVariantList({ U("Фоносемантика текста - ") }));
    EXPECT_EQ(word_.Calls[5].Args, QVariantList({ "\t" }));
    EXPECT_EQ(word_.Calls[6].Args, QVariantList({ "Times New Roman", 16 }));
    EXPECT_EQ(word_.Calls[8].Args, QVariantList({ U("Проба") }));
    EXPECT_EQ(word_.Calls[9].Args, QVariantList({ "\r" }));
    EXPECT_EQ(word_.ArgsOf("InsertPicture"), std::vector<QVariantList>({ { "C:\\Data\\a.bmp" } }));
    EXPECT_EQ(word_.Calls[18].Args, QVariantList({ U("Фоносемантика текста (полный анализ) - ") }));

    // Only the sound table is created here; its second argument is 3, while the scale table of a
    // note page gets 2.
    const auto table = word_.ArgsOf("TableInsertTable");
    ASSERT_EQ(table.size(), 1u); // no scale table
    ASSERT_EQ(table[0].size(), 7);
    EXPECT_EQ(table[0][1], 3);
    EXPECT_FALSE(table[0][0].isValid());
    EXPECT_TRUE(AllMissing(table[0], 2));

    // The save name is the picture path with its extension replaced by .DOC, and the next argument
    // is 0; the other eight are omitted.
    const QVariantList save = word_.ArgsOf("FileSaveAs").at(0);
    ASSERT_EQ(save.size(), 10);
    EXPECT_EQ(save[0], "C:\\Data\\a.DOC");
    EXPECT_EQ(save[1], 0);
    EXPECT_TRUE(AllMissing(save, 2));
    EXPECT_EQ(word_.Live, 0);
}

TEST_F(WordExport, NotePageSendsBothTables)
{
    const auto page = MakePage(std::vector<double>(20, 5.0), std::vector<double>(45, 0.5), Ansi("Слишком мал текст для анализа!"));
    w_.ExportToWord(page.get(), "report.doc");

    // Each scale row sends a colour, two texts and two cell steps, the last row included, unlike
    // SoundTable; three Inserts follow the table.
    QStringList scales = { "TableInsertTable", "StartOfColumn" };
    scales += Repeat({ "CharColor", "Insert", "NextCell", "Insert", "NextCell" }, 20);
    scales << "EndOfDocument" << "Insert" << "Insert" << "Insert";
    EXPECT_EQ(word_.Commands(), QStringList({ "AppShow", "FileNew" }) + kHeading + scales + SoundTable(45) + kSummary
                                    + QStringList({ "FileSaveAs", "AppClose" }));
    EXPECT_EQ(word_.Calls[4].Args, QVariantList({ U("Фоносемантика текста (полный анализ) - ") }));
    EXPECT_EQ(word_.ArgsOf("TableInsertTable").at(0).at(1), 2);
    // 20 scales with two NextCell each give 40, and 45 sounds give 44, one fewer than their count.
    EXPECT_EQ(word_.Count("NextCell"), 40 + 44);
    EXPECT_EQ(word_.ArgsOf("FileSaveAs").at(0).at(0), "report.DOC");
}

TEST_F(WordExport, ColoursMarkTheThresholdsInclusively)
{
    // The scale values straddle 9 and the deviations straddle a magnitude of 1; the note makes
    // both tables appear, scale colours first.
    const auto page = MakePage({ 9.0, 8.99, 12.5 }, { -1.0, 0.99, 1.0, -0.999 }, "note");
    w_.ExportToWord(page.get(), "x.bmp");
    QVariantList colours;
    for (const QVariantList& a : word_.ArgsOf("CharColor"))
        colours << a.at(0);
    // Trace: 9.0 and 12.5 give 6 while 8.99 gives 1, so 9 or more takes the first colour. -1.0 and
    // 1.0 give 9 while 0.99 and -0.999 give 1, so the sign is ignored and a magnitude of exactly 1
    // counts.
    EXPECT_EQ(colours, QVariantList({ 6, 1, 6, 9, 1, 9, 1 }));
}

TEST(WordDocumentName, ReplacesTheExtensionOfTheFileName)
{
    // A dot in a folder name is kept, and a name without an extension gets .DOC appended. The
    // 260-character name plus .DOC is 264 characters, cut to 255, which leaves only x characters.
    const std::vector<std::pair<std::string, std::string>> cases = {
        { "C:\\Data\\a.bmp", "C:\\Data\\a.DOC" },
        { "report.doc", "report.DOC" },
        { "/home/u/my.dir/report", "/home/u/my.dir/report.DOC" },
        { "C:\\my.dir\\report", "C:\\my.dir\\report.DOC" },
        { "a.b.c", "a.b.DOC" },
        { std::string(260, 'x'), std::string(255, 'x') },
    };
    for (const auto& [name, doc] : cases)
        EXPECT_EQ(WordDocumentName(name), doc) << name;
}

namespace {
// The real registry view without the class key of "Word.Basic.8".
class NoWord8 : public IRegistry {
public:
    // Bound when the object is built, before RegistrySetTo swaps this layer in, so other queries
    // go to the layer in use before the swap.
    IRegistry& real = RegistryLayer();
    bool KeyExists(HKEY Root, const QString& Key) override
    {
        // Any key naming Word.Basic.8, in any letter case, reads as absent, and that makes the
        // export ask the question.
        return !Key.contains("Word.Basic.8", Qt::CaseInsensitive) && real.KeyExists(Root, Key);
    }
    bool ReadString(HKEY Root, const QString& Key, const QString& Name, QString& Value) override
    {
        return real.ReadString(Root, Key, Name, Value);
    }
};
} // namespace

// Without the class key the user is asked; No falls back to the older ProgID.
TEST_F(WordExport, QuestionChoosesTheProgID)
{
    NoWord8 registry;
    const TRestore registrySwap = RegistrySetTo(&registry);
    const auto page = MakePage({ 5.0 }, { 0.5 });
    // 7 is answered first and 6 second; the Created list below ties 7 to Word.Basic and 6 to
    // Word.Basic.8.
    for (int answer : { 7, 6 }) {
        QStringList asked;
        ModalDriver driver([&](QWidget* d) {
            asked << MessageText(d);
            static_cast<QDialog*>(d)->done(answer);
        });
        w_.ExportToWord(page.get(), "x.bmp");
        EXPECT_EQ(asked, QStringList({ U("Установлен ли WinWord for Office 97?") }));
    }
    EXPECT_EQ(word_.Created, QStringList({ "Word.Basic", "Word.Basic.8" }));
}

// A failing command ends the export there: no AppClose, the reference
// released, the error to the caller.
TEST_F(WordExport, AFailingCommandEndsTheExport)
{
    const auto page = MakePage({ 5.0 }, { 0.5 });
    // FileSaveAs is made to fail, so the export throws after it and before AppClose.
    word_.FailAt = "FileSaveAs";
    EXPECT_THROW(w_.ExportToWord(page.get(), "x.bmp"), EOleError);
    EXPECT_EQ(word_.Commands().last(), "FileSaveAs");
    EXPECT_EQ(word_.Count("AppClose"), 0);
    EXPECT_EQ(word_.Live, 0);

    // Not a page of the window: nothing is sent.
    word_.Calls.clear();
    // A TRecFileGraf is passed where a page is expected; the export returns without throwing and
    // without recording any call, not even AppShow.
    TRecFileGraf record;
    w_.ExportToWord(&record, "x.bmp");
    EXPECT_TRUE(word_.Calls.empty());
}
