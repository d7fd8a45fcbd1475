#pragma once

class QApplication;

// What every run of the program needs before its first window: the German
// locale for Qt's own texts and formats, and Qt's German button captions.
void programmumgebungeinrichten(QApplication& app);
