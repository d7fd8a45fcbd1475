#include "core/einstellungen/Einstellungsobjekt.h"

namespace {

Fenstereinstellungen werte;

template <std::size_t N>
QString eintrag(const std::array<QString, N>& texte, int i)
{
    return i >= 0 && i < int(N) ? texte[i] : QString();
}

} // namespace

Fenstereinstellungen& einstellungsobjekt()
{
    return werte;
}

void einstellungsobjektzuruecksetzen()
{
    werte = Fenstereinstellungen();
}

void einstellungenladen()
{
    const Einstellungen gelesen = Einstellungsdatei::lesen(Einstellungsdatei::pfad());
    programmwerteuebernehmen(gelesen);
    werte = gelesen.fenster;
}

void einstellungenspeichern()
{
    Einstellungen einstellungen;
    programmwerteeinsammeln(einstellungen);
    einstellungen.fenster = werte;
    Einstellungsdatei::schreiben(Einstellungsdatei::pfad(), einstellungen);
}

void kopftextvorbelegen()
{
    if (werte.kopftext.isEmpty())
        werte.kopftext = QStringLiteral("www.zeb-schuetzenverein.de ZEB 7.0");
}

QString kopftext() { return werte.kopftext; }
bool kopfdatum() { return werte.kopfdatum; }
bool kopfdrucken() { return werte.kopfdrucken; }
bool klasseautozuordnung() { return werte.klasseautozuordnung; }
bool terminelisten() { return werte.terminelisten; }
QString anrede(int i) { return eintrag(werte.anreden, i); }
QString anredegeschlecht(int i) { return eintrag(werte.geschlechter, i); }
QStringList bankzeilen() { return werte.bankzeilen; }
QStringList beitragsatzzeilen() { return werte.beitragsatzzeilen; }
int auswertemaschine() { return werte.auswertemaschine; }
int schnittstelle() { return werte.schnittstelle; }
QString statistiktext(int i) { return eintrag(werte.statistiktexte, i); }
QString landeswaehrung() { return werte.landeswaehrung; }
