#pragma once

#include <QApplication>

// The hourglass while a long task runs; the normal pointer again on every
// way out of the scope.
class Sanduhr
{
public:
    Sanduhr() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Sanduhr() { QApplication::restoreOverrideCursor(); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};
