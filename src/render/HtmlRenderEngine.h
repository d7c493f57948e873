#pragma once

#include <vector>

#include "docengine/Alignment.h"
#include "render/HTMLEngine.h"
#include "render/RenderEngine.h"

// The HTML report: a page per chapter with a contents entry, long tables
// continued on further pages of 500 rows, pictures beside the pages; the
// HTML engine writes every file when the report is finished.
class THtmlRenderEngine final : public TRenderEngine {
 public:
  THtmlRenderEngine(TReportModel& model, TWorkControl& work)
      : TRenderEngine(model, work), html_(model, work) {}

  void Setup() override;
  void BeginDocument() override {}
  void WriteTitlePage() override;
  void WriteContents(const QStringList& chapterTitles) override;
  void NewPage() override {}
  void Finish() override;

 protected:
  void WriteChapterTitle(const QString& title) override;
  // A page shows any number of columns; the cells' texts are written as
  // they are, not measured.
  TTableReading TableReading() const override {
    TTableReading reading;
    reading.LongestCells = false;
    return reading;
  }
  void WriteTable(TTableData& table) override;
  void WritePicture(const QString& fileName) override;
  void EndChapter() override {}

 private:
  void writeRow(const TTableData& table, int row);

  THTMLEngine html_;
  std::vector<TgtHAlignment> alignments_;
  bool aligned_ = false;
};
