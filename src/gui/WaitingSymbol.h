#pragma once

#include <QPixmap>

// The progress window's waiting symbol: an hourglass, drawn for the size.
QPixmap WaitingSymbol(int size);
