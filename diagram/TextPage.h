#pragma once
// Filling a page from a text analysis: the significant scales, the coding and
// rhythm verdicts, the scale and sound-letter lists and the summary lines; and
// the text command's window with its pages.
#include "PageRecords.h"

#include <cstdint>
#include <string>

class TFileViewMem;
class TGrafForm;
class TPhonText;

// Fills a page from a text model whose snapshot has been taken, with TopList and
// the scores of TextScales holding the ranking of that analysis. Failures end
// the filling silently; a model that is not a TFileViewMem leaves the page as it is.
void FillTextPage(TRecFileGraf* Page, const std::string& Title, TPhonText* Model);
void FillScalesAndVerdicts(TRecFileGraf* Page, const std::string& Title, TPhonText* Model);
void FillSoundsAndSummary(TRecFileGraf* Page, const std::string& Title, TPhonText* Model);

// The SoundList line of a sound-letter: «Б' 3 (1.20)», «А  12 (-0.46)».
std::string SoundLine(unsigned char Letter, int32_t Count, double Z);

// The text command's diagram window, filled from Model and not yet shown: a
// new window in GrafForm with the chart and list pages, or, for a note, the
// message first and then the lone list page.
TGrafForm* BuildTextPhonosemanticsWindow(const std::string& Title, const std::string& Note, TFileViewMem* Model);

// The verdict texts (Windows-1251).
std::string VerdictNeutral();
std::string VerdictSoft();
std::string VerdictHard();
