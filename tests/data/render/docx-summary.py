"""Prints what python-docx reads of a DOCX file, as JSON: the headings, the
tables (rows of cell texts, whether the first row repeats as a header), the
pictures (content type, size in EMU), the section, the header's and
footer's texts and fields, and the document's properties."""
import json
import sys

import docx
from docx.oxml.ns import qn

document = docx.Document(sys.argv[1])


def repeats(row):
    properties = row._tr.trPr
    return properties is not None and properties.find(qn("w:tblHeader")) is not None


section = document.sections[0]
summary = {
    "headings": [p.text for p in document.paragraphs if p.style.name.startswith("Heading")],
    "tables": [
        {
            "rows": [[cell.text for cell in row.cells] for row in table.rows],
            "headerRepeats": repeats(table.rows[0]),
            "widths": [column.width for column in table.columns],
        }
        for table in document.tables
    ],
    "pictures": [
        {
            "type": document.part.related_parts[
                shape._inline.graphic.graphicData.pic.blipFill.blip.embed
            ].content_type,
            "width": shape.width,
            "height": shape.height,
        }
        for shape in document.inline_shapes
    ],
    "section": {
        "width": section.page_width,
        "height": section.page_height,
        "landscape": section.orientation == docx.enum.section.WD_ORIENT.LANDSCAPE,
        "left": section.left_margin,
        "right": section.right_margin,
    },
    "header": "\n".join(p.text for p in section.header.paragraphs),
    "footerFields": [
        f.get(qn("w:instr")) for f in section.footer._element.iter(qn("w:fldSimple"))
    ],
    "title": document.core_properties.title,
    "created": document.core_properties.created.isoformat()
    if document.core_properties.created
    else "",
}
json.dump(summary, sys.stdout)
