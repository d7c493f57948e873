#include "batch/BatchProgress.h"

#include "app/core/ProgressText.h"

namespace {
constexpr int kBarWidth = 24;
}

TBatchProgress::TBatchProgress(bool enabled, std::FILE* stream)
    : enabled_(enabled), stream_(stream) {}

TBatchProgress::~TBatchProgress() {
  Finish();
}

void TBatchProgress::Show(int index, int total, const QString& title) {
  if (!enabled_) return;
  // The bar counts the chapters finished; the number names the one begun.
  const int filled = total > 0 ? index * kBarWidth / total : kBarWidth;
  const QString bar =
      QString(filled, QLatin1Char('#')) + QString(kBarWidth - filled, QLatin1Char('.'));
  QString text = ShortenChapterTitle(title);
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  const QString line =
      QStringLiteral("\r[%1] %2/%3 %4\x1b[K").arg(bar).arg(index + 1).arg(total).arg(text);
  std::fputs(line.toLocal8Bit().constData(), stream_);
  std::fflush(stream_);
  drawn_ = true;
}

void TBatchProgress::Finish() {
  if (!drawn_) return;
  std::fputs("\r\x1b[K", stream_);
  std::fflush(stream_);
  drawn_ = false;
}
