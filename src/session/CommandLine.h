#pragma once

#include <QStringList>

class TReportModel;

// Reads "/desc", "/content", "/outputdir" and "/projectfilename", each
// followed by its value, into the model. arguments[0] is the program path and
// is not examined. True exactly when four switch occurrences were found.
bool ParseCommandLine(const QStringList& arguments, TReportModel& model);
