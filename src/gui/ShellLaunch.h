#pragma once

#include <QString>
#include <QStringList>

// The shell's "open": the file goes to xdg-open with an argument list (never
// through a shell). Results follow the old contract: above 32 is success;
// 2 file not found, 5 access denied, 31 nothing can open it.
enum TShowCommand { swNormal = 1 };

// Items that hold a blank in double quotes, joined with one blank each,
// leading and trailing blanks trimmed. For the log.
QString JoinParameters(const QStringList& items);

int ShellLaunch(const QString& fileName, const QStringList& parameters, TShowCommand show);
int OpenDocument(const QString& fileName);
