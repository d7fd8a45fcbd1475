/*
 * Sets up Qt in two steps: an environment variable before the application object exists, then
 * locale, translation and the window and text field hooks.
 */
#include "core/Programmstart.h"

#include "core/Datumprozeduren.h"
#include "platform/controls/Fensterbau.h"
#include "platform/controls/sevText.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void programmumgebungvorbereiten()
{
    // A value already set outside the program is kept.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
}

void programmumgebungeinrichten(QApplication& app)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The application owns the translator, so it lives as long as it is needed.
    auto* uebersetzer = new QTranslator(&app);
    if (uebersetzer->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"),
                          QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(uebersetzer);
    fensterbau::fensterimbildschirmhalten();
    sevText::setDatumsergaenzung(datumergaenzen);
}
