/*
 * Turns the chapter elements of a content index into TChapterData entries with a size estimate for
 * the chosen export type. ReadIndex drives the XML reader, builds a small tree while a chapter is
 * open and passes it to NodeLoaded at the end tag. NodeLoaded numbers the element, and
 * CreateChapter checks the path, estimates the file and returns either a chapter or null with a
 * warning. Both rely on directory_, content_ and exportType_, which ReadIndex sets before it
 * parses. Trouble with one chapter becomes a warning, while a broken index ends in an exception.
 */
#include "content/XMLParser.h"

#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <new>
#include <vector>

#include "content/ChapterFiles.h"
#include "content/ReadOnlyFile.h"
#include "settings/ReportExceptions.h"
#include "sharelib/components/VorLogging.h"
#include "sharelib/components/XmlTree.h"

namespace {

const QString kChapter = QStringLiteral("Chapter");
const QString kTableExtension = QStringLiteral(".txt");

// Writes the element's own text first and its children after it, so the order of mixed text and
// elements is not kept. That is enough for an error message.
void writeElement(QXmlStreamWriter& writer, const TXmlElement& element) {
  writer.writeStartElement(element.Name);
  if (!element.Text.isEmpty()) writer.writeCharacters(element.Text);
  for (const auto& child : element.Children)
    writeElement(writer, *child);
  writer.writeEndElement();
}

QString elementXml(const TXmlElement& element) {
  QString xml;
  QXmlStreamWriter writer(&xml);
  writeElement(writer, element);
  return xml;
}

// The extension of the file-name part, from its last ".", in lower case.
QString lowerExtension(const QString& path) {
  // Cutting off the directory first keeps a dot in a directory name from counting: "a.b/Plot" has
  // no extension, "a.b/Plot.TXT" gives ".txt".
  const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? QString() : name.mid(dot).toLower();
}

// The slash stays, so a file name can be appended directly: "/r/index.xml" gives "/r/". A path
// without a slash gives an empty string, since lastIndexOf returns -1.
QString directoryOf(const QString& path) {
  return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Below the index file nothing can exist, whatever happens to the directory.
QString missingFileFor(const QString& indexFile, const QString& file) {
  // For the index "/r/index.xml" and the file "../x/T.txt" the result is "/r/index.xml/T.txt". An
  // empty name, "." or ".." would lead back to the index or its directory once the path is
  // normalised, hence the substitute.
  QString name = file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
    name = QStringLiteral("missing");
  return indexFile + QLatin1Char('/') + name;
}

}  // namespace

// Compares text only and does not look at the disk, so indexFile must be spelled as it was for
// ReadIndex.
bool IsRefusedChapterFile(const QString& indexFile, const QString& path) {
  return path.startsWith(indexFile + QLatin1Char('/'));
}

namespace {

// Keeps warnings and log entries on one line each. A CR LF pair becomes two blanks.
QString oneLine(QString text) {
  text.replace(QLatin1Char('\r'), QLatin1Char(' '));
  text.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return text;
}

}  // namespace

// A child that is present but empty returns an empty string; only an absent one raises the
// exception.
QString GetChildText(const TXmlElement& Element, const QString& Name) {
  const TXmlElement* child = Element.FindChild(Name);
  if (!child) throw EInvalidXMLNode(elementXml(Element));
  return child->Text;
}

// Defined here because the header only declares TContentDirectory, and destroying the unique_ptr
// to it needs the complete type.
TXMLParser::TXMLParser() = default;
TXMLParser::~TXMLParser() = default;

// The old results go before the file is opened, so a failed open leaves an empty list. After an
// XML error the list still holds the chapters that ended before the faulty place.
void TXMLParser::ReadIndex(const QString& FileName, TExportType ExportType) {
  chapters_.Clear();
  warnings_.clear();
  chapterElements_ = 0;
  indexFile_ = FileName;
  directory_ = directoryOf(FileName);
  content_ = std::make_unique<TContentDirectory>(directory_);
  exportType_ = ExportType;

  TReadOnlyFile file(FileName, TReadOnlyFile::lkShared);
  file.CheckOpen(FileName);
  QFile device;
  // The device borrows the descriptor of file and leaves it open, so file must be declared first
  // and outlive the reader.
  if (!device.open(file.Handle(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
    throw EFOpenError(FileName, device.errorString());
  QXmlStreamReader reader(&device);
  reader.setNamespaceProcessing(false);

  // Only elements inside a chapter are kept, as a small tree; the others
  // are counted by null entries so that every end tag finds its start.
  std::unique_ptr<TXmlElement> chapter;
  std::vector<TXmlElement*> open;
  bool sawRoot = false;
  QString rootName;
  while (!reader.atEnd()) {
    switch (reader.readNext()) {
      case QXmlStreamReader::StartElement: {
        if (!sawRoot) rootName = reader.qualifiedName().toString();
        sawRoot = true;
        // Checked before anything is pushed, which bounds the recursion over the tree. The raised
        // error makes atEnd() true, so the loop stops and the error is reported below.
        if (static_cast<int>(open.size()) >= kMaxXmlDepth) {
          reader.raiseError(QStringLiteral("Elements are nested too deeply."));
          break;
        }
        TXmlElement* parent = open.empty() ? nullptr : open.back();
        const QStringView name = reader.qualifiedName();
        if (!parent && name != kChapter) {
          open.push_back(nullptr);
          break;
        }
        auto element = std::make_unique<TXmlElement>();
        element->Name = name.toString();
        open.push_back(element.get());
        // The tree owns the element, and open keeps a plain pointer to it. Inside a chapter the
        // parent is never null, so a nested element cannot replace the outer chapter.
        if (parent)
          parent->Children.push_back(std::move(element));
        else
          chapter = std::move(element);
        break;
      }
      case QXmlStreamReader::EndElement: {
        if (open.empty()) break;
        const TXmlElement* element = open.back();
        open.pop_back();
        // A chapter nested in another is loaded at its own end tag, ahead of the outer one. The
        // tree is freed only when the outermost chapter ends, after its last use.
        if (element && element->Name == kChapter) NodeLoaded(*element);
        if (element && element == chapter.get()) chapter.reset();
        break;
      }
      case QXmlStreamReader::Characters:
        // Text can arrive in several pieces, so it is appended to the innermost open element.
        if (!open.empty() && open.back()) open.back()->Text += reader.text();
        break;
      default:
        break;
    }
  }
  content_.reset();
  if (reader.hasError())
    throw EContentIndexError(
        QStringLiteral("The content index \"%1\" is not valid XML: line %2, column %3: %4")
            .arg(FileName)
            .arg(reader.lineNumber())
            .arg(reader.columnNumber())
            .arg(oneLine(reader.errorString())));
  if (!sawRoot)
    throw EContentIndexError(
        QStringLiteral("The content index \"%1\" has no root element.").arg(FileName));
  // Prepended, because the warnings about single chapters were already collected during parsing.
  if (rootName != QLatin1String("Report"))
    warnings_.prepend(QStringLiteral("the content index \"%1\" has the root element <%2>, not "
                                     "<Report>")
                          .arg(FileName, rootName));
  // Also true when chapter elements were met but each was left out.
  if (chapters_.Count() == 0)
    warnings_ << QStringLiteral("the content index \"%1\" names no chapters").arg(FileName);
}

// Counting comes first, so a chapter that is left out still uses up its number: if the second of
// three fails, warnings about the last one say "chapter 3".
void TXMLParser::NodeLoaded(const TXmlElement& Node) {
  ++chapterElements_;
  if (auto chapter = CreateChapter(Node)) chapters_.Add(std::move(chapter));
}

std::shared_ptr<TChapterData> TXMLParser::CreateChapter(const TXmlElement& Chapter) {
  try {
    const QString number = GetChildText(Chapter, QStringLiteral("Number"));
    const QString description = GetChildText(Chapter, QStringLiteral("Description"));
    const QString file = GetChildText(Chapter, QStringLiteral("File"));
    QString path = directory_ + file;
    const QString chapter =
        QStringLiteral("chapter %1 \"%2\"").arg(chapterElements_).arg(description);
    // This test must come before the calls below that look at the file. A refused path is replaced
    // and skips the existence checks, so it gets one warning, not two.
    if (!content_->Contains(path)) {
      Trace(QStringLiteral("Chapter file outside the content directory, treated as missing: %1")
                .arg(path));
      warnings_ << QStringLiteral(
                       "%1: the file \"%2\" lies outside the content directory and is "
                       "not read")
                       .arg(chapter, file);
      path = missingFileFor(indexFile_, file);
    } else if (lowerExtension(path) == kTableExtension) {
      const QFileInfo info(path);
      if (!info.exists())
        warnings_ << QStringLiteral(
                         "%1: the table file \"%2\" does not exist; the chapter has no "
                         "table")
                         .arg(chapter, path);
      else if (!info.isFile())
        warnings_ << QStringLiteral(
                         "%1: the table file \"%2\" is no regular file; the chapter has "
                         "no table")
                         .arg(chapter, path);
    }
    const qint64 fileSize = GetFileSize(path);
    int rows = 1;
    // Worked out from the final path. A refused "../T.TXT" keeps its name and still counts as a
    // table.
    const bool isTable = lowerExtension(path) == kTableExtension;
    TTableEstimate table;
    if (isTable) {
      try {
        table = EstimateTable(path);
      } catch (const EReportError& error) {
        // The chapter stays, estimated as an empty table: the run meets the
        // file again and names it, where a chapter left out would vanish
        // from the report without a word.
        Trace(QStringLiteral("Chapter file not estimated: %1").arg(oneLine(error.Message())));
      }
      rows = table.Rows;
    }
    const double size = ExportFormat(exportType_).ChapterSize(fileSize, table.Cells, isTable);
    return std::make_shared<TChapterData>(number, rows, size, path, description);
  } catch (const std::bad_alloc&) {
    // bad_alloc derives from std::exception, so without this clause the last handler would report
    // exhausted memory as a faulty chapter and carry on.
    throw;
  } catch (const EReportError& error) {
    Trace(QStringLiteral("Chapter left out: %1").arg(oneLine(error.Message())));
    warnings_ << QStringLiteral("chapter %1 of the content index is left out: %2")
                     .arg(chapterElements_)
                     .arg(oneLine(error.Message()));
  } catch (const std::exception& error) {
    Trace(QStringLiteral("Chapter left out: %1").arg(QString::fromUtf8(error.what())));
    warnings_ << QStringLiteral("chapter %1 of the content index is left out: %2")
                     .arg(chapterElements_)
                     .arg(QString::fromUtf8(error.what()));
  }
  return nullptr;
}
