#include "core/einstellungen/Einstellungsobjekt.h"

#include "core/einstellungen/O_Einstellungen.h"
#include "platform/controls/sevText.h"

#include <QCheckBox>
#include <QListWidget>

namespace {

// Not destroyed at program exit on purpose: a widget must go before the
// application object, so the shut-down unloads it explicitly.
O_Einstellungen* fenster = nullptr;

template <std::size_t N>
QString feldtext(const std::array<sevText*, N>& felder, int i)
{
    return i >= 0 && i < int(N) ? felder[i]->text() : QString();
}

} // namespace

O_Einstellungen& einstellungsobjekt()
{
    if (!fenster) {
        fenster = new O_Einstellungen;
        fenster->laden();
    }
    return *fenster;
}

bool einstellungsfensterGeladen()
{
    return fenster != nullptr;
}

void einstellungsfensterEntladen()
{
    delete fenster;
    fenster = nullptr;
}

void einstellungenladen()
{
    einstellungsfensterEntladen();
    einstellungsobjekt();
}

void einstellungenspeichern()
{
    // Loading the window reads the file; it must not overwrite what the run
    // changed in memory, so the window comes first.
    O_Einstellungen& fenster = einstellungsobjekt();
    Einstellungen einstellungen;
    programmwerteeinsammeln(einstellungen);
    einstellungen.fenster = fenster.fensterwerte();
    Einstellungsdatei::schreiben(Einstellungsdatei::pfad(), einstellungen);
}

void kopftextvorbelegen()
{
    if (kopftext().isEmpty())
        einstellungsobjekt().kopftext->setText(QStringLiteral("www.zeb-schuetzenverein.de ZEB 7.0"));
}

QString kopftext() { return einstellungsobjekt().kopftext->text(); }
bool kopfdatum() { return einstellungsobjekt().kopfdatum->isChecked(); }
bool kopfdrucken() { return einstellungsobjekt().kopfdrucken->isChecked(); }
bool klasseautozuordnung() { return einstellungsobjekt().klasseautozuordnung->isChecked(); }
bool terminelisten() { return einstellungsobjekt().terminelisten->isChecked(); }
QString anrede(int i) { return feldtext(einstellungsobjekt().tanrede, i); }
QString anredegeschlecht(int i) { return feldtext(einstellungsobjekt().tges, i); }
QStringList bankzeilen() { return listenzeilen(*einstellungsobjekt().li); }
QStringList beitragsatzzeilen() { return listenzeilen(*einstellungsobjekt().lib); }
int auswertemaschine() { return einstellungsobjekt().gewaehlteMaschine(); }
int schnittstelle() { return einstellungsobjekt().gewaehlteSchnittstelle(); }
QString statistiktext(int i) { return feldtext(einstellungsobjekt().tstat, i); }
QString landeswaehrung() { return einstellungsobjekt().t->text(); }
