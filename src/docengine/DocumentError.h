#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The base of the engine's errors: one English line that says what failed;
// what() gives it in UTF-8.
class EDocumentError : public std::exception {
 public:
  explicit EDocumentError(QString message)
      : message_(std::move(message)), utf8_(message_.toUtf8()) {}
  const QString& Message() const noexcept { return message_; }
  const char* what() const noexcept override { return utf8_.constData(); }

 private:
  QString message_;
  QByteArray utf8_;
};

// A call the document engine cannot carry out in its present state (text
// before the document is started, a cell outside the table ...).
class EDocumentEngineError : public EDocumentError {
 public:
  using EDocumentError::EDocumentError;
};

// The document's file cannot be created or written; the message names the
// file and the system's reason.
class EDocumentFileError : public EDocumentError {
 public:
  using EDocumentError::EDocumentError;
};
