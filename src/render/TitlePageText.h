#pragma once

// What the title page shows below the title: the description and the date
// the report was made (which the document's properties carry too).
#include <QDateTime>
#include <QString>
#include <QStringList>

// The date alone, as the title page shows it: in the user's locale.
QString ReportDateText(const QDateTime& time);

// The description's lines, blank ones left out: the title page shows it
// whole, where the page header cuts it to one line.
QStringList DescriptionLines(const QString& description);
