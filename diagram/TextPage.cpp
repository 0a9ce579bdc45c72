/*
 * Fills a TRecFileGraf from a TFileViewMem text model and from the global ranking in TopList and
 * TextScales. FillScalesAndVerdicts sets the title, the significant scales and the coding and
 * rhythm verdicts. FillSoundsAndSummary creates the scale and sound items and the summary lines.
 * FillTextPage runs both, and any exception ends the filling early. BuildTextPhonosemanticsWindow
 * builds each page in a fixed order: builder, CurrentPage, note, filling, drawing, then adding it
 * to Pages.
 */
#include "TextPage.h"

#include "CaseMap.h"
#include "Errors.h"
#include "LemvGraf.h"
#include "MymsgDlg.h"
#include "NumFormat.h"
#include "PhonText.h"
#include "TopList.h"
#include "Win1251.h"

std::string VerdictNeutral() { return Ansi("ТЕКСТ СУГГЕСТИВНО НЕЙТРАЛЬНЫЙ"); }
std::string VerdictSoft() { return Ansi("ОРИЕНТАЦИЯ НА МЯГКОЕ КОДИРОВАНИЕ"); }
std::string VerdictHard() { return Ansi("ОРИЕНТАЦИЯ НА ЖЕСТКОЕ КОДИРОВАНИЕ"); }

std::string SoundLine(unsigned char Letter, int32_t Count, double Z)
{
    std::string line;
    if (Letter >= 0xE0) { // a soft consonant: its capital with the mark "'"
        line += static_cast<char>(RusUpCase(Letter));
        line += '\'';
    } else {
        line += static_cast<char>(Letter);
        line += ' ';
    }
    // Both branches give two characters before this space, so the counts line up.
    line += ' ';
    line += std::to_string(Count);
    line += " (";
    line += FormatFixed(Z, 7, 2);
    line += ')';
    return line;
}

void FillScalesAndVerdicts(TRecFileGraf* Page, const std::string& Title, TPhonText* Model)
{
    auto* model = dynamic_cast<TFileViewMem*>(Model);
    if (!model || !Page)
        return;
    Page->Title = Cut255(Title);
    // These lists are cleared first, so filling a page again replaces its entries instead of
    // adding to them.
    Page->SignificantNames.Clear();
    Page->SignificantValues.Clear();

    // Significant scales: the first ranks down to ListedScore, at most 8, each
    // listed when its own score is significant.
    for (int r = 1; r <= 8 && TopList.Slots[r].Value >= ListedScore; ++r) {
        // Ranks start at slot 1. The loop stops at the first rank below ListedScore, but a rank
        // inside that range whose own scale score is below SignificantScore is only skipped.
        const int k = TopList.Slots[r].Index;
        if (TextScales[k].Value >= SignificantScore) {
            Page->SignificantNames.Add(TextScales[k].Name);
            Page->SignificantValues.Add(FormatFixed(TextScales[k].Value, 5, 2));
        }
    }

    // Soft scales 1..8, hard scales 12..20; 9..11 count in neither.
    model->SoftSum = 0;
    model->HardSum = 0;
    // Only ranks down to the first one below SignificantScore count. For example, scale 3 at 2.5
    // and scale 15 at 2.1 give SoftSum 2.5 and HardSum 2.1, which is a soft verdict.
    for (int r = 1; r <= TextScaleCount && TopList.Slots[r].Value >= SignificantScore; ++r) {
        const int k = TopList.Slots[r].Index;
        if (k <= 8)
            model->SoftSum += TopList.Slots[r].Value;
        else if (k >= 12)
            model->HardSum += TopList.Slots[r].Value;
    }
    // The verdict is neutral only when neither sum is positive. Equal positive sums are not
    // strictly greater, so they give the hard verdict.
    if (model->SoftSum <= 0 && model->HardSum <= 0)
        Page->CodingVerdict = VerdictNeutral();
    else if (model->SoftSum > model->HardSum)
        Page->CodingVerdict = VerdictSoft();
    else
        Page->CodingVerdict = VerdictHard();

    // Extended-precision thresholds: 2.06 and 2.44 rounded to a 64-bit mantissa.
    constexpr long double HighBelow = 2.05999999999999999995L;
    constexpr long double MediumUpTo = 2.44000000000000000005L;
    const long double v = model->Snapshot.SyllablesPerWord;
    Page->RhythmVerdict = Ansi("РИТМИЧНОСТЬ");
    // For example, 1.9 syllables per word is high, 2.3 is medium and 2.5 is low.
    if (v < HighBelow)
        Page->RhythmVerdict += Ansi(" ВЫСОКАЯ");
    else if (v <= MediumUpTo)
        Page->RhythmVerdict += Ansi(" СРЕДНЯЯ");
    else
        Page->RhythmVerdict += Ansi(" НИЗКАЯ");
}

void FillSoundsAndSummary(TRecFileGraf* Page, const std::string&, TPhonText* Model)
{
    auto* model = dynamic_cast<TFileViewMem*>(Model);
    if (!model || !Page)
        return;
    // A fresh page holds no items; any left from an earlier filling are freed
    // rather than lost.
    Page->ClearSoundsAndScales();

    // The scale list follows scale order, 1 to TextScaleCount, not the ranking.
    for (int k = 1; k <= TextScaleCount; ++k) {
        // The item keeps only the first 14 characters of the name, while the list string keeps the
        // whole name.
        Page->CurScaleItem = new ScaleItem { TextScales[k].Name.substr(0, 14), TextScales[k].Value };
        Page->ScaleList.AddObject(TextScales[k].Name, Page->CurScaleItem);
    }
    for (int i = 1; i <= SoundLetterCount; ++i) {
        // The snapshot's sound entries are indexed from 1, matching SoundLetterTable.
        const SoundItem& snap = model->SnapshotSounds[i];
        Page->CurSoundItem = new SoundItem();
        Page->CurSoundItem->Z = snap.Z;
        Page->SoundList.AddObject(SoundLine(SoundLetterTable[i].Letter, snap.Count, snap.Z), Page->CurSoundItem);
    }
    const TTextSnapshot& s = model->Snapshot;
    Page->SoundTotalLine = Ansi("Всего звукобукв: ") + std::to_string(s.SoundCount);
    Page->SyllablesLine = Ansi("Средняя длина слова в слогах: ") + FormatFixed(s.SyllablesPerWord, 7, 2);
    // Without sound-letters the share has no value; the line stays as it was.
    if (s.SoundCount == 0)
        return;
    // The share is a percentage; for example, 30 high sounds out of 120 give 25.00.
    const long double share = static_cast<long double>(s.HighCount) * 100 / s.SoundCount;
    Page->HighShareLine = Cut255(Ansi("Доля высоких звуков: ") + FormatFixed(share, 7, 2) + " " + "%");
}

void FillTextPage(TRecFileGraf* Page, const std::string& Title, TPhonText* Model)
{
    // An exception in either step is swallowed. The page is left as far as the filling got.
    Silently([&] {
        FillScalesAndVerdicts(Page, Title, Model);
        FillSoundsAndSummary(Page, Title, Model);
    });
}

TGrafForm* BuildTextPhonosemanticsWindow(const std::string& Title, const std::string& Note, TFileViewMem* Model)
{
    // The window is freed if anything throws before release hands it to the caller.
    auto window = std::make_unique<TGrafForm>(nullptr);
    GrafForm = window.get();
    window->SetMode(TGrafMode::Text);
    window->setWindowTitle(QStringLiteral("Lemvora - Фоносемантика текста"));
    window->SetButtonsVisible(true, false, true, true);
    const std::string listTitle = Cut255("# " + Title);
    // Without a note the window gets a chart page and then a list page. With a note it shows the
    // message and gets a lone list page.
    if (Note.empty()) {
        TCurrentPage* page = window->AddChartPage(Title);
        window->CurrentPage = page;
        page->Note = Note;
        FillTextPage(page, Title, Model);
        // The chart is drawn only after the page is filled, so it draws from the filled data.
        window->DrawChartPage(window->CurrentPage);
        window->Pages.AddObject(Title, window->CurrentPage);
        TCurrentPage* list = window->AddListPage(listTitle);
        window->CurrentPage = list;
        list->Note = Note;
        FillTextPage(list, Title, Model);
        window->Pages.AddObject(listTitle, window->CurrentPage);
        // Going forward and then back returns to the starting tab, and the control's change
        // handler runs on each change of tab.
        SelectNextPage(window->PageControl1, true);
        SelectNextPage(window->PageControl1, false);
    } else {
        MyShowMessage(AnsiToQString(Note));
        TCurrentPage* list = window->AddListPage(listTitle);
        window->CurrentPage = list;
        window->SetPageKind(TPageKind::List);
        list->Note = Note;
        FillTextPage(list, Title, Model);
        window->Pages.AddObject(listTitle, window->CurrentPage);
        SelectNextPage(window->PageControl1, true);
    }
    return window.release();
}
