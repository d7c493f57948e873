/*
 * Turns the batch program's arguments into a TBatchOptions, or into the text of the first error
 * found. Two tables drive the work: one maps each option with a value to a setter, the other maps
 * each flag to the bool it sets. The loop looks every argument up in them, and the check for
 * required options runs only once all arguments have been read. Nothing is printed here; the
 * caller gets the options and the error text in one result.
 */
#include "batch/BatchOptions.h"

#include <functional>
#include <map>

#include "settings/ReportName.h"

namespace {

// ExportTypeNamed reports through its return value whether the name is known; the initial etRTF is
// only a start value and is not returned for an unknown name.
std::optional<TExportType> parseFormat(const QString& text) {
  TExportType type = etRTF;
  if (ExportTypeNamed(text, type)) return type;
  return std::nullopt;
}

// The match is exact, so "Fail" is refused like any other unknown word.
std::optional<TIfExists> parseIfExists(const QString& text) {
  if (text == QLatin1String("fail")) return ieFail;
  if (text == QLatin1String("overwrite")) return ieOverwrite;
  if (text == QLatin1String("rename")) return ieRename;
  return std::nullopt;
}

}  // namespace

// Works from left to right and returns at the first error, with the options before it already
// stored; a caller has to look at Error before using Options. An option given twice keeps its last
// value, since each setter overwrites the field.
TBatchParseResult ParseBatchArguments(const QStringList& arguments) {
  TBatchParseResult result;
  TBatchOptions& o = result.Options;
  using Setter = std::function<QString(const QString&)>;  // returns an error text
  // Makes a setter that stores the value as it stands and cannot fail. It holds a reference to a
  // field of result, so the setters must not outlive this call. An empty value passes here; for a
  // required option the check after the loop catches it.
  const auto text = [](QString& field) {
    return Setter([&field](const QString& v) {
      field = v;
      return QString();
    });
  };
  // An empty string returned by a setter means success; any other text ends the parse as its
  // error. The Parse functions for paper, margins, font and the like write straight into o.Report,
  // next to the options stored here.
  const std::map<QString, Setter> valued = {
      {QStringLiteral("--content"), text(o.ContentFile)},
      {QStringLiteral("--output-dir"), text(o.OutputDir)},
      {QStringLiteral("--name"), text(o.Name)},
      {QStringLiteral("--description"), text(o.Description)},
      {QStringLiteral("--settings"), text(o.SettingsFile)},
      {QStringLiteral("--format"),
       [&o](const QString& v) {
         // Format is an optional: it stays unset when --format is not given, so that case can be
         // told from an explicit choice.
         o.Format = parseFormat(v);
         return o.Format
                    ? QString()
                    : QStringLiteral("--format must be rtf, pdf, html or docx, not \"%1\"").arg(v);
       }},
      {QStringLiteral("--paper"), [&o](const QString& v) { return ParsePaper(v, o.Report); }},
      {QStringLiteral("--orientation"),
       [&o](const QString& v) { return ParseOrientation(v, o.Report); }},
      {QStringLiteral("--margins"), [&o](const QString& v) { return ParseMargins(v, o.Report); }},
      {QStringLiteral("--font"), [&o](const QString& v) { return ParseFont(v, o.Report); }},
      {QStringLiteral("--table-style"),
       [&o](const QString& v) { return ParseTableStyle(v, o.Report); }},
      {QStringLiteral("--if-exists"),
       [&o](const QString& v) {
         const auto mode = parseIfExists(v);
         if (mode) o.IfExists = *mode;
         return mode ? QString()
                     : QStringLiteral("--if-exists must be fail, overwrite or rename, not \"%1\"")
                           .arg(v);
       }},
  };
  bool keepContent = false;  // accepted, and the default
  // Several names may share one bool, as --help and -h do. A flag can only be switched on, so
  // repeating it changes nothing.
  const std::map<QString, bool*> flags = {
      {QStringLiteral("--keep-content"), &keepContent},
      {QStringLiteral("--remove-content"), &o.RemoveContent},
      {QStringLiteral("--strict"), &o.Strict},
      {QStringLiteral("--print-settings"), &o.PrintSettings},
      {QStringLiteral("--estimate"), &o.Estimate},
      {QStringLiteral("--quiet"), &o.Quiet},
      {QStringLiteral("--help"), &o.Help},
      {QStringLiteral("-h"), &o.Help},
      {QStringLiteral("--version"), &o.Version},
  };

  for (qsizetype i = 0; i < arguments.size(); ++i) {
    QString name = arguments[i];
    std::optional<QString> inlineValue;
    // Splits at the first "=" only: "--name=a=b" gives the name "--name" and the value "a=b".
    // Arguments that do not begin with two dashes are left whole, so "-h=1" ends as an unknown
    // argument.
    if (const qsizetype eq = name.indexOf(QLatin1Char('='));
        name.startsWith(QLatin1String("--")) && eq > 0) {
      inlineValue = name.mid(eq + 1);
      name = name.left(eq);
    }
    // Flags are looked up before the options with values, so a flag never consumes the argument
    // after it; "--quiet=yes" is an error rather than ignored.
    if (const auto flag = flags.find(name); flag != flags.end()) {
      if (inlineValue) {
        result.Error = QStringLiteral("%1 takes no value").arg(name);
        return result;
      }
      *flag->second = true;
      continue;
    }
    const auto option = valued.find(name);
    if (option == valued.end()) {
      // Quotes the argument as typed, with its "=" part, not the shortened name.
      result.Error = QStringLiteral("unknown argument \"%1\"").arg(arguments[i]);
      return result;
    }
    QString value;
    // Tests whether a value was attached, not whether it holds text: "--description=" sets an
    // empty description and leaves the next argument alone.
    if (inlineValue) {
      value = *inlineValue;
    } else if (i + 1 < arguments.size()) {
      // The next argument is taken whatever it looks like, so a value may begin with dashes.
      // Advancing i keeps it from being read as an option of its own.
      value = arguments[++i];
    } else {
      result.Error = QStringLiteral("%1 needs a value").arg(name);
      return result;
    }
    if (const QString error = option->second(value); !error.isEmpty()) {
      result.Error = error;
      return result;
    }
  }
  // These three requests need no content index or output, so they skip the required options. They
  // are tested after the loop, so a wrong argument next to --help is still reported.
  if (o.Help || o.Version || o.PrintSettings) return result;
  // Gathers all the gaps first, so that one message can name them together, as in "missing
  // --content, --name".
  QStringList missing;
  if (o.ContentFile.isEmpty()) missing << QStringLiteral("--content");
  // An estimate writes no report, so it needs the content index but neither a folder nor a name.
  if (o.OutputDir.isEmpty() && !o.Estimate) missing << QStringLiteral("--output-dir");
  if (o.Name.isEmpty() && !o.Estimate) missing << QStringLiteral("--name");
  if (!missing.isEmpty())
    result.Error = QStringLiteral("missing %1").arg(missing.join(QStringLiteral(", ")));
  else if (!o.Name.isEmpty())
    result.Error = ReportNameProblem(o.Name);
  // Error is empty here when everything fits. A name is checked whenever one is given, even with
  // --estimate, and ReportNameProblem returns an empty text for a usable one.
  return result;
}

// The option names and the accepted words stand here a second time, apart from the tables in
// ParseBatchArguments; a new or changed option has to be entered in both places. The text ends
// with a line end of its own.
QString BatchUsage() {
  return QStringLiteral(
      "Usage: reportgen-batch --content FILE --output-dir DIR --name NAME [options]\n"
      "\n"
      "Makes the report of a content directory without any window, as the desktop\n"
      "program does when the user presses Generate.\n"
      "\n"
      "  --content FILE        the content index (XML) written by the host program\n"
      "  --output-dir DIR      the folder that receives the report\n"
      "  --name NAME           the report's base name, without extension\n"
      "  --description TEXT    the project description on the title page\n"
      "  --if-exists fail|overwrite|rename\n"
      "                        when the report exists: stop (default), replace it, or\n"
      "                        write the first free numbered name (NAME_1, NAME_2 ...)\n"
      "  --remove-content      remove the content directory after a complete run\n"
      "                        (as the desktop program does); by default it stays\n"
      "  --keep-content        keep the content directory (the default)\n"
      "  --strict              treat the content index's warnings (a root other than\n"
      "                        <Report>, no chapters, a missing table file, a file\n"
      "                        outside the content directory) as errors: exit 4\n"
      "  --estimate            print the page and size estimates and exit\n"
      "  --quiet               print nothing but errors\n"
      "  --help                show this help and exit\n"
      "  --version             show the version and exit\n"
      "\n"
      "Report options. They come from the user's settings file (written by the\n"
      "desktop program), or from --settings FILE; each option below overrides it for\n"
      "this run only (nothing is written). Lengths take a unit: mm, cm, in or px\n"
      "(96 px to the inch).\n"
      "\n"
      "  --settings FILE       read the report options from FILE instead of\n"
      "                        $XDG_CONFIG_HOME/Vorlan/Output/config.xml\n"
      "  --format rtf|pdf|html|docx\n"
      "                        the export type\n"
      "  --paper A3|A4|Letter|Legal|WIDTHxHEIGHT{mm,cm,in,px}\n"
      "                        the paper, as held upright (210x297mm is A4)\n"
      "  --orientation portrait|landscape\n"
      "  --margins L,T,R,B{mm,cm,in,px}\n"
      "                        left, top, right and bottom margins (2.5,2,2,2cm)\n"
      "  --font \"NAME SIZE\"    the main font and its size in points, as in\n"
      "                        \"DejaVu Sans 10\"; titles, tables and headers follow it\n"
      "  --table-style none|rows|columns[,border]\n"
      "                        shaded rows or columns taking turns, cell borders\n"
      "  --print-settings      write the report options in effect as a settings file\n"
      "                        to standard output and exit (for --settings)\n"
      "\n"
      "Ctrl+C (or SIGTERM) stops a run at once. The report then holds the chapters\n"
      "before the one being rendered, and that one as far as it came: a table ends\n"
      "after the rows drawn so far; a chapter whose table was being read or whose\n"
      "picture was being drawn keeps only its title. The message names the chapter\n"
      "and the rows. A stop before the first chapter, or while the files of an HTML\n"
      "report are written, writes no report; a second Ctrl+C gives up at once and\n"
      "writes none either.\n"
      "\n"
      "Exit codes: 0 done; 1 the run failed; 2 usage error; 3 the report exists\n"
      "(--if-exists fail); 4 bad input; 130 stopped by Ctrl+C; 143 stopped by\n"
      "SIGTERM.\n");
}
