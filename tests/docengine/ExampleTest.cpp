// The engine's example program, which links the engine alone, makes a PDF
// and an RTF document that their readers take.

#include <gtest/gtest.h>
#include <QTemporaryDir>

#include "common/PdfClients.h"
#include "common/RtfTokens.h"

#include "common/TestSupport.h"

namespace {

TEST(DocumentExampleTest, MakesAPdfAndAnRtfDocument) {
  QTemporaryDir dir;
  // The folder is the program's only argument, and both documents are looked for in it. The exit
  // code is asserted first, as there may be nothing to read after a failed run.
  const testsupport::TRunResult run =
      testsupport::Run(testsupport::ProgramPath(QStringLiteral("docengine_example")), {dir.path()});
  ASSERT_EQ(run.ExitCode, 0) << run.Stderr.toStdString();

  const QString pdf = dir.filePath(QStringLiteral("example.pdf"));
  EXPECT_EQ(pdfclients::Info(pdf).value(QStringLiteral("Creator")),
            QStringLiteral("docengine_example"));
  const QString text = pdfclients::Text(pdf);
  for (const char* expected : {"Engine example", "Soil layers", "Clay", "18.5", "Sand"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                            << text.toStdString();

  const TRtfDocument rtf =
      ParseRtf(testsupport::ReadFile(dir.filePath(QStringLiteral("example.rtf"))));
  EXPECT_TRUE(rtf.Balanced);
  // One outline level stands for the single heading, and one "super" for the raised 3 of the unit.
  // The visible text carries no formatting, so the unit reads "kN/m3" there.
  EXPECT_EQ(rtf.Words("outlinelevel").size(), 1u);
  EXPECT_EQ(rtf.Words("super").size(), 1u);
  for (const char* expected : {"Soil layers", "Unit weights in kN/m3", "Clay", "20.0"})
    EXPECT_TRUE(rtf.VisibleText().contains(QString::fromUtf8(expected))) << expected;
}

}  // namespace
