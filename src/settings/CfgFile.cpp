/*
 * Stores the report options as XML and restores them, putting up with damaged values. Serialize
 * builds the text in memory with a small indenting writer, and Save puts it in place as a whole
 * file. Load parses the file into a tree and hands the root to LoadFromNode, which takes each
 * value through a reader with a fallback, checks the range where one applies and sets it on the
 * model. The readers use their fallback without a message; a value out of range adds a line to the
 * list that the caller gets.
 */
#include "settings/CfgFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <cmath>

#include "settings/Models.h"
#include "settings/SettingsBounds.h"
#include "sharelib/components/VorLogging.h"

namespace {

// Used for writing; loading does not compare the root's name.
const QString kRootName = QStringLiteral("ReportGenerator");

// ---- writing ---------------------------------------------------------------

// At most six significant digits, "." as separator, no trailing zeros, no
// point for whole numbers and no leading zero below one: 132, 1122.52, .5.
QString formatDecimal(double value) {
  // Infinity and NaN have no decimal form that readDecimal would take back, so both are written as
  // zero.
  if (!std::isfinite(value)) return QStringLiteral("0");
  QString text = QString::number(value, 'g', 6);
  // With six digits, %g turns to an exponent from about a million up and below 0.0001: 1234567
  // gives 1.23457e+06, which is written as 1234567 here.
  if (text.contains(QLatin1Char('e'))) {
    // Out of the range that %g writes plainly: write all digits instead.
    text = QString::number(value, 'f', 6);
    if (text.contains(QLatin1Char('.'))) {
      // The loop stops at the point, so the zeros of a whole number survive: 2000000.000000 is cut
      // to "2000000." and then loses its point.
      while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
      if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
  }
  // A plain 0 has no point and stays; 0.5 becomes .5 and, in the next line, -0.5 becomes -.5.
  if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
  if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
  return text;
}

// Pads to eight hexadecimal digits after a $, the mark by which readInteger knows the base. Red is
// in the lowest byte, so pure red is $000000FF.
QString colorText(TColor color) {
  return QLatin1Char('$') + QStringLiteral("%1").arg(color, 8, 16, QLatin1Char('0')).toUpper();
}

// readBoolean goes by the first letter, so these words must keep beginning with T and F.
QString boolText(bool value) {
  return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Collects the document in memory, with two spaces of indent per open element. Open and Close have
// to come in pairs with the same name, as nothing checks the nesting.
class TXmlWriter {
 public:
  void Open(const QString& name) {
    line(QLatin1Char('<') + name + QLatin1Char('>'));
    ++depth_;
  }
  void Close(const QString& name) {
    // Lowered before the line is written, so that the closing tag stands under its opening one.
    --depth_;
    line(QStringLiteral("</") + name + QLatin1Char('>'));
  }
  void Value(const QString& name, const QString& value) {
    // Only the value is escaped, so an ampersand in a font name is stored as an entity. The name
    // goes in as it is and must be a valid element name.
    line(QLatin1Char('<') + name + QLatin1Char('>') + value.toHtmlEscaped() + QStringLiteral("</") +
         name + QLatin1Char('>'));
  }
  // Enumerations and byte fields also arrive here by integer conversion, and so are stored as
  // numbers.
  void Value(const QString& name, long long value) { Value(name, QString::number(value)); }
  void Decimal(const QString& name, double value) { Value(name, formatDecimal(value)); }

  QString Text() const { return text_; }

 private:
  void line(const QString& content) {
    text_ += QString(depth_ * 2, QLatin1Char(' ')) + content + QStringLiteral("\r\n");
  }
  QString text_ = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
  int depth_ = 0;
};

// ---- reading ---------------------------------------------------------------

const TXmlElement* child(const TXmlElement* parent, const char* name) {
  // A null parent yields null, so the readers treat a missing section like a missing value.
  return parent ? parent->FindChild(QString::fromLatin1(name)) : nullptr;
}

long long readInteger(const TXmlElement* parent, const char* name, long long fallback) {
  const TXmlElement* element = child(parent, name);
  if (!element) return fallback;
  const QString text = element->Text.trimmed();
  bool ok = false;
  long long value = text.startsWith(QLatin1Char('$')) ? text.mid(1).toLongLong(&ok, 16)
                                                      : text.toLongLong(&ok, 10);
  return ok ? value : fallback;
}

double readDecimal(const TXmlElement* parent, const char* name, double fallback) {
  const TXmlElement* element = child(parent, name);
  if (!element) return fallback;
  QString text = element->Text.trimmed();
  // Lets a decimal comma pass as well: 12,5 is read as 12.5.
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok && std::isfinite(value) ? value : fallback;
}

// Looks at the first character alone, without trimming: yes and True are true, no and False are
// false, while 1, or a word after a space, gives fallback.
bool readBoolean(const TXmlElement* parent, const char* name, bool fallback) {
  const TXmlElement* element = child(parent, name);
  if (!element || element->Text.isEmpty()) return fallback;
  const QChar first = element->Text.front().toUpper();
  if (first == QLatin1Char('T') || first == QLatin1Char('Y')) return true;
  if (first == QLatin1Char('F') || first == QLatin1Char('N')) return false;
  return fallback;
}

// Wraps rather than clamps: 256 becomes 0 and -1 becomes 255, so a later range check needs only an
// upper end.
std::uint8_t lowByte(long long value) {
  return static_cast<std::uint8_t>(value & 0xFF);
}

// A value outside [lowest, highest] gives way to fallback, and problems
// says so.
double bounded(double value, double lowest, double highest, double fallback, const QString& what,
               const QString& unit, QStringList& problems) {
  if (value >= lowest && value <= highest) return value;
  // One arg call takes all six texts, so that a percent sign within one of them is not mistaken
  // for a place mark.
  problems << QStringLiteral("%1 %2 %3 is out of range (%4 to %5 %3); %6 %3 is used instead")
                  .arg(what, formatDecimal(value), unit, formatDecimal(lowest),
                       formatDecimal(highest), formatDecimal(fallback));
  return fallback;
}

// Zero passes, as a margin may be zero; a paper size of zero is left to the page test that ends
// LoadFromNode.
double boundedLength(double value, double fallback, const QString& what, QStringList& problems) {
  return bounded(value, 0, kLongestLengthPx, fallback, what, QStringLiteral("px"), problems);
}

// Black 14-point Arial stands when the element is missing; a present element replaces it value by
// value, each with its own fallback.
TFont readMainFont(const TXmlElement* fontElement, QStringList& problems) {
  TFont font;
  font.Style = 0;
  font.Name = QStringLiteral("Arial");
  font.Color = clBlack;
  font.Size = 14;
  font.Charset = DEFAULT_CHARSET;
  if (!fontElement) return font;
  if (const TXmlElement* name = child(fontElement, "Name")) font.Name = name->Text;
  font.Color = static_cast<TColor>(readInteger(fontElement, "Color", 0));
  // Tested as a double before the cast to int, so that a huge number in the file is replaced
  // rather than cut down to some other size.
  font.Size = static_cast<int>(bounded(
      static_cast<double>(readInteger(fontElement, "Size", 14)), kSmallestFontSize,
      kLargestFontSize, 14, QStringLiteral("the font size"), QStringLiteral("points"), problems));
  font.Charset = lowByte(readInteger(fontElement, "CharSet", DEFAULT_CHARSET));
  font.SetStyle(fsBold, readBoolean(fontElement, "Bold", false));
  font.SetStyle(fsItalic, readBoolean(fontElement, "Italic", false));
  font.SetStyle(fsUnderline, readBoolean(fontElement, "Underline", false));
  font.SetStyle(fsStrikeOut, readBoolean(fontElement, "Strikeout", false));
  return font;
}

}  // namespace

QString ConfigFolder() {
  const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (base.isEmpty()) return QStringLiteral(".");
  return base + QStringLiteral("/Vorlan/Output");
}

// The result of mkpath is not looked at: without the folder, Save fails and reports it.
TCfgFile::TCfgFile() {
  const QString folder = ConfigFolder();
  QDir().mkpath(folder);
  fileName_ = folder + QStringLiteral("/config.xml");
}

TCfgFile::TCfgFile(QString fileName) : fileName_(std::move(fileName)) {}

// Width and Height hold the custom size even when PageIndex selects another, so that it is kept
// between runs. The header, content and chapter fonts are not stored, since SetMainFont derives
// them on loading.
QByteArray TCfgFile::Serialize(const TReportModel& model, const TStandardPageSizes& pageSizes) {
  TXmlWriter xml;
  xml.Open(kRootName);
  xml.Value(QStringLiteral("ExportType"), model.ExportType);
  xml.Value(QStringLiteral("MeasureUnit"), model.PageSettings.MeasureUnit());
  const TFont& font = model.MainFont;
  xml.Open(QStringLiteral("MainFont"));
  xml.Value(QStringLiteral("Name"), font.Name);
  xml.Value(QStringLiteral("Color"), colorText(font.Color));
  xml.Value(QStringLiteral("Size"), font.Size);
  xml.Value(QStringLiteral("Charset"), font.Charset);
  xml.Value(QStringLiteral("Bold"), boolText(font.Bold()));
  xml.Value(QStringLiteral("Italic"), boolText(font.Italic()));
  xml.Value(QStringLiteral("Underline"), boolText(font.Underline()));
  xml.Value(QStringLiteral("Strikeout"), boolText(font.StrikeOut()));
  xml.Close(QStringLiteral("MainFont"));
  xml.Value(QStringLiteral("PageOrientation"), model.PageSettings.Orientation());
  xml.Decimal(QStringLiteral("Width"), pageSizes.CustomSize().Width);
  xml.Decimal(QStringLiteral("Height"), pageSizes.CustomSize().Height);
  xml.Value(QStringLiteral("PageIndex"), model.PageIndex);
  xml.Open(QStringLiteral("Table"));
  xml.Value(QStringLiteral("Border"), model.TableSettings.Border);
  xml.Value(QStringLiteral("Colors"), model.TableSettings.Colors);
  xml.Close(QStringLiteral("Table"));
  const TMargins& margins = model.PageSettings.Margins();
  xml.Open(QStringLiteral("Margins"));
  xml.Decimal(QStringLiteral("Left"), margins.LeftPx);
  xml.Decimal(QStringLiteral("Right"), margins.RightPx);
  xml.Decimal(QStringLiteral("Top"), margins.TopPx);
  xml.Decimal(QStringLiteral("Bottom"), margins.BottomPx);
  xml.Close(QStringLiteral("Margins"));
  xml.Close(kRootName);
  return xml.Text().toUtf8();
}

bool TCfgFile::Save(const TReportModel& model, const TStandardPageSizes& pageSizes) const {
  const QByteArray text = Serialize(model, pageSizes);
  QSaveFile file(fileName_);
  // QSaveFile writes to a temporary file that replaces the old one only in commit. The tests stop
  // at the first failure, so errorString tells of that step, and without a commit the temporary
  // file is discarded.
  if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit()) {
    TraceFmt("Settings file \"%s\" not written: %s", qUtf8Printable(fileName_),
             qUtf8Printable(file.errorString()));
    return false;
  }
  return true;
}

// A missing file gives no message. When the file cannot be opened or parsed, neither the model nor
// the page sizes are touched.
QStringList TCfgFile::Load(TReportModel& model, TStandardPageSizes& pageSizes) const {
  QFile file(fileName_);
  if (!file.exists()) return {};
  QString problem;
  if (!file.open(QIODevice::ReadOnly)) {
    problem = QStringLiteral("Settings file \"%1\" ignored: %2").arg(fileName_, file.errorString());
  } else {
    const TXmlParseResult parsed = ParseXmlTree(file.readAll());
    if (parsed.Root) {
      QStringList problems;
      // The file's name is added here, since LoadFromNode knows only the tree.
      for (const QString& value : LoadFromNode(*parsed.Root, model, pageSizes)) {
        problems << QStringLiteral("Settings file \"%1\": %2").arg(fileName_, value);
        Trace(problems.back());
      }
      return problems;
    }
    problem = QStringLiteral("Settings file \"%1\" ignored: %2 (line %3, column %4)")
                  .arg(fileName_, parsed.ErrorText)
                  .arg(parsed.ErrorLine)
                  .arg(parsed.ErrorColumn);
  }
  Trace(problem);
  return {problem};
}

// The order matters: the custom size must be read before SetPageIndex copies from pageSizes, and
// the page test comes last because it needs the page and margins in place. A missing Table or
// Margins element leaves the model's present values, whereas a single missing value takes its
// default.
QStringList TCfgFile::LoadFromNode(const TXmlElement& root, TReportModel& model,
                                   TStandardPageSizes& pageSizes) {
  QStringList problems;
  // A type beyond the last is the last, as the main window shows it.
  model.ExportType = ExportTypeOf(lowByte(readInteger(&root, "ExportType", 0)));
  model.SetMainFont(readMainFont(child(&root, "MainFont"), problems));
  if (const TXmlElement* table = child(&root, "Table")) {
    model.TableSettings.Border = lowByte(readInteger(table, "Border", 0));
    model.TableSettings.Colors = lowByte(readInteger(table, "Colors", 0));
  }
  // An orientation or unit outside its enumeration would index past the
  // name and factor tables: such a value counts as unreadable.
  const std::uint8_t orientation = lowByte(readInteger(&root, "PageOrientation", 0));
  model.PageSettings.SetOrientation(
      orientation <= poLandscape ? static_cast<TPrinterOrientation>(orientation) : poPortrait);
  const std::uint8_t unit = lowByte(readInteger(&root, "MeasureUnit", 0));
  model.PageSettings.SetMeasureUnit(unit <= umPixels ? static_cast<TMeasureUnit>(unit) : umCm);
  // Taken from a fresh object, as the custom size in pageSizes may already have been changed. It
  // replaces only values out of range: a missing Width reads as 0, which is within it.
  const TPageSize standard = TStandardPageSizes().CustomSize();
  pageSizes.CustomSize().Width = boundedLength(readDecimal(&root, "Width", 0), standard.Width,
                                               QStringLiteral("the paper width"), problems);
  pageSizes.CustomSize().Height = boundedLength(readDecimal(&root, "Height", 0), standard.Height,
                                                QStringLiteral("the paper height"), problems);
  model.SetPageIndex(static_cast<int>(readInteger(&root, "PageIndex", 1)), pageSizes);
  if (const TXmlElement* marginsElement = child(&root, "Margins")) {
    // A reference, so the assignments change the model directly. A left margin of -5 becomes 132
    // and adds a message.
    TMargins& margins = model.PageSettings.Margins();
    margins.LeftPx = boundedLength(readDecimal(marginsElement, "Left", 132), 132,
                                   QStringLiteral("the left margin"), problems);
    margins.RightPx = boundedLength(readDecimal(marginsElement, "Right", 94), 94,
                                    QStringLiteral("the right margin"), problems);
    margins.TopPx = boundedLength(readDecimal(marginsElement, "Top", 94), 94,
                                  QStringLiteral("the top margin"), problems);
    margins.BottomPx = boundedLength(readDecimal(marginsElement, "Bottom", 94), 94,
                                     QStringLiteral("the bottom margin"), problems);
  }
  // A hand-edited file may hold a page that no report can be laid out on (a
  // custom size of nothing, margins wider than the page): the page and the
  // margins of a file without them stand instead.
  if (!(model.PageSettings.ContentWidth() > 0 && model.PageSettings.ContentHeight() > 0)) {
    problems << QStringLiteral(
        "the page leaves no room for text; A4 with the usual margins is used instead");
    // Index 1 is also what a missing PageIndex selects. The custom size in pageSizes keeps the
    // values read.
    model.SetPageIndex(1, pageSizes);
    TMargins& margins = model.PageSettings.Margins();
    margins.LeftPx = 132;
    margins.RightPx = 94;
    margins.TopPx = 94;
    margins.BottomPx = 94;
  }
  return problems;
}
