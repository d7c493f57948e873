/*
 * Both constructors translate their fixed wording when the exception is made; the node text
 * follows it as given.
 */
#include "settings/ReportExceptions.h"

#include "sharelib/translate/Translate.h"

EInvalidExportType::EInvalidExportType()
    : EReportError(TranslateText(QStringLiteral("Invalid export type."))) {}

EInvalidXMLNode::EInvalidXMLNode(const QString& text)
    : EReportError(
          QStringLiteral("%1 %2").arg(TranslateText(QStringLiteral("Invalid node:")), text)) {}
