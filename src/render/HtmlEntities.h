#pragma once

#include <QString>

// Text for an HTML page: "&", "<", ">" and the 96 characters U+00A0..U+00FF
// become their HTML 4.01 named entities; every other code unit is copied
// (quotation marks included: attribute values need their own escaping).
QString EncodeEntities(const QString& text);
