/*
 * Chooses between Qt's error text and the system's, preferring Qt's whenever it names a reason.
 */
#include "sharelib/components/WriteError.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

QString WriteErrorText(const QFileDevice& file) {
  // Saved first, because the calls below may change errno.
  const int error = errno;
  const QString text = file.errorString();
  // The text is compared in translated form, as errorString() may return it translated.
  const bool noReason = file.error() == QFileDevice::NoError ||
                        text == QCoreApplication::translate("QIODevice", "Unknown error");
  return noReason && error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : text;
}
