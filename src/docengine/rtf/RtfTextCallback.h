#pragma once

#include <QString>
#include <functional>

// Given the RTF of a paragraph's text, or of a whole table, that contains "#"
// (and is no picture marker); returns the RTF to write in its place.
using TgtRtfTextCallback = std::function<QString(const QString& text)>;
