#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class THTMLEngine;

// One page of the HTML report: a list of text lines, written as UTF-8 with a
// byte-order mark, each line followed by CR LF. The lines are kept as one
// text, so that a page of thousands of table lines costs a few allocations.
class THtmlPage {
 public:
  explicit THtmlPage(THTMLEngine* engine) : Engine(engine) {}

  // Appends line and returns its index; an empty line is not added (-1).
  int Add(const QString& line);
  // Writes the page, replacing an existing file; EInOutError when it cannot.
  void Save() const;
  void Clear();

  int LineCount() const { return lineCount_; }
  // The length of the text in memory, in UTF-16 code units.
  qsizetype TextSize() const { return text_.size(); }
  QStringList Lines() const;
  // The page's text: its lines, each followed by CR LF, in UTF-8.
  QByteArray Text() const { return text_.toUtf8(); }

  THTMLEngine* Engine;
  QString FileName;

 private:
  QString text_;
  int lineCount_ = 0;
};

// Writes bytes to path (UTF-8 with a byte-order mark when bom is set),
// completely or not at all; EInOutError naming the file when it cannot.
void SaveTextFile(const QString& path, const QByteArray& bytes, bool bom);
// The same for a text made in parts: produce hands each part to its sink.
// An exception from produce leaves the file as it was.
using TTextSink = std::function<void(const QByteArray&)>;
void SaveTextFile(const QString& path, bool bom,
                  const std::function<void(const TTextSink&)>& produce);
