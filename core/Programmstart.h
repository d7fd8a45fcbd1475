#pragma once

class QApplication;

// What must be decided before the QApplication is made: the event loop.
// Qt's own loop, not glib's: glib's wakes itself with a system call for
// every event posted, and every widget made posts one, so a window of a
// few hundred fields made the system call a few hundred times.
void programmumgebungvorbereiten();

// What every run of the program needs before its first window: the German
// locale for Qt's own texts and formats, and Qt's German button captions.
void programmumgebungeinrichten(QApplication& app);
