/*
 * Checks where log messages go: to the installed sink, to the alert box, or nowhere. Sink, debug
 * switch and alert handler are global, so TearDown resets them.
 */
#include "sharelib/components/VorLogging.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Recorded {
  TLogLevel level;
  QString text;
};

// Writes into a list it does not own, because the logger takes over the sink while the test still
// has to read the lines.
class RecordingSink : public TLogSink {
 public:
  explicit RecordingSink(std::vector<Recorded>* lines) : lines_(lines) {}
  bool Log(TLogLevel level, const QString& text) override {
    lines_->push_back({level, text});
    return true;
  }

 private:
  std::vector<Recorded>* lines_;
};

class LoggingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetLogAlertHandler([this](const QString& text, const QString& caption) {
      alerts.push_back(caption + QLatin1Char('|') + text);
    });
  }
  void TearDown() override {
    // The sink goes first, while the list it points to still exists.
    SetLogger(nullptr);
    SetDebugOutput(false);
    SetLogAlertHandler(nullptr);
  }
  std::vector<Recorded> lines;
  QStringList alerts;
};

TEST_F(LoggingTest, WithoutASinkEverythingIsDroppedButTheAlertBox) {
  EXPECT_FALSE(Trace(QStringLiteral("t")));
  EXPECT_FALSE(Debug(QStringLiteral("d")));
  // The box appears although false is returned; the result speaks for the sink alone.
  EXPECT_FALSE(Log(nullptr, llAlert, QStringLiteral("careful")));
  EXPECT_EQ(alerts, QStringList{QStringLiteral("Log alert|careful")});
}

TEST_F(LoggingTest, TraceReachesTheSinkAndDebugOnlyWhileSwitchedOn) {
  SetLogger(std::make_unique<RecordingSink>(&lines));
  EXPECT_TRUE(TraceFmt("  Shown. Result = %d", 1));
  // Dropped because debug output is still off, which leaves two lines below.
  EXPECT_FALSE(DebugFmt("x=%s", "1"));
  SetDebugOutput(true);
  EXPECT_TRUE(Debug(QStringLiteral("now")));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, llTrace);
  EXPECT_EQ(lines[0].text, QStringLiteral("  Shown. Result = 1"));
  EXPECT_EQ(lines[1].level, llDebug);
}

TEST_F(LoggingTest, AlertShowsTheBoxAndStillAsksTheSink) {
  SetLogger(std::make_unique<RecordingSink>(&lines));
  EXPECT_TRUE(LogFmt(Logger(), llAlert, "disk %s", "full"));
  EXPECT_EQ(alerts.size(), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, QStringLiteral("disk full"));
}

}  // namespace
