#pragma once

// Makes a button's mnemonic (Alt and its underlined letter) press it at
// once. Qt presses it only after a short animation (100 ms), so a key typed
// right after the mnemonic (Enter that closes the dialog) was handled first
// and found the choice not yet made. Called once, after the QApplication is
// made.
void InstallImmediateMnemonics();
