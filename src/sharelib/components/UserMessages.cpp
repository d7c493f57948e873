/*
 * Passes error and information texts to one installable presenter and returns its answer. The two
 * public functions differ only in the kind they hand to show, which writes a line to standard
 * error when no presenter is set.
 */
#include "sharelib/components/UserMessages.h"

#include <cstdio>
#include <utility>

#include "sharelib/components/VorLogging.h"

namespace {

TMessagePresenter& presenter() {
  static TMessagePresenter p;
  return p;
}

constexpr int kIdOk = 1;

int show(TMessageKind kind, const QString& text, const QString& caption) {
  if (presenter()) return presenter()(kind, text, caption);
  const QString line = caption.isEmpty() ? text : caption + QStringLiteral(": ") + text;
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fputc('\n', stderr);
  // No button can be pressed on standard error, so the caller gets OK.
  return kIdOk;
}

}  // namespace

void SetMessagePresenter(TMessagePresenter p) {
  presenter() = std::move(p);
}

int ShowErrorMessage(const QString& text, const QString& caption) {
  return show(mkError, text, caption);
}

int ShowInfoMessage(const QString& text, const QString& caption) {
  return show(mkInfo, text, caption);
}
