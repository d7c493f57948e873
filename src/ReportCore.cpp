/*
 * Turns the REPORTGEN_VERSION macro, a string literal set by the build, into a QString.
 */
#include "ReportCore.h"

QString ReportGeneratorVersion() {
  return QStringLiteral(REPORTGEN_VERSION);
}
