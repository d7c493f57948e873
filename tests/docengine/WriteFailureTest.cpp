// A disk that fills up while a long document is written: the error names the
// file, and the earlier report is still there.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <QDir>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <memory>

#include "common/TestSupport.h"
#include "docengine/DocumentError.h"
#include "docengine/PdfEngine.h"
#include "docengine/RtfEngine.h"

namespace {

// Files of this process cannot grow beyond limit bytes while it lives.
class TFileSizeLimit {
 public:
  explicit TFileSizeLimit(rlim_t limit) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit lowered = saved_;
    lowered.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~TFileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

void writeLongTable(TgtCustomDocumentEngine& engine) {
  for (int page = 0; page < 40; ++page) {
    engine.OpenTable(4, 0, 0);
    for (int r = 0; r < 30; ++r) {
      engine.BeginTableRow();
      for (int c = 0; c < 4; ++c)
        engine.WriteCellText(c, QStringLiteral("cell %1 %2 %3").arg(page).arg(r).arg(c));
    }
    engine.CloseTable();
    engine.StartNewPage();
  }
  engine.FinishDocument();
}

}  // namespace

TEST(WriteFailureTest, AFullDiskFailsTheDocumentAndKeepsTheEarlierFile) {
  // The RTF writer and both PDF writers (cairo's and the one that writes PDF
  // operators itself, picked from the environment when the engine is made).
  for (const char* writer : {"rtf", "cairo", "direct"}) {
    const bool pdf = std::strcmp(writer, "rtf") != 0;
    QTemporaryDir dir;
    const QString file =
        dir.filePath(pdf ? QStringLiteral("report.pdf") : QStringLiteral("report.rtf"));
    testsupport::WriteFile(file, "earlier report");
    std::unique_ptr<TgtCustomDocumentEngine> engine;
    if (pdf) {
      qputenv("REPORTGEN_PDF_WRITER", writer);
      engine = std::make_unique<TgtPDFEngine>();
      qunsetenv("REPORTGEN_PDF_WRITER");
    } else {
      engine = std::make_unique<TgtRTFEngine>();
    }
    engine->Preferences().ProcessAfterEachPage = true;
    engine->SetFileName(file);
    {
      TFileSizeLimit limit(20000);
      engine->StartDocument();
      try {
        writeLongTable(*engine);
        ADD_FAILURE() << "no error, " << writer;
      } catch (const EDocumentFileError& error) {
        EXPECT_TRUE(error.Message().contains(file)) << error.what();
        // The system's reason, not Qt's "Unknown error" of a failed buffer.
        EXPECT_TRUE(error.Message().contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
            << error.what();
      }
      // The generator finishes the document after an error: still no file.
      EXPECT_THROW(engine->FinishDocument(), EDocumentError) << writer;
    }
    engine.reset();
    EXPECT_EQ(testsupport::ReadFile(file), QByteArray("earlier report")) << writer;
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << writer;
  }
}
