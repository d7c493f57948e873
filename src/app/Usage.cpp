/*
 * Holds the help text as one literal in static storage, so a caller prints it without freeing it.
 * The desktop program's main writes it to stdout when --help is the sole argument, before any
 * QApplication exists, which is why it is plain char text and not translated.
 */
#include "app/Usage.h"

const char* UsageText() {
  // fputs adds no line end, so each line brings its own, the last one too.
  return "Usage: reportgen /desc TEXT /content FILE /outputdir DIR /projectfilename NAME\n"
         "\n"
         "The report generator's window. The result viewer starts it with these four\n"
         "switches, each followed by its value:\n"
         "  /desc TEXT              the project description for the report's title page\n"
         "  /content FILE           the content index (content.xml) of the content directory\n"
         "  /outputdir DIR          the folder that receives the report\n"
         "  /projectfilename NAME   the report's name, without extension\n"
         "\n"
         "In the window the user picks RTF, PDF or HTML, the table style, font and page,\n"
         "and presses Generate; the content directory is removed after the report is\n"
         "made. Without all four switches the program ends at once and silently.\n"
         "\n"
         "  --help                  this text\n"
         "  --version               the program's name and version\n"
         "\n"
         "The window needs a desktop session. Without one, reportgen-batch makes the same\n"
         "reports from the command line (reportgen-batch --help).\n";
}
