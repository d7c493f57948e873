#pragma once

#include <QList>
#include <QString>

#include "render/GeneratorThreadState.h"

// Why a file cannot be read, in the user's language.
QString TranslatedFileProblem(TFileProblem problem);

// The chapters that cannot be read, as the question before a run and the
// offer after it tell them, in the user's language: a line that counts
// them, then one line per chapter ("Title" (file): why), at most ten, and
// how many more there are.
enum TChapterProblemTime : bool { cpBeforeRun = false, cpDuringRun = true };
QString ChapterProblemsText(const QList<TUnreadableChapter>& chapters, TChapterProblemTime time);
