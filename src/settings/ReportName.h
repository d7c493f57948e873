#pragma once

#include <QString>

// The report's name (the batch tool's --name, the host's /projectfilename)
// becomes a file or folder name inside the output folder, with a number, an
// extension and the names of the run's temporary files added to it. Only a
// plain file name keeps the report inside that folder.

// The longest name, in bytes of the file system's encoding, that leaves
// room for "_1000000", an extension and a temporary suffix within the 255
// bytes a file name may have.
constexpr int kLongestReportNameBytes = 200;

// Why name cannot be a report's name (empty when it can): it must not be
// empty, "." or "..", nor hold a "/" or a control character, nor be longer
// than kLongestReportNameBytes.
QString ReportNameProblem(const QString& name);
