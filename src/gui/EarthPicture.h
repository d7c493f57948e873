#pragma once

#include <QPixmap>
#include <QSize>

// The picture of the language dialog: the Earth seen from space over
// Africa and Europe, with the Moon below, drawn by the program (no image
// file is carried). The globe fills the width of the picture.
QPixmap EarthPicture(QSize size);
