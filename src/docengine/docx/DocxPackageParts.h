#pragma once

#include <QByteArray>

#include "docengine/EnginePageSettings.h"
#include "docengine/EngineSettings.h"

// The parts of a DOCX package that do not depend on the body.
namespace docengine {

// Relationship ids of the document's parts; pictures count on from
// kFirstMediaRelationship.
inline constexpr char kStylesRelationship[] = "rId1";
inline constexpr char kSettingsRelationship[] = "rId2";
inline constexpr char kHeaderRelationship[] = "rId3";
inline constexpr char kFooterRelationship[] = "rId4";
inline constexpr int kFirstMediaRelationship = 10;

QByteArray ContentTypesPart();
QByteArray PackageRelationshipsPart();
// mediaRelationships: TDocxMedia::Relationships.
QByteArray DocumentRelationshipsPart(const QByteArray& mediaRelationships);
QByteArray SettingsPart();
QByteArray CorePropertiesPart(const TgtDocumentInfo& info);
QByteArray AppPropertiesPart(const TgtDocumentInfo& info);
// The start of word/document.xml up to its body's first block.
QByteArray DocumentStart();
// The section's page size, margins, header and footer, and the end of
// word/document.xml.
QByteArray DocumentEnd(const TgtPageSettings& page);
// The start of a header or footer part ("hdr", "ftr") up to its first block.
QByteArray BandStart(const char* element);

}  // namespace docengine
