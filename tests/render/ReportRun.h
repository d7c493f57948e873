#pragma once

#include <QString>

#include "content/WorkControl.h"
#include "render/ContentFixture.h"
#include "render/GeneratorThread.h"
#include "settings/Models.h"

// Sets the report's description and DejaVu Sans 10 as its main font (a font
// every machine with the test dependencies has).
inline void SetDescriptionAndDejaVu(TReportModel& model, const QString& description) {
  model.Description = description;
  TFont font;
  font.Name = QStringLiteral("DejaVu Sans");
  font.Size = 10;
  model.SetMainFont(font);
}

// Makes the report of a content fixture as the batch tool does, with the
// model's options, into fixture.OutputDir(); returns the report path.
inline QString MakeReport(TContentFixture& fixture, TReportModel& model, TExportType type,
                          bool removeContent = false, TGeneratorThread* generatorOut = nullptr) {
  fixture.WriteIndex();
  QDir().mkpath(fixture.OutputDir());
  model.ExportType = type;
  model.SetContentFile(fixture.IndexFile());
  model.SetOutputDir(fixture.OutputDir());
  if (model.ProjectFileName.isEmpty()) model.ProjectFileName = QStringLiteral("Dam");
  model.UpdateOutputFileName();
  if (type == etHTML) QDir().mkpath(model.ReportFileName() + QStringLiteral("/content"));
  TWorkControl work;
  TGeneratorThread local(model, work);
  TGeneratorThread& generator = generatorOut ? *generatorOut : local;
  generator.RemoveContent = removeContent;
  generator.LoadChapters();
  generator.Start();
  return model.ReportFileName();
}
