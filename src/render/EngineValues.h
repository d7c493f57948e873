#pragma once

#include "docengine/Graphics.h"
#include "docengine/PageSettings.h"
#include "settings/Font.h"
#include "settings/PageSettings.h"

// The report's own values as the document engine takes them.
TgtFont EngineFont(const TFont& font);
TgtOrientation EngineOrientation(TPrinterOrientation orientation);
