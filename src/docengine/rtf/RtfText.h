#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "docengine/RichText.h"

namespace docengine {

// Appends text as RTF: "\", "{" and "}" escaped, tabs and line feeds as
// \tab and \line, every character beyond ASCII as \uN followed by an ASCII
// fallback for readers without Unicode (the base letter of an accented
// Latin letter, else "?"). Other control characters are dropped.
void AppendRtfText(QByteArray& out, QStringView text);

// Text as AppendRtfText writes it, inside a \sub or \super group when it
// is a sub- or superscript.
void AppendRtfScript(QByteArray& out, QStringView text, TgtScript script);

// Pixels as twips (15 per pixel at 96 pixels per inch), rounded.
int Twips(double pixels);

}  // namespace docengine
