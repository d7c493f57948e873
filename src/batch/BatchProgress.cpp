#include "batch/BatchProgress.h"

#include <sys/ioctl.h>
#include <unistd.h>
#include <QLocale>
#include <cwchar>

#include "session/ProgressText.h"

namespace {

constexpr int kBarWidth = 24;
constexpr int kDefaultColumns = 80;
// Below this many columns for the title, the rows give way to it.
constexpr int kShortestTitle = 12;
constexpr std::chrono::milliseconds kRedrawInterval{100};

int terminalColumns(std::FILE* stream) {
  winsize size{};
  if (::ioctl(::fileno(stream), TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return kDefaultColumns;
}

QString number(int n) {
  return QLocale(QLocale::English).toString(n);
}

// The longest start of text that takes at most columns columns.
QString fitted(const QString& text, int columns) {
  int used = 0;
  qsizetype i = 0;
  while (i < text.size()) {
    const bool pair = text[i].isHighSurrogate() && i + 1 < text.size();
    const QString character = text.mid(i, pair ? 2 : 1);
    const int width = DisplayWidth(character);
    if (used + width > columns) break;
    used += width;
    i += character.size();
  }
  return text.left(i);
}

// The title cut to columns, with "..." where it was cut.
QString shortened(const QString& title, int columns) {
  if (DisplayWidth(title) <= columns) return title;
  if (columns <= 3) return fitted(title, columns);
  return fitted(title, columns - 3) + QStringLiteral("...");
}

// Where a chapter's table stands: not begun, being read, being drawn.
int step(const TTableProgress& table) {
  if (table.Rows >= 0) return 2;
  return table.Reading ? 1 : 0;
}

}  // namespace

int DisplayWidth(const QString& text) {
  int width = 0;
  for (const char32_t c : text.toUcs4()) {
    const int w = ::wcwidth(static_cast<wchar_t>(c));
    width += w < 0 ? 1 : w;
  }
  return width;
}

TBatchProgress::TBatchProgress(bool enabled, std::FILE* stream)
    : enabled_(enabled), stream_(stream) {}

TBatchProgress::~TBatchProgress() {
  Finish();
}

QString TBatchProgress::Line(int index, int total, const QString& title,
                             const TTableProgress& table, int columns) {
  // The bar counts the chapters finished and the share of the table drawn;
  // the number names the chapter begun.
  double done = index;
  if (table.Rows > 0) done += static_cast<double>(table.RowsDrawn) / table.Rows;
  const int filled = total > 0 ? static_cast<int>(done * kBarWidth / total) : kBarWidth;
  const QString bar =
      QString(filled, QLatin1Char('#')) + QString(kBarWidth - filled, QLatin1Char('.'));
  const QString head = QStringLiteral("[%1] %2/%3 ").arg(bar).arg(index + 1).arg(total);
  QString rows;
  if (table.Rows >= 0)
    rows = QStringLiteral(" %1/%2 rows").arg(number(table.RowsDrawn), number(table.Rows));
  else if (table.RowsRead > 0)
    rows = QStringLiteral(" reading row %1").arg(number(table.RowsRead));
  else if (table.Reading)
    rows = QStringLiteral(" reading");
  QString text = ShortenChapterTitle(title);
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  text.replace(QLatin1Char('\t'), QLatin1Char(' '));
  // The last column stays free: a line that fills it wraps on some terminals.
  const int room = columns - 1 - DisplayWidth(head);
  if (room - DisplayWidth(rows) < kShortestTitle) rows.clear();
  return fitted(head + shortened(text, room - DisplayWidth(rows)) + rows, columns - 1);
}

void TBatchProgress::Show(int index, int total, const QString& title) {
  index_ = index;
  total_ = total;
  title_ = title;
  table_ = TTableProgress();
  draw();
}

void TBatchProgress::ShowStopping() {
  if (stopping_) return;
  stopping_ = true;
  title_ = QStringLiteral("stopping: writing what was rendered");
  table_ = TTableProgress();
  draw();
}

void TBatchProgress::ShowTable(const TTableProgress& table) {
  // Nothing to show before the first chapter begins.
  if (!enabled_ || stopping_ || total_ == 0) return;
  // A table that begins to be read or drawn is shown at once, however
  // quickly that step is over; within a step the line is redrawn at most
  // ten times a second.
  const auto now = std::chrono::steady_clock::now();
  if (step(table) == step(table_) && now - lastDrawn_ < kRedrawInterval) return;
  table_ = table;
  draw();
}

void TBatchProgress::draw() {
  if (!enabled_) return;
  const QString line = Line(index_, total_, title_, table_, terminalColumns(stream_));
  std::fputs((QStringLiteral("\r") + line + QStringLiteral("\x1b[K")).toLocal8Bit().constData(),
             stream_);
  std::fflush(stream_);
  drawn_ = true;
  lastDrawn_ = std::chrono::steady_clock::now();
}

void TBatchProgress::Finish() {
  if (!drawn_) return;
  std::fputs("\r\x1b[K", stream_);
  std::fflush(stream_);
  drawn_ = false;
}
