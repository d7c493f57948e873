// The main of every test executable: a QCoreApplication (for paths, locale
// and events), a private settings folder, and GoogleTest.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTemporaryDir>

// The leak checker of the sanitizer build reads its suppressions from the
// program: fontconfig and pango keep their caches until the process ends,
// which are no allocations of ours.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango\nleak:libharfbuzz\n";
}

int main(int argc, char** argv) {
  // Tests never touch the user's own settings.
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
