#pragma once

#include <QString>

#include "render/GeneratorThreadState.h"

class TChapterList;

// The messages of reportgen-batch: one line each on stderr, "reportgen-batch:"
// then what is wrong and why, lower case after the colon, without a full
// stop at the end (the texts of the program's core, which end in one, lose
// it where they are quoted).
void PrintError(const QString& text);
void PrintWarning(const QString& text);
// A line on stdout (the report's path, the estimates).
void PrintOut(const QString& text);

// Text as a part of one of these lines: on one line, without the full stop
// at its end, a first word of a sentence in lower case.
QString MessagePart(QString text);

// What a stopped run says: where it stopped and what the report holds.
QString StopMessage(const TStopPoint& stop, const TChapterList& chapters, const QString& report);
