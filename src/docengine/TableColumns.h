#pragma once

#include <vector>

#include "docengine/Alignment.h"

// One column of an open table. Both values are read when the table is laid
// out (when it is closed or its page completes), for every cell of the column.
struct TgtColumn {
  double Width = 0;  // pixels, padding included
  TgtHAlignment Alignment = haGeneral;
};

using TgtColumnList = std::vector<TgtColumn>;
