#pragma once

#include <QApplication>
#include <memory>

// Creates the application object. Without a display to show windows on, it
// prints why (and what to use instead) on stderr and returns null; where
// the display named cannot be reached, it ends the program with exit code 1
// (Qt would abort).
std::unique_ptr<QApplication> CreateApplication(int& argc, char** argv);
