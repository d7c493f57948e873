#pragma once

#include <QPixmap>
#include <QSize>

#include "settings/PageSettings.h"

// A sheet of paper with a folded corner and a few lines of text, standing
// (portrait) or lying (landscape), centred on a transparent picture of the
// given size.
QPixmap OrientationPicture(TPrinterOrientation orientation, QSize size);
