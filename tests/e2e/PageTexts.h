#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The pages of pdftotext's output (pages end in a form feed), each as its
// non-empty lines with blanks runs folded to one blank.
std::vector<QStringList> PageLines(const QString& text);
