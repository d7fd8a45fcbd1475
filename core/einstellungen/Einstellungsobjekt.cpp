#include "core/einstellungen/Einstellungsobjekt.h"

#include "core/Zeilenzeichen.h"
#include "core/Anmeldung.h"
#include "core/Einstellslots.h"
#include "core/Einstellwerte.h"
#include "core/Seitendateischutz.h"
#include "core/Textdatei.h"
#include "platform/Dateiersetzung.h"
#include "platform/Dialoge.h"
#include "platform/mail/Mailversand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

namespace {

Fenstereinstellungen werte;
// False after the settings file could not be read, or a damaged one could
// not be kept as a copy: the file is then never written over in this run.
bool speichernerlaubt = true;
// The settings file's state when this run read or last wrote it. Another
// program on the same folder may have changed it since; writing this run's
// memory over it would silently undo those changes. Unknown (nothing to
// compare) until the run has read or written the file.
std::optional<QString> bekannterstand;

template <std::size_t N>
QString eintrag(const std::array<QString, N>& texte, int i)
{
    return i >= 0 && i < int(N) ? texte[i] : QString();
}

QString absatz(const QStringList& teile)
{
    return teile.join(zeilenumbruch);
}

QString schadensmeldung(const QString& pfad, const QString& kopie)
{
    return absatz({QStringLiteral("Die Einstellungsdatei"), QString(), QDir::toNativeSeparators(pfad), QString(),
                   QStringLiteral("ist beschädigt oder unvollständig und konnte nicht ganz gelesen werden. Was nicht "
                                  "gelesen werden konnte, hat seinen Anfangswert; bitte prüfen Sie die Einstellungen."),
                   QString(),
                   kopie.isEmpty()
                       ? QStringLiteral("Von der Datei konnte keine Kopie angelegt werden. Damit nichts verloren "
                                        "geht, werden die Einstellungen in diesem Programmlauf nicht gespeichert.")
                       : QStringLiteral("Die Datei wurde unverändert aufbewahrt unter:") + zeilenumbruch
                             + zeilenumbruch + QDir::toNativeSeparators(kopie)});
}

// A file that cannot be read at all is no damaged file: it may be a link
// to a share not connected just now, or one the account may not read. It
// stays as it is, uncopied and unwritten, and the message says what
// stands there and what to do.
QString unlesbarmeldung(const QString& pfad, const QString& lesefehler)
{
    return absatz({QStringLiteral("Die Einstellungsdatei"), QString(), QDir::toNativeSeparators(pfad), QString(),
                   QStringLiteral("kann nicht gelesen werden. Bis sie gelesen werden kann, gelten die Anfangswerte; "
                                  "die Datei bleibt, wie sie ist, und die Einstellungen werden in diesem "
                                  "Programmlauf nicht gespeichert."),
                   QString(), Seitendateischutz::rat(pfad, lesefehler)});
}

QString anmeldungsmeldung(const QString& pfad, const QString& kopie)
{
    QStringList teile{QStringLiteral("Weil die Einstellungsdatei die Paßwörter nicht mehr enthält, kann die "
                                     "Anmeldung nicht geprüft werden. ZEB 7.0 wird jetzt beendet."),
                      QString(), QStringLiteral("So können Sie weiterarbeiten:"), QString(),
                      QStringLiteral("- Spielen Sie die Einstellungsdatei") + zeilenumbruch
                          + QDir::toNativeSeparators(pfad) + zeilenumbruch
                          + QStringLiteral("aus Ihrer letzten Datensicherung zurück, oder"),
                      QStringLiteral("- löschen Sie diese Datei: ZEB 7.0 startet dann mit den Anfangseinstellungen "
                                     "und ohne Paßwörter, die Sie neu vergeben müssen.")};
    if (!kopie.isEmpty())
        teile << QString()
              << QStringLiteral("Die beschädigte Datei bleibt in jedem Fall aufbewahrt unter:") + zeilenumbruch
                     + QDir::toNativeSeparators(kopie);
    return absatz(teile);
}

QString unlesbaranmeldungsmeldung()
{
    return QStringLiteral("Weil die Einstellungsdatei nicht gelesen werden kann, kann die Anmeldung nicht geprüft "
                          "werden. ZEB 7.0 wird jetzt beendet. Sobald die Datei wieder gelesen werden kann (siehe die "
                          "Meldung zuvor), startet ZEB 7.0 wie gewohnt.");
}

bool fremdeaenderungueberschreiben(const QString& pfad)
{
    return Seitendateischutz::ueberschreibenbestaetigt(
        QStringLiteral("Die Einstellungsdatei"), pfad,
        QStringLiteral("wurde geändert, seit ZEB 7.0 sie gelesen hat, vermutlich von einem anderen Programm auf "
                       "demselben Datenordner. Wenn Sie jetzt speichern, gehen diese Änderungen verloren."),
        QStringLiteral("Sollen die Einstellungen dieses Programms trotzdem gespeichert werden?"),
        QStringLiteral("Die Einstellungen wurden nicht gespeichert; die Einstellungsdatei bleibt, wie sie war."));
}

// Reports a settings file that could not be read whole and keeps a damaged
// one as a copy. False when the file must not be written in this run: it
// could not be read at all, or no copy of its damage could be kept.
bool schadenmelden(const QString& pfad, const Einstellungsdatei::Gelesen& gelesen)
{
    const bool unlesbar = !gelesen.lesefehler.isEmpty();
    const QString kopie = unlesbar ? QString() : Textdatei::schadenskopie(pfad);
    meldung(unlesbar ? unlesbarmeldung(pfad, gelesen.lesefehler) : schadensmeldung(pfad, kopie), Symbol::Warnung);
    if (passwortabfrage == 1 && !gelesen.hauptpasswortbekannt)
        meldung(unlesbar ? unlesbaranmeldungsmeldung() : anmeldungsmeldung(pfad, kopie), Symbol::Kritisch);
    return !kopie.isEmpty();
}

} // namespace

Fenstereinstellungen& einstellungsobjekt()
{
    return werte;
}

void einstellungsobjektzuruecksetzen()
{
    werte = Fenstereinstellungen();
    speichernerlaubt = true;
    bekannterstand.reset();
}

bool einstellungenladen()
{
    // The mail program reads the setting each time it is started, so a
    // change in the settings window counts from the next mail on.
    mailprogrammquelleSetzen([] { return einstelltexte[Einstelltextslot::mailprogramm]; });
    const QString pfad = Einstellungsdatei::pfad();
    bekannterstand = Dateiersetzung::dateistand(pfad);
    Einstellungsdatei::Gelesen gelesen = Einstellungsdatei::lesen(pfad);
    // A login the file switched on, or may have, is asked for.
    if (!gelesen.abfragebekannt)
        gelesen.einstellungen.passwortabfrage = 1;
    programmwerteuebernehmen(gelesen.einstellungen);
    werte = gelesen.einstellungen.fenster;
    if (gelesen.ganz)
        return true;
    speichernerlaubt = schadenmelden(pfad, gelesen);
    return passwortabfrage != 1 || gelesen.hauptpasswortbekannt;
}

bool einstellungenspeichern()
{
    if (!speichernerlaubt)
        return false;
    const QString pfad = Einstellungsdatei::pfad();
    if (bekannterstand && Dateiersetzung::dateistand(pfad) != *bekannterstand && !fremdeaenderungueberschreiben(pfad))
        return false;
    Einstellungen einstellungen;
    programmwerteeinsammeln(einstellungen);
    einstellungen.fenster = werte;
    QString grund;
    if (Einstellungsdatei::schreiben(pfad, einstellungen, &grund)) {
        bekannterstand = Dateiersetzung::dateistand(pfad);
        return true;
    }
    meldung(absatz({QStringLiteral("Die Einstellungen können nicht gespeichert werden, weil ") + grund
                        + QStringLiteral("."),
                    QString(), QStringLiteral("Die Einstellungsdatei bleibt, wie sie war.")}),
            Symbol::Warnung);
    return false;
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

QString mailprogrammanzeige()
{
    const QString gesetzt = einstelltexte[Einstelltextslot::mailprogramm];
    return gesetzt.isEmpty() ? Sendmailprogramm::standardbefehl().first() : gesetzt;
}

QString mailprogrammpruefen(const QString& eingabe)
{
    const QString zeile = eingabe.trimmed();
    if (zeile.isEmpty() || zeile == mailprogrammanzeige())
        return QString();
    return mailprogrammfehler(zeile);
}

void mailprogrammuebernehmen(const QString& eingabe)
{
    const QString zeile = eingabe.trimmed();
    einstelltexte[Einstelltextslot::mailprogramm] =
        zeile == Sendmailprogramm::standardbefehl().first() ? QString() : zeile;
}
