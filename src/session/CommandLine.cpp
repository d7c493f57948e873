#include "session/CommandLine.h"

#include "settings/Models.h"

bool ParseCommandLine(const QStringList& arguments, TReportModel& model) {
  int found = 0;
  // The last argument is never a switch: it would have no value. A value is
  // itself examined as a switch at the next position.
  for (qsizetype i = 1; i + 1 < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const QString& value = arguments[i + 1];
    if (argument == QLatin1String("/desc")) {
      model.Description = value;
    } else if (argument == QLatin1String("/content")) {
      model.SetContentFile(value);
    } else if (argument == QLatin1String("/outputdir")) {
      model.SetOutputDir(value);
    } else if (argument == QLatin1String("/projectfilename")) {
      model.ProjectFileName = value;
    } else {
      continue;
    }
    ++found;
  }
  return found == 4;
}
