#pragma once

#include <QFont>

// The font the windows are designed with: "Tahoma" 8 points, whatever
// fontconfig puts in its place.
QFont DesignFont();

// Makes it the application's font, before any window is created.
void ApplyDesignFont();
