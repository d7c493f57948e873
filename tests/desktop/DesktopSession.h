#pragma once

#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <string>

// The desktop program as a user meets it: on an X server of its own
// (Xvfb, on a free display the server picks), with a settings home of its
// own in which English is the chosen language, driven with xdotool. Without
// a window manager a window's origin is its client area's origin, so
// controls are clicked at their designed positions.
//
// Nothing here waits for the program to "have had a moment": the server
// hands keys and clicks to the program in the order they were typed, each
// to the window that had the focus (or lay under the pointer) when it was
// typed, and the program handles them in that order. A test waits only for
// what the program shows (a window) or does (its exit).
class TDesktopSession {
 public:
  TDesktopSession();
  ~TDesktopSession();
  TDesktopSession(const TDesktopSession&) = delete;
  TDesktopSession& operator=(const TDesktopSession&) = delete;

  // True when Xvfb or xdotool is missing: the test is skipped.
  bool ToolsMissing() const { return toolsMissing_; }
  // False when the tools are missing or the server did not start (which
  // fails the test).
  bool Ready() const { return !display_.isEmpty(); }
  QString Path(const QString& relative) const { return root_.filePath(relative); }
  QString SettingsFile() const;

  // A variable of the environment the program is started in.
  void SetEnvironment(const QString& name, const QString& value) {
    environment_.insert(name, value);
  }
  // Starts reportgen with these arguments (the host's four switches).
  void Start(const QStringList& arguments);
  // Starts it with the four switches for a content index, the workspace's
  // "out" folder and the project name.
  void StartFor(const QString& contentIndex, const QString& description, const QString& project);
  // A visible window whose title is exactly title and whose size is size
  // (when given), once it is there; empty when the program ended first or
  // after the time, a ceiling that only a hung program reaches.
  QString WaitForWindow(const QString& title, QSize size = {}, int timeoutMs = 60000);
  // The same for a title that the regular expression pattern matches.
  QString WaitForWindowMatching(const QString& pattern, QSize size = {}, int timeoutMs = 60000);
  QRect Geometry(const QString& window);
  // The visible windows' titles and sizes, and the program's error output:
  // what a test that waited in vain shows.
  std::string Seen();
  // Gives the window the keyboard focus, then types keys ("alt+g", "Escape").
  void Keys(const QString& window, const QStringList& keys);
  void Type(const QString& window, const QString& text);
  // A click at a point of the window's client area.
  void Click(const QString& window, QPoint at);
  // Moves the window (there is no window manager to ask).
  void Move(const QString& window, QPoint to);
  // Stops the program (SIGSTOP) and lets it go on (SIGCONT). While it is
  // held, what is typed and clicked waits for it, queued in order: it then
  // handles all of it before anything it would have done in between.
  void Hold();
  void Release();
  // The program's exit code once it has ended (-1 when it did not).
  int WaitForExit(int timeoutMs = 60000);
  QByteArray ProgramErrors();

 private:
  QByteArray xdotool(const QStringList& arguments);

  QTemporaryDir root_;
  void startServer();

  QProcess server_;
  QProcess program_;
  QString display_;
  QProcessEnvironment environment_;
  bool toolsMissing_ = false;
};
