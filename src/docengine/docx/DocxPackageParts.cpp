/*
 * Builds the small package parts as whole strings, and the text that opens and closes the body and
 * opens the bands. The functions keep no state: each returns bytes that TDocxWriter stores in the
 * package or writes around its blocks. Parts refer to each other by name and id, so a name in the
 * content types, the target of its relationship and the entry TDocxWriter creates have to agree.
 */
#include "docengine/docx/DocxPackageParts.h"

#include "docengine/docx/DocxBlockWriter.h"
#include "docengine/docx/DocxNamespaces.h"
#include "docengine/docx/XmlWriter.h"

namespace docengine {

namespace {

// Ends in a dot because override appends the rest, as in "wordprocessingml.styles+xml". The type
// of the core properties does not start this way and is spelled out in full.
constexpr char kContentTypes[] = "application/vnd.openxmlformats-officedocument.";

// The namespaces of the body and of the bands: text, relationships and the
// drawings of pictures.
QByteArray namespaces() {
  return " xmlns:w=\"" + QByteArray(kWordNamespace) + "\" xmlns:r=\"" +
         QByteArray(kRelationshipsNamespace) +
         "\" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\" "
         "xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" "
         "xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\"";
}

QByteArray override(const char* part, const char* type) {
  return "<Override PartName=\"" + QByteArray(part) + "\" ContentType=\"" +
         QByteArray(kContentTypes) + type + "\"/>";
}

QByteArray relationship(const char* id, const QByteArray& type, const char* target) {
  return "<Relationship Id=\"" + QByteArray(id) + "\" Type=\"" + type + "\" Target=\"" + target +
         "\"/>";
}

QByteArray twips(double pixels) {
  return QByteArray::number(DocxTwips(pixels));
}

}  // namespace

// The Default elements type pictures by extension, so an extension passed to TDocxMedia::Add needs
// one here. An XML part needs an Override, or it counts as plain application/xml.
QByteArray ContentTypesPart() {
  return kXmlDeclaration +
         QByteArray(
             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" "
             "ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Default Extension=\"png\" ContentType=\"image/png\"/>"
             "<Default Extension=\"wmf\" ContentType=\"image/x-wmf\"/>"
             "<Default Extension=\"emf\" ContentType=\"image/x-emf\"/>") +
         override("/word/document.xml", "wordprocessingml.document.main+xml") +
         override("/word/styles.xml", "wordprocessingml.styles+xml") +
         override("/word/settings.xml", "wordprocessingml.settings+xml") +
         override("/word/header1.xml", "wordprocessingml.header+xml") +
         override("/word/footer1.xml", "wordprocessingml.footer+xml") +
         "<Override PartName=\"/docProps/core.xml\" "
         "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>" +
         override("/docProps/app.xml", "extended-properties+xml") + "</Types>";
}

// Ids count within one relationships part, so rId1 here does not clash with the rId1 of the
// document's styles. Targets start from the package root.
QByteArray PackageRelationshipsPart() {
  const QByteArray types(kRelationshipTypes);
  return QByteArray(kXmlDeclaration) + "<Relationships xmlns=\"" +
         QByteArray(kPackageRelationshipsNamespace) + "\">" +
         relationship("rId1", types + "officeDocument", "word/document.xml") +
         relationship("rId2",
                      "http://schemas.openxmlformats.org/package/2006/relationships/metadata/"
                      "core-properties",
                      "docProps/core.xml") +
         relationship("rId3", types + "extended-properties", "docProps/app.xml") +
         "</Relationships>";
}

// Targets are relative to the word folder: "styles.xml" means word/styles.xml. The fixed ids rId1
// to rId4 stay below 10, where TDocxWriter has the pictures' ids start, so the appended elements
// do not repeat them.
QByteArray DocumentRelationshipsPart(const QByteArray& mediaRelationships) {
  const QByteArray types(kRelationshipTypes);
  return QByteArray(kXmlDeclaration) + "<Relationships xmlns=\"" +
         QByteArray(kPackageRelationshipsNamespace) + "\">" +
         relationship(kStylesRelationship, types + "styles", "styles.xml") +
         relationship(kSettingsRelationship, types + "settings", "settings.xml") +
         relationship(kHeaderRelationship, types + "header", "header1.xml") +
         relationship(kFooterRelationship, types + "footer", "footer1.xml") + mediaRelationships +
         "</Relationships>";
}

// The tab stop of 720 twentieths of a point is half an inch. Without compatibility mode 15, Word
// treats the document as one of an older format.
QByteArray SettingsPart() {
  return QByteArray(kXmlDeclaration) + "<w:settings xmlns:w=\"" + QByteArray(kWordNamespace) +
         "\"><w:defaultTabStop w:val=\"720\"/><w:compat><w:compatSetting "
         "w:name=\"compatibilityMode\" w:uri=\"http://schemas.microsoft.com/office/word\" "
         "w:val=\"15\"/></w:compat></w:settings>";
}

QByteArray CorePropertiesPart(const TgtDocumentInfo& info) {
  QByteArray out = kXmlDeclaration;
  out +=
      "<cp:coreProperties "
      "xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
      "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
      "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">";
  if (!info.Title.isEmpty()) out += "<dc:title>" + XmlEscapedText(info.Title) + "</dc:title>";
  if (!info.Subject.isEmpty())
    out += "<dc:subject>" + XmlEscapedText(info.Subject) + "</dc:subject>";
  if (!info.Author.isEmpty()) out += "<dc:creator>" + XmlEscapedText(info.Author) + "</dc:creator>";
  // An invalid time leaves out both elements; a valid one serves as created and modified alike.
  // After the change to UTC, Qt's ISO format ends in Z: 12:00 at two hours ahead of UTC becomes
  // 10:00:00Z.
  if (info.Created.isValid()) {
    const QByteArray when = info.Created.toUTC().toString(Qt::ISODate).toLatin1();
    out += "<dcterms:created xsi:type=\"dcterms:W3CDTF\">" + when +
           "</dcterms:created><dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + when +
           "</dcterms:modified>";
  }
  out += "</cp:coreProperties>";
  return out;
}

QByteArray AppPropertiesPart(const TgtDocumentInfo& info) {
  QByteArray out = kXmlDeclaration;
  out +=
      "<Properties "
      "xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">";
  QString application = info.Creator;
  if (!info.CreatorVersion.isEmpty()) application += u' ' + info.CreatorVersion;
  // Trimming covers a version without a creator: an empty name and "2.1" join to " 2.1", which is
  // written as "2.1".
  if (!application.isEmpty())
    out += "<Application>" + XmlEscapedText(application.trimmed()) + "</Application>";
  out += "</Properties>";
  return out;
}

QByteArray DocumentStart() {
  return QByteArray(kXmlDeclaration) + "<w:document" + namespaces() + "><w:body>";
}

// Goes after the last block, as the section properties have to be the body's last element, and
// closes what DocumentStart opened.
QByteArray DocumentEnd(const TgtPageSettings& g) {
  const bool landscape = g.Orientation() == TgtOrientation::Landscape;
  QByteArray out = "<w:sectPr><w:headerReference w:type=\"default\" r:id=\"" +
                   QByteArray(kHeaderRelationship) +
                   "\"/><w:footerReference w:type=\"default\" r:id=\"" +
                   QByteArray(kFooterRelationship) + "\"/>";
  // Width and height are written as the page gives them; the landscape attribute does not swap
  // them. The top margin takes in the header band: a margin of 40 pixels and a band of 20 give
  // w:top 900, while the header itself starts 40 pixels, or 600, from the edge.
  out += "<w:pgSz w:w=\"" + twips(g.Width()) + "\" w:h=\"" + twips(g.Height()) + '"';
  if (landscape) out += " w:orient=\"landscape\"";
  // The bands stand in the margins' outer part, as in the program's layout.
  out += "/><w:pgMar w:top=\"" + twips(g.TopMargin() + g.HeaderBand().Height()) + "\" w:right=\"" +
         twips(g.RightMargin()) + "\" w:bottom=\"" +
         twips(g.BottomMargin() + g.FooterBand().Height()) + "\" w:left=\"" +
         twips(g.LeftMargin()) + "\" w:header=\"" + twips(g.TopMargin()) + "\" w:footer=\"" +
         twips(g.BottomMargin()) + "\" w:gutter=\"0\"/></w:sectPr></w:body></w:document>";
  return out;
}

// The element stays open: the caller adds at least one paragraph and the closing tag, as
// TDocxWriter::band does.
QByteArray BandStart(const char* element) {
  return QByteArray(kXmlDeclaration) + "<w:" + QByteArray(element) + namespaces() + '>';
}

}  // namespace docengine
