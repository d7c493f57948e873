#pragma once

#include "docengine/EnginePageSettings.h"
#include "docengine/Graphics.h"
#include "settings/Font.h"
#include "settings/PageSettings.h"

// The report's own values as the document engine takes them.
TgtFont EngineFont(const TFont& font);
TgtOrientation EngineOrientation(TPrinterOrientation orientation);
// The page of the RTF and PDF report: the paper of the page settings, in
// pixels, turned as printed, with their margins. The header and footer
// bands are left to the report.
TgtPageSettings EnginePage(const TPageSettings& settings);
