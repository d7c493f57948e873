#pragma once

#include "sharelib/components/ReportError.h"

// A render engine asked for an export type other than RTF, PDF or HTML.
class EInvalidExportType : public EReportError {
 public:
  EInvalidExportType();
};

// A chapter element of the content index lacks one of its children.
class EInvalidXMLNode : public EReportError {
 public:
  explicit EInvalidXMLNode(const QString& text);
};
