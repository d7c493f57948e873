/*
 * Defines the design font once and applies it to the application.
 */
#include "gui/DesignFont.h"

#include <QApplication>

QFont DesignFont() {
  return QFont(QStringLiteral("Tahoma"), 8);
}

void ApplyDesignFont() {
  QApplication::setFont(DesignFont());
}
