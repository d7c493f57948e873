#pragma once

// The screen the program runs on: its width in pixels. The desktop program
// reads it from the primary screen; the batch tool and tests keep 1920.
int ScreenWidth();
void SetScreenWidth(int pixels);

// The character height in pixels of a font of the given point size, as the
// platform's font object reports it (positive here): 11 for 8 points at 96
// pixels per inch.
int FontPixelHeight(int points);
