// Times a long table the way the report generator draws one: the table is
// closed and reopened with its header row on every page, the footer is
// rewritten before each break, rows are shaded by the cell-drawing event and
// columns fit their content.
//
//   bench_docengine pdf|rtf ROWS OUTPUT
//
// Prints the elapsed time and the peak resident memory.

#include <sys/resource.h>
#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <cstdio>
#include <memory>

#include "docengine/PdfEngine.h"
#include "docengine/RtfEngine.h"

namespace {

constexpr int kColumns = 8;
constexpr TgtColor kSilver = docengine::ColorOf(0xC0, 0xC0, 0xC0);

QString cellText(long row, int column) {
  switch (column % 4) {
    case 0:
      return QStringLiteral("Section %1").arg(row % 977);
    case 1:
      return QString::number(row * 37 % 1000003);
    case 2:
      return QString::number((row * 7919 % 100000) / 97.0, 'f', 3);
    default:
      return QString::number(-(row * 131 % 99991) / 7.0, 'f', 4);
  }
}

void setUp(TgtCustomDocumentEngine& engine, const QString& fileName) {
  engine.Preferences().ProcessAfterEachPage = true;
  engine.Page().SetPaperSize(TgtPaperSize::Custom);
  engine.Page().SetWidth(793.7);
  engine.Page().SetHeight(1122.52);
  engine.Page().SetOrientation(TgtOrientation::Landscape);
  engine.Page().SetLeftMargin(132);
  engine.Page().SetRightMargin(94);
  engine.Page().SetTopMargin(94);
  engine.Page().SetBottomMargin(94);
  engine.SetFileName(fileName);
  TgtFont header;
  header.Size = 10;
  const double hh = engine.MeasureText(QStringLiteral("Benchmark"), header).Height + 10;
  engine.Page().SetHeaderHeight(hh);
  engine.Page().SetFooterHeight(hh);
  engine.TableSettings().ColumnsFitContent = true;
  engine.TableSettings().CellPadding = {2, 5, 5, 5};
  engine.TextFormatting().SpaceBefore = 2;
  engine.SetOnCellDraw([](TgtCustomDocumentEngine&, int row, int, TgtPen&, TgtBrush& brush,
                          TgtFont& font, TgtFrame&, TgtHAlignment&) {
    font.Bold = row == 0;
    brush.Color = row % 2 == 0 ? kSilver : docengine::kWhite;
  });
}

void writeFooter(TgtCustomDocumentEngine& engine, bool pageNumbers) {
  engine.ClearFooterBand();
  engine.OpenFooterBand();
  engine.OpenParagraph();
  if (pageNumbers) engine.WriteText(QString::number(engine.CurrentPageNumber()));
  engine.CloseParagraph();
  engine.CloseFooterBand();
}

void openTable(TgtCustomDocumentEngine& engine, double y) {
  TgtColumnList* columns = engine.OpenTable(kColumns, 0, y);
  engine.BeginTableRow();
  for (int c = 0; c < kColumns; ++c) {
    engine.WriteCellText(c, QStringLiteral("Column %1").arg(c + 1));
    (*columns)[c].Width = 100;
    (*columns)[c].Alignment = c % 4 == 0 ? haLeft : haRight;
  }
}

long peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// User and system time of the process (RUSAGE_SELF) or of the calling
// thread (RUSAGE_THREAD; the PDF writer renders on a thread of its own):
// steadier than the clock on a busy machine.
double cpuSeconds(int who = RUSAGE_SELF) {
  rusage usage{};
  getrusage(who, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double mainThreadSeconds() {
  return cpuSeconds(RUSAGE_THREAD);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: bench_docengine pdf|rtf ROWS OUTPUT\n");
    return 2;
  }
  const bool pdf = QString::fromLocal8Bit(argv[1]) == QStringLiteral("pdf");
  const long rows = QString::fromLocal8Bit(argv[2]).toLong();
  const QString output = QString::fromLocal8Bit(argv[3]);

  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<TgtCustomDocumentEngine> engine;
  if (pdf)
    engine = std::make_unique<TgtPDFEngine>();
  else
    engine = std::make_unique<TgtRTFEngine>();
  setUp(*engine, output);
  engine->StartDocument();
  engine->TextFormatting().ParagraphAlignment = haRight;
  engine->OpenHeaderBand();
  engine->OpenParagraph();
  engine->WriteText(QStringLiteral("Benchmark of a long table"));
  engine->CloseParagraph();
  engine->CloseHeaderBand();
  engine->TextFormatting().ParagraphAlignment = haGeneral;

  // The generator's own page arithmetic: rows of rh pixels below the title
  // until three lines above the footer band's top.
  const double w = engine->MeasureText(QStringLiteral("W"), engine->Font()).Height;
  const double rh = 5 + w + 5;
  const TgtPageSettings& page = engine->Page();
  const double contentHeight =
      page.Height() - page.TopMargin() - page.BottomMargin() - page.HeaderHeight() - 3 * w;
  double posY = rh;
  openTable(*engine, posY);
  posY += 2 * rh;
  for (long r = 1; r <= rows; ++r) {
    if (rh + posY > contentHeight) {
      engine->CloseTable();
      writeFooter(*engine, pdf);
      engine->StartNewPage();
      posY = rh;
      openTable(*engine, 0);
    }
    engine->BeginTableRow();
    for (int c = 0; c < kColumns; ++c)
      engine->WriteCellText(c, cellText(r, c));
    posY += rh;
  }
  engine->CloseTable();
  writeFooter(*engine, pdf);
  const int pages = engine->CurrentPageNumber();
  engine->FinishDocument();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s rows=%ld pages=%d time=%.2fs cpu=%.2fs (calling thread %.2fs) peak=%ldMB\n",
              pdf ? "pdf" : "rtf", rows, pages, seconds, cpuSeconds(), mainThreadSeconds(),
              peakMegabytes());
  return 0;
}
