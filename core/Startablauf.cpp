#include "core/Startablauf.h"

#include "core/Datenbankaktualisierung.h"
#include "core/Datenbankdatei.h"
#include "core/Datenbankpruefung.h"
#include "core/Datenbankschema.h"
#include "core/Jetstart.h"
#include "core/Einstellslots.h"
#include "core/KlassenDisziplinen.h"
#include "core/Passwortkodierung.h"
#include "core/Datenordner.h"
#include "core/Berechnungsdatum.h"
#include "core/Zeilenzeichen.h"
#include "core/Laufzustand.h"
#include "core/Anmeldung.h"
#include "core/Schussuebergabe.h"
#include "core/Einstellwerte.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "core/Zugriffsrechte.h"
#include "core/einstellungen/Einstellungsobjekt.h"
#include "core/einstellungen/O_Einstellungen.h"
#include "platform/Betriebssystem.h"
#include "platform/Dateiersetzung.h"
#include "platform/Dateirechte.h"
#include "platform/Datenbank.h"
#include "platform/Dialoge.h"
#include "platform/Dateileerung.h"
#include "platform/Gesamtersetzung.h"
#include "platform/Ordnersperre.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <cerrno>

const QString programmversion = QStringLiteral("7.0.36");
const QString programmdateiname = QStringLiteral("zeb7");

namespace {

constexpr qint64 protokollgrenze = 500000;

// What this start had to make new. A vanished share or a deleted folder
// looks like a first start; the user is told either way, so nobody types
// into an empty club believing it is theirs.
struct Neuanlage {
    bool ordner = false;
    bool datenbank = false;
};
Neuanlage neuanlage;

QString meldungszeilen(const QStringList& teile)
{
    return teile.join(zeilenumbruch);
}

QString ohneSchraegstrich(const QString& ordner)
{
    return ordner.endsWith(QLatin1Char('/')) ? ordner.chopped(1) : ordner;
}

// `fehler` names the folder or file that failed and the system's reason.
QString ordnerfehler(const QString& ordner, const QString& fehler)
{
    return Textdatei::schreibfehlermeldung(
        meldungszeilen({QStringLiteral("Der Datenordner"), QString(), QDir::toNativeSeparators(ordner), QString(),
                        QStringLiteral("konnte nicht angelegt oder beschrieben werden. ZEB 7.0 wird jetzt beendet.")}),
        fehler);
}

// A data folder kept as a link to a drive or share that is not attached:
// nothing is made in its place, and the user is told where it leads. The
// empty text when the folder is no such link.
QString ordnerfehlt(const QString& ordner)
{
    const QString rat = Dateiersetzung::leereverknuepfungsrat(ordner, QStringLiteral("der Datenordner"),
                                                              QStringLiteral("starten Sie ZEB 7.0 danach erneut"));
    if (rat.isEmpty())
        return QString();
    return meldungszeilen({QStringLiteral("Der Datenordner"), QString(), QDir::toNativeSeparators(datenordner),
                           QString(), QStringLiteral("ist nicht erreichbar. ZEB 7.0 wird jetzt beendet."), QString(),
                           rat});
}

QString belegtfehler(const QString& ordner)
{
    return meldungszeilen({QStringLiteral("Der Datenordner"), QString(), QDir::toNativeSeparators(ordner), QString(),
                   QStringLiteral("wird gerade von einem anderen laufenden ZEB 7.0 benutzt, auf diesem oder "
                                  "einem anderen Rechner. Zwei Programme auf denselben Daten würden sich "
                                  "gegenseitig Änderungen überschreiben."),
                   QString(),
                   QStringLiteral("Bitte beenden Sie zuerst das andere Programm. ZEB 7.0 wird jetzt beendet.")});
}

// Takes the folder's lock for this run. The empty text when it holds it;
// else what keeps the start from going on: another running program, or a
// lock file that cannot be made or opened, named with the system's reason
// (a disk fault is no second program the user could close).
QString ordnersperren(const QString& ordner)
{
    int fehlernummer = 0;
    if (Ordnersperre::belegen(ordner, &fehlernummer))
        return QString();
    if (fehlernummer == Ordnersperre::gehalten)
        return belegtfehler(datenordner);
    // A socket at the name would read as a drive out of reach; a link is
    // refused as a link, wherever it leads.
    const QString sperrdatei = Ordnersperre::sperrdatei(ordner);
    const QString grund = fehlernummer == ELOOP ? Dateiersetzung::systemgrund(fehlernummer)
                                                : Dateiersetzung::oeffnungsgrund(sperrdatei, fehlernummer);
    QString fehler = Dateiersetzung::schrittfehler(QStringLiteral("Öffnen von"), sperrdatei, grund);
    // Every account that uses the folder must be able to take its lock.
    if (Dateirechte::rechtefehler(fehlernummer))
        fehler += QStringLiteral(". ") + Dateirechte::rechtebefund(QFileInfo::exists(sperrdatei) ? sperrdatei : ordner);
    return ordnerfehler(datenordner, fehler);
}

const QString datenbankname = QStringLiteral("zeb7.mdb");

// What a new data folder takes over from the program folder, by name: the
// help file and the training library the program ships, and a club
// database, settings file or class and discipline table placed there for a
// first start. Whatever else lies beside the program (it may have been
// started from ~/bin) is not the club's, nor is a link of such a name: it
// may point at another club's files (Dateiersetzung::ordneranlegen takes
// plain files only).
QStringList mitgeliefertedateien()
{
    return {QStringLiteral("ZEB7.HLP"),         QStringLiteral("T_Trainingsprogramme_ZEB7.ZEB"),
            QStringLiteral("Klassen_ZEB7.ZEB"), QStringLiteral("Disziplinen_ZEB7.ZEB"),
            QStringLiteral("Einstellungen_ZEB7.ZEB"), datenbankname};
}

// A new data folder is built beside its name and appears whole, so a
// killed first start never leaves a folder with half the files.
bool datenordneranlegen(const QString& ordner, QString* fehler)
{
    QStringList dateien;
    for (const QString& name : mitgeliefertedateien())
        if (const QFileInfo datei(programmordner + name); datei.isFile())
            dateien << datei.absoluteFilePath();
    return Dateiersetzung::ordneranlegen(ordner, dateien, fehler);
}

// No file of the data folder stays read-only for the user, and none is
// open to others, however the folder came to be (an older version, a copy,
// a restore under another umask); its group keeps its rights where the
// club shares the folder with it.
void datenordnerbeschreibbarmachen()
{
    // Where the data folder is a link (to a second disk or a share), the
    // folder it points to is the club's.
    Dateirechte::fremdeausschliessen(Dateiersetzung::ordnerort(datenordner));
}

QString protokollzeile(const QString& anfang)
{
    return anfang + berechnungsdatum + QStringLiteral("  ") + QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))
           + QStringLiteral("  ") + benutzertext();
}

QString datumsjahr(const QString& datum) { return datum.mid(6, 4); }

// A missing database is brought back from what a compaction left, or
// created new when nothing is there; then the file is checked. False (the
// reason shown) when the start must end.
bool datenbankbereitstellen()
{
    const QFileInfo datenbank(datenbankpfad);
    // A link in a shared folder that is not to be followed counts as no
    // plain file (Dateiersetzung::einfachedatei()).
    const bool datei = Dateiersetzung::einfachedatei(datenbankpfad);
    if (!datei && (datenbank.exists() || datenbank.isSymLink())) {
        // Something at the name that is no plain file (a link to a share
        // not mounted, a folder, a pipe) is no database gone: nothing is
        // restored or made over it, and nothing waits on it.
        QStringList zeilen{QStringLiteral("Die Datenbank"), QString(), QDir::toNativeSeparators(datenbankpfad), QString(),
                           QStringLiteral("kann nicht geöffnet werden: %1. Es wurde nichts verändert. ZEB 7.0 wird "
                                          "jetzt beendet.")
                               .arg(Dateiersetzung::keinedateigrund(datenbankpfad))};
        if (const QString rat = Dateiersetzung::leereverknuepfungsrat(datenbankpfad, QStringLiteral("die Datenbank"),
                                                                      QStringLiteral("starten Sie ZEB 7.0 danach erneut"));
            !rat.isEmpty())
            zeilen << QString() << rat;
        meldung(meldungszeilen(zeilen), Symbol::Kritisch);
        return false;
    }
    // A database this account may not read and write is the club's all the
    // same: what is missing is a right, not the file.
    if (datei && Dateirechte::schreibrechtefehlen(datenbankpfad)) {
        meldung(pruefungsmeldung(datenbankpfad, {Dateipruefung::Zustand::KeineRechte, QString()}), Symbol::Kritisch);
        return false;
    }
    if (!datei) {
        const Wiederherstellung wiederherstellung = datenbankwiederherstellen();
        switch (wiederherstellung.ergebnis) {
        case Wiederherstellung::Ergebnis::Unbrauchbar:
            meldung(wiederherstellung.meldung, Symbol::Kritisch);
            return false;
        case Wiederherstellung::Ergebnis::Wiederhergestellt:
            meldung(wiederherstellung.meldung, Symbol::Warnung);
            break;
        case Wiederherstellung::Ergebnis::NichtsGefunden:
            if (const QString fehler = datenbankanlegen(); !fehler.isEmpty()) {
                meldung(fehler, Symbol::Kritisch);
                return false;
            }
            neuanlage.datenbank = true;
            break;
        }
    }
    datenbankresteentfernen();
    if (!jetdatenbankanbieten())
        return false;
    if (const QString fehler = datenbankpruefen(); !fehler.isEmpty()) {
        meldung(fehler, Symbol::Kritisch);
        return false;
    }
    return true;
}

void neuanlagemelden()
{
    const QString hinweis = QStringLiteral(
        "Haben Sie ZEB 7.0 schon mit Ihren Vereinsdaten benutzt, sind diese gerade nicht erreichbar (zum "
        "Beispiel ein nicht verbundenes Netzlaufwerk oder ein verschobener Ordner). Beenden Sie ZEB 7.0 dann "
        "bitte, ohne etwas einzugeben, und machen Sie Ihre Daten wieder erreichbar.");
    if (neuanlage.ordner)
        meldung(meldungszeilen({QStringLiteral("Der Datenordner"), QString(), QDir::toNativeSeparators(datenordner),
                        QString(),
                        QStringLiteral("war nicht vorhanden und wurde neu angelegt. Dort speichert ZEB 7.0 alle "
                                       "Daten Ihres Vereins."),
                        QString(), hinweis}));
    else if (neuanlage.datenbank)
        meldung(meldungszeilen({QStringLiteral("Die Datenbank"), QString(), QDir::toNativeSeparators(datenbankpfad),
                        QString(), QStringLiteral("war nicht vorhanden und wurde neu und leer angelegt."), QString(),
                        hinweis}));
}

// Whether files can be made in the data folder. Where the system does not
// confirm that its changes last, the user learns it of the data folder:
// the probe that found it out is the start's own business.
bool datenordnerbeschreibbar(const QString& ordner, QString* fehler)
{
    QString unbestaetigt;
    if (!Dateiersetzung::ordnerbeschreibbar(ordner, fehler, &unbestaetigt))
        return false;
    if (!unbestaetigt.isEmpty())
        meldung(QStringLiteral("Im Datenordner\r\n\r\n%1\r\n\r\nhat das Betriebssystem nicht bestätigt, dass "
                               "gespeicherte Änderungen dauerhaft auf dem Datenträger stehen (%2). Fällt der Strom "
                               "aus oder wird das Netzlaufwerk getrennt, kann ein voriger Stand zurückkehren. Bitte "
                               "sichern Sie Ihre Daten bei nächster Gelegenheit.")
                    .arg(QDir::toNativeSeparators(datenordner), unbestaetigt),
                Symbol::Warnung);
    return true;
}

} // namespace

QString fenstertitel()
{
    return QStringLiteral("ZEB ") + programmversion + QStringLiteral("  -  Die Schützenvereinsverwaltung");
}

QString programmordnerbestimmen()
{
    QString ordner = QCoreApplication::applicationDirPath();
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    return ordner;
}

QString datenordnereinrichten()
{
    const QString daten = QDir::homePath() + QStringLiteral("/Daten");
    datenordner = daten + QStringLiteral("/Vereinsverwaltung_ZEB7/");
    QString fehler;
    if (!Dateiersetzung::ordnerpfadanlegen(daten, &fehler))
        return ordnerfehler(datenordner, fehler);
    const QString ordner = ohneSchraegstrich(datenordner);
    neuanlage = Neuanlage();
    // Another run may be restoring or taking data over right now: only the
    // run holding the folder's lock completes or undoes what an exchange
    // left.
    if (Dateiersetzung::tauschlaeuft(ordner) || Gesamtersetzung::laeuft(ordner))
        return belegtfehler(datenordner);
    if (const QString fehlt = ordnerfehlt(ordner); !fehlt.isEmpty())
        return fehlt;
    if (QFileInfo(ordner).isDir()) {
        datenordnerbeschreibbarmachen();
        if (!datenordnerbeschreibbar(ordner, &fehler))
            return ordnerfehler(datenordner, fehler);
        if (const QString sperrfehler = ordnersperren(ordner); !sperrfehler.isEmpty())
            return sperrfehler;
    }
    // A restore or take-over a killed run left half done is finished or
    // undone before leftovers go: some of them are its parts.
    const Gesamtersetzung::Abschluss ersetzung = Gesamtersetzung::abschliessen(ordner);
    if (ersetzung.beenden)
        return ersetzung.meldung;
    if (!ersetzung.meldung.isEmpty())
        meldung(ersetzung.meldung, Symbol::Warnung);
    // Files a killed run was emptying together are emptied all or none;
    // where neither can be done the record stays, and the run that uses
    // them next refuses with the same words.
    if (const Gesamtersetzung::Abschluss leerung = Dateileerung::abschliessen(ordner); !leerung.meldung.isEmpty())
        meldung(leerung.meldung, Symbol::Warnung);
    Dateiersetzung::zwischendateienentfernen(ordner);
    if (!QFileInfo(ordner).isDir()) {
        // A link whose target is missing (a share not mounted) is not
        // replaced by a new folder: it is the user's way to the data.
        if (!datenordneranlegen(ordner, &fehler))
            return ordnerfehler(datenordner, fehler);
        neuanlage.ordner = true;
        datenordnerbeschreibbarmachen();
        if (!datenordnerbeschreibbar(ordner, &fehler))
            return ordnerfehler(datenordner, fehler);
    }
    // After a completed exchange the folder holds a new lock file.
    return ordnersperren(ordner);
}

bool regionaleinstellungenpruefen()
{
    const bool datumOk = QDate::fromString(QStringLiteral("01.01.2001"), QStringLiteral("dd.MM.yyyy")).isValid()
                         && QDate::fromString(QStringLiteral("01.01.1999"), QStringLiteral("dd.MM.yyyy")).isValid();
    const bool zahlOk = zahlformatieren(1, 3).contains(QLatin1Char(','));
    if (datumOk && zahlOk)
        return true;
    meldung(meldungszeilen({
        QStringLiteral("WICHTIG!!! Die Datumsberechnung oder Zahlenumrechnung kann nicht korrekt erkannt werden. "
                       "Bitte stellen Sie unter Start/Einstellungen/Systemsteuerung/Ländereinstellung folgende "
                       "Werte ein!"),
        QString(), QStringLiteral("Ländereinstellung = Deutsch (Standard)"), QString(), QStringLiteral("Zahlen:"),
        QStringLiteral("Dezimaltrennzeichen = ,"), QStringLiteral("Anzahl Dezimalstellen = 2"),
        QStringLiteral("Symbol für Zifferngruppierung = ."), QStringLiteral("Anzahl Ziffern je Gruppe = 3"),
        QString(), QStringLiteral("Währung: (siehe Zahlen)"), QString(), QStringLiteral("Uhrzeit:"),
        QStringLiteral("Zeitformat = HH:mm:ss"), QStringLiteral("Zeittrennzeichen = :"), QString(),
        QStringLiteral("Datum:"), QStringLiteral("Datumformat = TT.MM.JJ oder TT.MM.JJJJ"),
        QStringLiteral("Trennzeichen = ."), QString(),
        QStringLiteral("Da diese Einstellung Standard sind und für ZEB 7.0 zwingend erforderlich sind, wird "
                       "ZEB 7.0 jetzt beendet!"),
    }));
    return false;
}

bool startvorbereiten()
{
    // Before the first message: the start's own messages are built with
    // them.
    zeilenumbruch = QStringLiteral("\r\n");
    tabellentrenner = QStringLiteral(" | ");
    const QString ordnerfehlertext = datenordnereinrichten();
    if (!ordnerfehlertext.isEmpty()) {
        meldung(ordnerfehlertext, Symbol::Kritisch);
        return false;
    }
    // Reports and lists named without a folder land in the data folder,
    // beside the club's data, whichever folder the program was started from.
    QDir::setCurrent(datenordner);
    datenbankpfad = datenordner + datenbankname;
    if (!datenbankbereitstellen())
        return false;
    berechnungsdatum = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    const QString aktualisierungsfehler = datenbankaktualisieren();
    if (!aktualisierungsfehler.isEmpty()) {
        meldung(aktualisierungsfehler, Symbol::Kritisch);
        return false;
    }
    neuanlagemelden();
    if (!regionaleinstellungenpruefen())
        return false;
    tabellenfallbackeinrichten();
    if (!einstellungenladen())
        return false;
    disziplinenladen();
    klassenladen();
    startabgeschlossen = 0;
    kopftextvorbelegen();
    ausschussvon = QStringLiteral("31");
    ausschussbis = QStringLiteral("40");
    return true;
}

bool hauptverbindungoeffnen(Datenbank& db)
{
    if (db.oeffnen(datenbankpfad) && db.hatFeld(QStringLiteral("Mitglieder"), QStringLiteral("ID")))
        return true;
    db.schliessen();
    Dateipruefung pruefung = datenbankdateipruefen(datenbankpfad);
    if (pruefung.inOrdnung())
        pruefung.zustand = Dateipruefung::Zustand::KeineVereinsdatenbank;
    meldung(pruefungsmeldung(datenbankpfad, pruefung), Symbol::Kritisch);
    return false;
}

QString benutzerprotokollpfad()
{
    return datenordner + QStringLiteral("USER.TXT");
}

// The user of a global password is its entry's user name; a member logged
// in with a personal password is named by surname, first name and member
// number. A run without a login names nobody.
QString benutzertext()
{
    if (!anmeldestand.erfolgt)
        return QStringLiteral("Ohne Passwort");
    if (passwortstufe == 10)
        return anmeldestand.mitgliedtext;
    if (passwortstufe >= 0 && passwortstufe < int(benutzernamen.size()))
        return passwortkodieren(benutzernamen[passwortstufe], 0);
    return QStringLiteral("Ohne Passwort");
}

void startzeileschreiben()
{
    QString fehler;
    if (!Textdatei::anhaengen(benutzerprotokollpfad(), {protokollzeile(QStringLiteral("Sitzung gestartet: "))},
                              &fehler))
        meldung(Textdatei::schreibfehlermeldung(QStringLiteral("Die Datei %1 konnte nicht geschrieben werden.")
                                                    .arg(QDir::toNativeSeparators(benutzerprotokollpfad())),
                                                fehler),
                Symbol::Warnung);
}

void endzeileschreiben()
{
    if (!QFile::exists(benutzerprotokollpfad()))
        return;
    Textdatei::anhaengen(benutzerprotokollpfad(), {protokollzeile(QStringLiteral("Sitzung beendet:   ")), QString()});
}

bool benutzerprotokollloeschen(QString* fehler)
{
    const QString pfad = benutzerprotokollpfad();
    if (QFileInfo(pfad).isSymLink())
        return Dateiersetzung::schreiben(pfad, QByteArray(), fehler);
    if (Dateiersetzung::entfernen(pfad))
        return true;
    if (fehler)
        *fehler = Dateiersetzung::schrittfehler(QStringLiteral("Löschen von"), pfad, errno);
    return false;
}

void protokollgroessepruefen()
{
    if (QFileInfo(benutzerprotokollpfad()).size() <= protokollgrenze)
        return;
    meldung(meldungszeilen({QStringLiteral("Die Dateien"), QString(), QDir::toNativeSeparators(benutzerprotokollpfad()),
                    QString(),
                    QStringLiteral("sind reine Kontrolldateien und haben die Größe von 500kB überschritten. Sie "
                                   "können die Datei USER.TXT in der Passwortverwaltung, und die anderen Dateien "
                                   "in der Beitrags-, Kosten- bzw. Stundenverwaltung löschen!")}));
}

void neujahrshinweis()
{
    const QString jahr = datumsjahr(berechnungsdatum);
    if (!einstelltexte[Einstelltextslot::letztesstartjahr].isEmpty() && einstelltexte[Einstelltextslot::letztesstartjahr] != jahr)
        meldung(meldungszeilen({
            QStringLiteral("Sie starten ZEB das erste mal im neuen Jahr. Bitte beachten Sie dabei folgendes:"),
            QString(),
            QStringLiteral("Unter Optionen/Klassendaten sollten Sie zuerst die Klassendaten auf das neue Jahr "
                           "anpassen und ggf. um ein Jahr hochsetzen!"),
            QString(),
            QStringLiteral("Danach sollten Sie unter Mitglieder/Automatische Datenaktualisierung die "
                           "Klassendaten sowie ggf. die neuen Beiträge etc. den Mitgliedern zuordnen."),
            QString(),
            QStringLiteral("Zusetzt sollten Sie bei Bedarf unter Spezial / Jahresabschluß neue Beträge buchen "
                           "etc. Dies können Sie aber auch zu einem späteren Zeitpunkt ausführen."),
        }));
    einstelltexte[Einstelltextslot::letztesstartjahr] = jahr;
}

int startzaehlererhoehen()
{
    if (einstellwerte[Einstellslot::startzaehler] > 30000)
        einstellwerte[Einstellslot::startzaehler] = 1;
    return ++einstellwerte[Einstellslot::startzaehler];
}

bool datenbankkomprimieren()
{
    const Antwort antwort = frage(
        meldungszeilen({QStringLiteral("Soll die Datenbasis wirklich komprimiert werden?"), QString(),
                QStringLiteral("Durch das komprimieren werden alle als gelöscht markierten Datensätze endgültig "
                               "aus der Datenbank entfernt. Eine Komprimierung ist nur erforderlich, wenn Sie "
                               "Mitglieds- oder Kontodaten gelöscht haben!")}),
        Antwort::Ja);
    if (antwort != Antwort::Ja)
        return false;
    QString hinweis;
    if (const QString fehler = datenbankdateikomprimieren(&hinweis); !fehler.isEmpty()) {
        meldung(meldungszeilen({QStringLiteral("Bei der Komprimierung ist ein Fehler aufgetreten! Bitte beachten Sie, daß Sie nur "
                                       "Access-Dateien packen können und diese Dateien von keinem Nutzer geöffnet sein "
                                       "darf (auch nicht von Ihnen selbst)!"),
                        QString(), QStringLiteral("Grund: ") + fehler, QString(),
                        QStringLiteral("Die Datenbank ist unverändert.")}));
        return false;
    }
    const QString neustart = QStringLiteral("ZEB 7.0 wird nun beendet. Bitte starten Sie ZEB neu, damit die Datenbasis "
                                            "geladen wird!");
    if (!hinweis.isEmpty()) {
        // The compacted database is in place; only the copy of the old one
        // is missing, which the user relies on should the new one fail.
        meldung(meldungszeilen({QStringLiteral("Die Datenbank wurde komprimiert. Die bisherige Datenbank konnte aber "
                                               "nicht als"),
                                QString(), QDir::toNativeSeparators(datenbankkopiepfad()), QString(),
                                QStringLiteral("aufbewahrt werden. Bitte legen Sie bei nächster Gelegenheit eine "
                                               "Datensicherung an."),
                                QString(), QStringLiteral("Grund: ") + hinweis, QString(), neustart}),
                Symbol::Warnung);
        return true;
    }
    meldung(meldungszeilen({QStringLiteral("Die Komprimierung wurde erfolgreich abgeschlossen."), QString(), neustart}));
    return true;
}

namespace {

// The settings file holds the club's settings beside the windows'
// remembered choices: a login that may not change settings (read only,
// personal) leaves it as it is, and its run changes nothing on disk but
// its usage log.
void laufeinstellungenspeichern()
{
    if (Zugriffsrechte::aktuell().einstellungenAendern())
        einstellungenspeichern();
}

} // namespace

void startaufgabenausfuehren()
{
    startzeileschreiben();
    protokollgroessepruefen();
    neujahrshinweis();
    if (startzaehlererhoehen() % 30 == 0)
        laufeinstellungenspeichern();
}

void programmendeschreiben()
{
    endzeileschreiben();
    laufeinstellungenspeichern();
    pruefvermerkschreiben();
    einstellungsfensterEntladen();
    // The folder's lock stays until the process ends: a take-over or a
    // restore still works on the folder after this.
}
