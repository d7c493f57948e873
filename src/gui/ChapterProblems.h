#pragma once

#include <QList>
#include <QString>

#include "render/GeneratorThreadState.h"

// The chapters that cannot be read, as the question before a run and the
// offer after it tell them, in the user's language: a line that counts
// them, then one line per chapter ("Title" (file): why), at most ten, and
// how many more there are.
// Why a file cannot be read, in the user's language (see ChapterFileProblem).
QString TranslatedFileProblem(const QString& problem);

enum TChapterProblemTime : bool { cpBeforeRun = false, cpDuringRun = true };
QString ChapterProblemsText(const QList<TUnreadableChapter>& chapters, TChapterProblemTime time);
