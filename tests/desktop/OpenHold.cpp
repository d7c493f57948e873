#include "desktop/OpenHold.h"

#include <fcntl.h>
#include <unistd.h>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>

TOpenHold::TOpenHold(const QString& path) {
  fd_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
  if (fd_ < 0) return;
  // The kernel tells the holder of a lease that someone opens the file by a
  // signal; SIGURG is one whose default is to be ignored.
  ::fcntl(fd_, F_SETSIG, SIGURG);
  held_ = ::fcntl(fd_, F_SETLEASE, F_WRLCK) == 0;
}

TOpenHold::~TOpenHold() {
  Release();
}

bool TOpenHold::WaitUntilOpened(int ceilingMs) {
  if (!held_) return false;
  QElapsedTimer clock;
  clock.start();
  // While another open waits, the lease is being broken: it reads as the
  // lease it is to become.
  while (::fcntl(fd_, F_GETLEASE) == F_WRLCK) {
    if (clock.elapsed() > ceilingMs) return false;
    QThread::msleep(5);
  }
  return true;
}

void TOpenHold::Release() {
  if (fd_ < 0) return;
  ::fcntl(fd_, F_SETLEASE, F_UNLCK);
  ::close(fd_);
  fd_ = -1;
  held_ = false;
}
