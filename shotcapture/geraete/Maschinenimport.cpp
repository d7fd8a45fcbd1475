/*
 * Shows a single import window that is made on first use and reused. A QPointer holds it and turns
 * null when the window is deleted, so the next call makes a new one.
 */
#include "shotcapture/geraete/Maschinenimport.h"

#include "platform/Dialoge.h"
#include "shotcapture/geraete/T_Disagimport.h"
#include "shotcapture/scheibe/Ergebnisuebergabe.h"

#include <QApplication>
#include <QPointer>

namespace {

QPointer<T_Disagimport>& fenster()
{
    static QPointer<T_Disagimport> geladen;
    return geladen;
}

} // namespace

void maschinenimportzeigen(const QString& nachname, const QString& vorname)
{
    Ergebnisuebergabe::vorbereiten(nachname, vorname);
    if (!fenster()) {
        // Without a parent: it outlives the window that first opened it.
        fenster() = new T_Disagimport;
        // With no parent to delete the window, the application's end does it. Deleting null does
        // nothing, so an earlier unload or a repeated connection does no harm.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { maschinenimportentladen(); });
    }
    fenster()->aktivieren(nachname.trimmed(), vorname.trimmed());
    modalzeigen(*fenster());
}

void maschinenimportentladen()
{
    delete fenster().data();
}

T_Disagimport* maschinenimportfenster()
{
    return fenster().data();
}
