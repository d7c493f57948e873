#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace docengine {

// Appends text as RTF: "\", "{" and "}" escaped, tabs and line feeds as
// \tab and \line, every character beyond ASCII as \uN followed by an ASCII
// fallback for readers without Unicode (the base letter of an accented
// Latin letter, else "?"). Other control characters are dropped.
void AppendRtfText(QByteArray& out, QStringView text);

// RTF that came back as a string (from the text callback) as bytes: ASCII
// stays as it is, anything else becomes \uN escapes.
QByteArray RtfBytes(const QString& rtf);

// Pixels as twips (15 per pixel at 96 pixels per inch), rounded.
int Twips(double pixels);

}  // namespace docengine
