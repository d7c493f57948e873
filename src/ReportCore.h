#pragma once

#include <QString>

// The program's version, as --version and the document metadata show it.
QString ReportGeneratorVersion();
