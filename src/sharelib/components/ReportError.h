#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one base of every exception the program raises itself. It carries a
// user-facing message; what() gives the same text in UTF-8.
class EReportError : public std::exception {
 public:
  explicit EReportError(QString message);
  const QString& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return utf8_.constData(); }

 private:
  QString message_;
  QByteArray utf8_;
};

// A failed file operation (opening, reading or writing a file).
class EInOutError : public EReportError {
 public:
  using EReportError::EReportError;
};

// A plain failure that fits no other kind, such as the refusal to delete a
// ".PUF" file.
class EGeneralError : public EReportError {
 public:
  using EReportError::EReportError;
};

// Memory or another system resource ran out while a report was made; the
// generator answers these with its "report is too big" message.
class EOutOfMemory : public EReportError {
 public:
  using EReportError::EReportError;
};
class EOutOfResources : public EReportError {
 public:
  using EReportError::EReportError;
};
