// The main of every test executable: a QCoreApplication (for paths, locale
// and events), a private settings folder, and GoogleTest.

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QTemporaryDir>

// Pulls in the sanitizer settings: the linker takes an archive member only
// for a symbol something needs.
extern "C" const char* __lsan_default_suppressions();
[[maybe_unused]] static const auto* const kSanitizerSettings = &__lsan_default_suppressions;

int main(int argc, char** argv) {
  // Tests never touch the user's own settings.
  QTemporaryDir configHome;
  qputenv("XDG_CONFIG_HOME", configHome.path().toLocal8Bit());
  QCoreApplication app(argc, argv);
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
