#pragma once

#include <QApplication>

// A pointer of the program's choosing for as long as the scope lasts; the
// one before on every way out of it.
class Mauszeiger
{
public:
    explicit Mauszeiger(Qt::CursorShape form) { QApplication::setOverrideCursor(form); }
    ~Mauszeiger() { QApplication::restoreOverrideCursor(); }
    Mauszeiger(const Mauszeiger&) = delete;
    Mauszeiger& operator=(const Mauszeiger&) = delete;
};

// The hourglass while a long task runs.
class Sanduhr : public Mauszeiger
{
public:
    Sanduhr() : Mauszeiger(Qt::WaitCursor) {}
};
