/*
 * Lays PDF objects one after another in a temporary file and remembers where each begins, so that
 * the closing table can point at them. Open starts the file, Reserve hands out numbers, the object
 * writers record position_ and append through write(), and Close adds the table and commits.
 * position_ counts buffered bytes too, so it can run ahead of what the device holds. A failed
 * write goes through fail(), which drops the file before it throws.
 */
#include "docengine/pdf/PdfFile.h"

#include <QFileInfo>

#include <cstdio>

#include "docengine/DocumentError.h"
#include "docengine/output/WriteFailure.h"
#include "docengine/pdf/PdfSyntax.h"

namespace docengine {

namespace {

// The second line's bytes above 127 tell transfer programs the file is binary.
constexpr std::string_view kHeader = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n";
// Small objects gather here and reach the file in few writes.
constexpr std::size_t kBuffered = 1 << 16;

}  // namespace

TPdfFile::~TPdfFile() {
  Discard();
}

void TPdfFile::Open(const QString& fileName) {
  Discard();
  fileName_ = fileName;
  if (!file_.Open(QFileInfo(fileName).absolutePath()))
    throw EDocumentFileError(
        QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, file_.ErrorString()));
  // Entry 0 heads the table's list of free objects, so the first Reserve returns 1.
  offsets_.assign(1, 0);
  position_ = 0;
  buffer_.clear();
  write(kHeader);
}

int TPdfFile::Reserve() {
  offsets_.push_back(0);
  return static_cast<int>(offsets_.size() - 1);
}

void TPdfFile::write(std::string_view bytes) {
  if (!file_.IsOpen()) fail(QStringLiteral("The document was abandoned after an error."));
  position_ += static_cast<long long>(bytes.size());
  if (buffer_.size() + bytes.size() <= kBuffered) {
    buffer_.append(bytes);
    return;
  }
  auto put = [this](std::string_view data) {
    const auto size = static_cast<qint64>(data.size());
    if (size > 0 && file_.Device().write(data.data(), size) != size)
      fail(WriteFailure(file_.Device()));
  };
  // Gathered bytes go out before the new ones, or the recorded offsets would no longer match. Then
  // a piece of 65536 bytes or more skips the buffer.
  put(buffer_);
  buffer_.clear();
  if (bytes.size() >= kBuffered)
    put(bytes);
  else
    buffer_.append(bytes);
}

void TPdfFile::WriteObject(int object, std::string_view body) {
  // The header comes first, so no object starts at 0 and that value can mean unwritten.
  offsets_[static_cast<std::size_t>(object)] = position_;
  std::string head;
  AppendInteger(head, object);
  head += " 0 obj\n";
  write(head);
  write(body);
  write("\nendobj\n");
}

void TPdfFile::WriteStream(int object, std::string_view dictionary, std::string_view data,
                           bool compressed) {
  std::string head = "<<";
  head += dictionary;
  if (compressed) head += "/Filter/FlateDecode";
  // The length covers the data alone, not the line break before endstream.
  head += "/Length ";
  AppendInteger(head, static_cast<long long>(data.size()));
  head += ">>\nstream\n";
  offsets_[static_cast<std::size_t>(object)] = position_;
  std::string number;
  AppendInteger(number, object);
  number += " 0 obj\n";
  write(number);
  write(head);
  write(data);
  write("\nendstream\nendobj\n");
}

void TPdfFile::Close(int catalog, int info, const QString& fileName) {
  const long long xref = position_;
  std::string table = "xref\n0 ";
  AppendInteger(table, static_cast<long long>(offsets_.size()));
  table += "\n0000000000 65535 f \n";
  // An entry takes exactly 20 bytes, plus the terminating zero: offset 15 gives "0000000015 00000
  // n " and a line feed.
  char entry[21];
  for (std::size_t i = 1; i < offsets_.size(); ++i) {
    // An object numbered but never written (a font after a failure) is free.
    if (offsets_[i] == 0)
      table += "0000000000 65535 f \n";
    else {
      std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", offsets_[i]);
      table += entry;
    }
  }
  table += "trailer\n<</Size ";
  AppendInteger(table, static_cast<long long>(offsets_.size()));
  table += "/Root ";
  AppendReference(table, catalog);
  table += "/Info ";
  AppendReference(table, info);
  table += ">>\nstartxref\n";
  AppendInteger(table, xref);
  table += "\n%%EOF\n";
  write(table);
  // write() may have left the end of the table in the buffer.
  const auto size = static_cast<qint64>(buffer_.size());
  if (size > 0 && file_.Device().write(buffer_.data(), size) != size)
    fail(WriteFailure(file_.Device()));
  buffer_.clear();
  fileName_ = fileName;
  if (!file_.Commit(fileName)) fail(file_.ErrorString());
}

void TPdfFile::fail(const QString& reason) {
  Discard();
  throw EDocumentFileError(QStringLiteral("Cannot write file \"%1\". %2").arg(fileName_, reason));
}

void TPdfFile::Discard() noexcept {
  file_.Discard();
  buffer_.clear();
}

}  // namespace docengine
