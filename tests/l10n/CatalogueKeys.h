#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

// What the catalogue check gathers from the sources: the texts passed as
// literals to TranslateText, the calls whose text is not a literal (their
// texts must be gathered at run time), and the windows that translate
// themselves.
struct TSourceTexts {
  // Text -> the first place ("file:line") where it is passed.
  QMap<QString, QString> Literals;
  // "file" -> the non-literal arguments passed in it, in order.
  QMap<QString, QStringList> NonLiteralCalls;
  // The classes whose constructor calls TranslateForm(this).
  QSet<QString> TranslatedWindows;
};

// Reads every .cpp and .h file under sourceDir (the src folder).
TSourceTexts ScanSources(const QString& sourceDir);
