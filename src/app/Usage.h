#pragma once

// What `reportgen --help` prints: the four switches the host passes.
const char* UsageText();
