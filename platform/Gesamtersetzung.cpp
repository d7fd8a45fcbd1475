#include "platform/Gesamtersetzung.h"

#include "platform/DateiersetzungIntern.h"
#include "platform/Ersetzungsvermerk.h"
#include "platform/Ordnersperre.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

using Dateiersetzung::Art;
using Ersetzungsvermerk::Entscheidung;
using Ersetzungsvermerk::kennung;
using Ersetzungsvermerk::ordnerkennung;
using Ersetzungsvermerk::Teil;
using Ersetzungsvermerk::Vermerk;
using Ersetzungsvermerk::vermerklesen;
using Ersetzungsvermerk::vermerktext;

namespace {

const QString vermerkendung = QStringLiteral(".zeb-ersetzung");
const QString altendung = QStringLiteral(".zeb-alt");
// A record names a handful of files: a larger one is none of ours.
constexpr qint64 vermerkgrenze = 1 << 20;
const QString absatz = QStringLiteral("\r\n\r\n");

QString nativ(const QString& pfad)
{
    return QDir::toNativeSeparators(pfad);
}

bool scheitern(QString* fehler, const QString& text)
{
    if (fehler)
        *fehler = text;
    return false;
}

// Where the folder content `k` stands: at the data folder's name, where it
// was built, or where renames put a content between; empty when nowhere.
QString ordnerplatz(const Vermerk& v, const QString& k)
{
    for (const QString& platz : {v.ordner, v.neu, Dateiersetzung::tauschalt(v.ordner)})
        if (ordnerkennung(platz) == k)
            return platz;
    return QString();
}

QString ordnerfehler(const QString& ordner, const QString& grund)
{
    return QStringLiteral("Der Datenordner \"%1\" kann nicht ersetzt werden: %2.").arg(nativ(ordner), grund);
}

QString ordnerfehlt(const Vermerk& v, const QString& k)
{
    return QStringLiteral("Der %1 Inhalt des Datenordners \"%2\" ist nicht mehr vorhanden.")
        .arg(QLatin1String(k == v.neukennung ? "neue" : "bisherige"), nativ(v.ordner));
}

// Brings the folder content `soll` to the data folder's name, and the
// other one to where the new content was built, from wherever an exchange
// killed midway left them.
bool ordnerstellen(const Vermerk& v, const QString& soll, QString* fehler)
{
    const QString zwischen = Dateiersetzung::tauschalt(v.ordner);
    bool umbenannt = false;
    if (kennung(v.ordner).isEmpty()) {
        const QString platz = ordnerplatz(v, soll);
        if (platz.isEmpty())
            return scheitern(fehler, ordnerfehlt(v, soll));
        if (!Dateiersetzung::ordnerumbenennen(platz, v.ordner, fehler))
            return false;
        umbenannt = true;
    }
    if (!kennung(zwischen).isEmpty() && kennung(v.neu).isEmpty()) {
        if (!Dateiersetzung::ordnerumbenennen(zwischen, v.neu, fehler))
            return false;
        umbenannt = true;
    }
    if (umbenannt)
        Dateiersetzung::ordnersynchronisieren(Dateiersetzung::ordnervon(v.ordner));
    if (ordnerkennung(v.ordner) == soll)
        return true;
    if (ordnerkennung(v.neu) != soll)
        return scheitern(fehler, ordnerfehlt(v, soll));
    return Dateiersetzung::ordnerinhaltetauschen(v.neu, v.ordner, fehler);
}

// Why the file cannot take its new content now: its draft is gone or is
// no longer the one built. Empty when it can, or has it.
QString entwurfhindernis(const Teil& t)
{
    if (t.hatneueninhalt())
        return QString();
    const Dateiersetzung::Deskriptor datei(Dateiersetzung::einfachedateioeffnen(t.entwurf));
    QString grund;
    if (!datei.offen())
        grund = Dateiersetzung::oeffnungsgrund(t.entwurf, errno);
    else if (kennung(t.entwurf) != t.entwurfkennung)
        grund = QStringLiteral("an seiner Stelle steht eine andere Datei");
    if (grund.isEmpty())
        return QString();
    return QStringLiteral("Der vorbereitete neue Inhalt von \"%1\" ist nicht mehr lesbar: %2.").arg(nativ(t.ziel), grund);
}

// Why the file cannot take its old content back: the name it was kept
// under holds no plain file. Empty when it can, or still has it.
QString althindernis(const Teil& t)
{
    if (!t.hatneueninhalt() && !kennung(t.ziel).isEmpty())
        return QString();
    const QString grund = Dateiersetzung::keinedateigrund(t.alt);
    if (grund.isEmpty())
        return QString();
    return QStringLiteral("Der bisherige Inhalt von \"%1\" ist nicht mehr lesbar: %2.").arg(nativ(t.ziel), grund);
}

// Keeps the file's old content under a name of its own until the end,
// unless that is done: a second name where the file system allows it,
// else a copy.
bool altbehalten(const Teil& t, QString* fehler)
{
    if (Dateiersetzung::einfachedatei(t.alt) && !Dateiersetzung::istverknuepfung(t.alt))
        return true;
    Dateiersetzung::entfernen(t.alt);
    Schreibpunkte::vorAenderung(Art::Verknuepfen, t.alt);
    if (!Dateiersetzung::vorgetaeuscht(Art::Verknuepfen, t.alt)
        && ::link(Dateiersetzung::name(t.ziel).constData(), Dateiersetzung::name(t.alt).constData()) == 0
        && Dateiersetzung::ordnersynchronisieren(Dateiersetzung::ordnervon(t.alt)))
        return true;
    QString grund;
    if (Dateiersetzung::kopieren(t.ziel, t.alt, &grund))
        return true;
    return scheitern(fehler, QStringLiteral("Der bisherige Inhalt von \"%1\" kann nicht aufbewahrt werden: %2.")
                                 .arg(nativ(t.ziel), grund));
}

// Every part takes its new content: the folder first, then each file,
// its old content kept before.
bool vorwaerts(const Vermerk& v, QString* fehler)
{
    QString grund;
    if (!ordnerstellen(v, v.neukennung, &grund))
        return scheitern(fehler, ordnerfehler(v.ordner, grund));
    for (const Teil& t : v.teile) {
        if (t.hatneueninhalt())
            continue;
        if (!altbehalten(t, fehler))
            return false;
        if (!Dateiersetzung::entwurfablegen(t.entwurf, t.ziel, &grund))
            return scheitern(fehler, QStringLiteral("Die Datei \"%1\" kann ihren neuen Inhalt nicht annehmen: %2.")
                                         .arg(nativ(t.ziel), grund));
    }
    return true;
}

// Every part takes its old content back: each file first, then the
// folder, so that a file has its new content only in the new folder.
bool zurueck(const Vermerk& v, QString* fehler)
{
    QString grund;
    for (const Teil& t : v.teile) {
        if (!t.hatneueninhalt() && !kennung(t.ziel).isEmpty())
            continue;
        if (!Dateiersetzung::entwurfablegen(t.alt, t.ziel, &grund))
            return scheitern(fehler, QStringLiteral("Die Datei \"%1\" kann ihren bisherigen Inhalt nicht zurückerhalten: "
                                                    "%2.")
                                         .arg(nativ(t.ziel), grund));
    }
    if (!ordnerstellen(v, v.altkennung, &grund))
        return scheitern(fehler, QStringLiteral("Der Datenordner \"%1\" kann seinen bisherigen Inhalt nicht "
                                                "zurückerhalten: %2.")
                                     .arg(nativ(v.ordner), grund));
    return true;
}

// A copy of the old content `alt` the run `prozess` was killed in, on
// whichever machine it ran: its temporary name carries that machine, and
// the run's record the process alone.
void altkopieentfernen(const QString& alt, qint64 prozess)
{
    const QFileInfo info(alt);
    const QDir ordner = info.dir();
    for (const QString& name : ordner.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const auto stand = Dateiersetzung::zwischenstand(name);
        if (stand && !stand->journal && stand->ziel == info.fileName() && stand->prozess == prozess)
            Dateiersetzung::entfernen(ordner.filePath(name));
    }
}

// What is left of the content not settled on goes, by the program's names
// for it: the other folder content, the drafts and the old contents kept.
// The record goes last, once nothing else is left; or at once when it does
// not tell the decision, since nothing would remove the rest after it.
void nachlesen(const Vermerk& v)
{
    bool alles = Dateiersetzung::ordnerentfernen(v.neu)
                 && Dateiersetzung::ordnerentfernen(Dateiersetzung::tauschalt(v.ordner));
    for (const Teil& t : v.teile) {
        alles = Dateiersetzung::entfernen(t.entwurf) && alles;
        alles = Dateiersetzung::entfernen(t.alt) && alles;
        altkopieentfernen(t.alt, v.prozess);
    }
    if (alles || v.entscheidung == Entscheidung::offen)
        Dateiersetzung::entfernen(v.pfad);
}

// Once every part has one content, the record says which before the other
// goes: a start that finds it afterwards (a kill, a removal that failed)
// only removes what is left, whatever became of the files meanwhile.
void aufraeumen(const Vermerk& v, const QString& verworfen)
{
    Vermerk entschieden = v;
    entschieden.entscheidung = verworfen == v.altkennung ? Entscheidung::neu : Entscheidung::alt;
    if (kennung(v.pfad).isEmpty() || !Dateiersetzung::schreiben(v.pfad, vermerktext(entschieden)))
        entschieden.entscheidung = Entscheidung::offen;
    nachlesen(entschieden);
}

// Whether nothing but the data folder's content and the files themselves
// is left: a run that settled and removed the rest, whose record alone
// stayed (its removal failed). Either way the club's files have one state.
bool nichtszuwaehlen(const Vermerk& v)
{
    if (ordnerkennung(v.ordner).isEmpty() || !kennung(v.neu).isEmpty()
        || !kennung(Dateiersetzung::tauschalt(v.ordner)).isEmpty())
        return false;
    return std::all_of(v.teile.cbegin(), v.teile.cend(), [](const Teil& t) {
        return kennung(t.entwurf).isEmpty() && kennung(t.alt).isEmpty();
    });
}

QString vorgangstext(const Vermerk& v)
{
    return QStringLiteral("%1, begonnen am %2,").arg(v.vorgang, v.begonnen.toString(QStringLiteral("dd.MM.yyyy 'um' HH:mm 'Uhr'")));
}

QString vollendetmeldung(const Vermerk& v)
{
    return vorgangstext(v) + QStringLiteral(" wurde unterbrochen und jetzt beim Programmstart zu Ende geführt.") + absatz
           + QStringLiteral("Alle Dateien des Vereins, die Datenbank eingeschlossen, haben jetzt den neuen Stand.");
}

QString zurueckgenommenmeldung(const Vermerk& v, const QString& hindernis)
{
    QString text = vorgangstext(v) + QStringLiteral(" wurde unterbrochen und jetzt beim Programmstart rückgängig gemacht.");
    if (!hindernis.isEmpty())
        text += QStringLiteral(" Ein Teil davon ließ sich nicht zu Ende führen:") + absatz + hindernis;
    return text + absatz
           + QStringLiteral("Alle Dateien des Vereins, die Datenbank eingeschlossen, haben wieder den Stand von vorher. "
                            "Wiederholen Sie den Vorgang bei Bedarf.");
}

QString wedernochmeldung(const Vermerk& v, const QString& vorwaerts, const QString& zurueck)
{
    return vorgangstext(v)
           + QStringLiteral(" wurde unterbrochen und kann beim Programmstart weder zu Ende geführt noch rückgängig "
                            "gemacht werden:")
           + absatz + (vorwaerts.isEmpty() ? zurueck : vorwaerts + absatz + zurueck) + absatz
           + QStringLiteral("Damit der Verein nicht mit Dateien verschiedener Stände arbeitet, wird ZEB 7.0 jetzt "
                            "beendet. Machen Sie die genannten Dateien wieder erreichbar (zum Beispiel ein getrenntes "
                            "Netzlaufwerk) und starten Sie ZEB 7.0 dann erneut: Jeder Programmstart versucht, den "
                            "Vorgang nach der Aufzeichnung \"%1\" abzuschließen. Entfernen Sie diese Aufzeichnung "
                            "nicht; ohne sie ist nicht mehr zu erkennen, welche Dateien welchen Stand haben.")
                 .arg(nativ(v.pfad));
}

// A record the start does not act on: where it stands, what was found,
// and what to do.
QString vermerkmeldung(const QString& pfad, const QString& befund)
{
    return QStringLiteral("Neben dem Datenordner steht die Aufzeichnung einer unterbrochenen Rückgewinnung oder "
                          "Datenübernahme:")
           + absatz + nativ(pfad) + absatz + befund
           + QStringLiteral(" Lassen Sie die Datenbank und die Dateien, zu denen Verknüpfungen im Datenordner führen, "
                            "prüfen. Erst ohne die Aufzeichnung startet ZEB 7.0 wieder; wiederholen Sie dann die "
                            "Rückgewinnung oder Datenübernahme.");
}

QString unlesbarmeldung(const QString& pfad, const QString& grund)
{
    return vermerkmeldung(pfad, QStringLiteral("Sie kann nicht gelesen werden (%1). Ohne sie ist nicht zu erkennen, "
                                               "ob alle Dateien des Vereins denselben Stand haben; darum wurde nichts "
                                               "verändert, und ZEB 7.0 wird jetzt beendet.")
                                    .arg(grund));
}

QString fremdmeldung(const QString& pfad, const QString& grund)
{
    return vermerkmeldung(pfad, QStringLiteral("Sie ist nicht die dieses Datenordners: %1. Darum wurde nach ihr nichts "
                                               "verändert, und ZEB 7.0 wird jetzt beendet. Hat ein anderes "
                                               "Benutzerkonto des Vereins sie angelegt, starten Sie ZEB 7.0 unter "
                                               "diesem Konto: Es schließt den Vorgang ab. Sonst (etwa bei einem "
                                               "mitsamt der Aufzeichnung kopierten Datenordner) entfernen Sie sie.")
                                    .arg(grund));
}

// The record of this run, before its first step.
Vermerk vermerkanlegen(const QString& ordner, const QString& vorgang, const QString& neu,
                       const QVector<Gesamtersetzung::Datei>& dateien)
{
    Vermerk v{vorgang,        QDateTime::currentDateTime(), ::getpid(),         ordner,
              neu,            ordnerkennung(neu),           ordnerkennung(ordner), {},
              Entscheidung::offen, Gesamtersetzung::vermerkpfad(ordner)};
    for (const Gesamtersetzung::Datei& d : dateien)
        v.teile.append({d.ziel, d.entwurf, d.ziel + altendung, kennung(d.entwurf)});
    return v;
}

// Why not every part can take its new content now, where the folder has
// it already; the empty text when each can.
QString vorwaertshindernis(const Vermerk& v)
{
    for (const Teil& t : v.teile)
        if (const QString grund = entwurfhindernis(t); !grund.isEmpty())
            return grund;
    return QString();
}

// Why not every part can take its old content back; the empty text when
// each can.
QString rueckhindernis(const Vermerk& v)
{
    if (ordnerplatz(v, v.altkennung).isEmpty())
        return ordnerfehlt(v, v.altkennung);
    for (const Teil& t : v.teile)
        if (const QString grund = althindernis(t); !grund.isEmpty())
            return grund;
    return QString();
}

// What a start makes of the record `v` of a run killed midway: where the
// run settled already, what is left of the other content goes; else, where
// the folder has its new content already, every file follows it if each
// can; else every part takes its old content back; else nothing is
// decided.
Gesamtersetzung::Abschluss entscheiden(const Vermerk& v)
{
    if (v.entscheidung != Entscheidung::offen || nichtszuwaehlen(v)) {
        nachlesen(v);
        return {};
    }
    QString vorwaertsgrund;
    if (ordnerkennung(v.ordner) == v.neukennung) {
        vorwaertsgrund = vorwaertshindernis(v);
        if (vorwaertsgrund.isEmpty() && vorwaerts(v, &vorwaertsgrund)) {
            aufraeumen(v, v.altkennung);
            return {vollendetmeldung(v)};
        }
    }
    QString rueckgrund = rueckhindernis(v);
    if (rueckgrund.isEmpty() && zurueck(v, &rueckgrund)) {
        aufraeumen(v, v.neukennung);
        return {zurueckgenommenmeldung(v, vorwaertsgrund)};
    }
    return {wedernochmeldung(v, vorwaertsgrund, rueckgrund), true};
}

// Gives the new content `neu` of the data folder `ordner` that folder's
// rights (Dateirechte::ordnerrechteuebernehmen()); else `fehler` says why.
bool inhaltsrechtegeben(const QString& neu, const QString& ordner, QString* fehler)
{
    return Dateirechte::ordnerrechteuebernehmen(neu, ordner)
           || scheitern(fehler, ordnerfehler(ordner, Dateiersetzung::schrittfehler(QStringLiteral("Setzen der Rechte von"),
                                                                                   neu, errno)));
}

// Everything the record names is on the disk before it, and nothing of an
// earlier run stands at the names it uses.
bool vorbereiten(const Vermerk& v, QString* fehler)
{
    if (!Dateiersetzung::ordnersynchronisieren(v.neu))
        return scheitern(fehler, Dateiersetzung::schrittfehler(QStringLiteral("Sichern von"), v.neu, errno));
    QStringList ordner;
    for (const Teil& t : v.teile) {
        Dateiersetzung::entfernen(t.alt);
        if (const QString o = Dateiersetzung::ordnervon(t.entwurf); !ordner.contains(o))
            ordner << o;
    }
    for (const QString& o : ordner)
        if (!Dateiersetzung::ordnersynchronisieren(o))
            return scheitern(fehler, Dateiersetzung::schrittfehler(QStringLiteral("Sichern von"), o, errno));
    return Dateiersetzung::ordnerentfernen(Dateiersetzung::tauschalt(v.ordner))
           || scheitern(fehler, Dateiersetzung::schrittfehler(QStringLiteral("Entfernen von"),
                                                              Dateiersetzung::tauschalt(v.ordner), errno));
}

} // namespace

Gesamtersetzung::Gesamtersetzung(QString ordner, QString vorgang)
    : m_ordner(std::move(ordner)), m_vorgang(std::move(vorgang))
{
}

QString Gesamtersetzung::vermerkpfad(const QString& ordner)
{
    return ordner + vermerkendung;
}

Gesamtersetzung::Ergebnis Gesamtersetzung::einsetzen(const QString& neu, const QVector<Datei>& dateien, QString* fehler)
{
    QString grund;
    // Whatever follows, the new content has the rights of the folder it
    // replaces before it takes its place, so no kill leaves the club's
    // folder shared other than the club shared it.
    const bool rechte = inhaltsrechtegeben(neu, m_ordner, &grund);
    if (dateien.isEmpty()) {
        if (!rechte) {
            Dateiersetzung::ordnerentfernen(neu);
            scheitern(fehler, grund);
            return Ergebnis::unveraendert;
        }
        if (Dateiersetzung::ordnertauschen(neu, m_ordner, &grund))
            return Ergebnis::eingesetzt;
        scheitern(fehler, ordnerfehler(m_ordner, grund));
        return Ergebnis::unveraendert;
    }
    const Vermerk v = vermerkanlegen(m_ordner, m_vorgang, neu, dateien);
    const QString vermerk = vermerkpfad(m_ordner);
    Dateiersetzung::entfernen(vermerk);
    bool ok = rechte && vorbereiten(v, &grund) && Dateiersetzung::schreiben(vermerk, vermerktext(v), &grund);
    // Held while this run works on it: a start meanwhile leaves it alone.
    const Dateiersetzung::Markensperre sperre(vermerk);
    if (ok && !sperre.belegt())
        ok = scheitern(&grund, Dateiersetzung::schrittfehler(QStringLiteral("Sperren von"), vermerk, errno));
    if (ok && !Ordnersperre::mitnehmen(m_ordner, neu))
        ok = scheitern(&grund, Dateiersetzung::schrittfehler(QStringLiteral("Sperren von"), neu, errno));
    if (ok && vorwaerts(v, &grund)) {
        aufraeumen(v, v.altkennung);
        return Ergebnis::eingesetzt;
    }
    scheitern(fehler, grund);
    QString zurueckgrund;
    if (zurueck(v, &zurueckgrund)) {
        aufraeumen(v, v.neukennung);
        return Ergebnis::unveraendert;
    }
    scheitern(fehler, grund + absatz + zurueckgrund);
    return Ergebnis::unvollendet;
}

Gesamtersetzung::Abschluss Gesamtersetzung::abschliessen(const QString& ordner)
{
    const QString pfad = vermerkpfad(Dateiersetzung::ordnerort(ordner));
    if (kennung(pfad).isEmpty())
        return {};
    const Dateiersetzung::Markensperre sperre(pfad);
    if (sperre.vorhanden() && !sperre.belegt())
        return {}; // the run at work finishes it (laeuft())
    QByteArray inhalt;
    QString grund;
    if (!Dateiersetzung::einfachedateilesen(pfad, vermerkgrenze, inhalt, &grund))
        return {unlesbarmeldung(pfad, grund), true};
    std::optional<Vermerk> v = vermerklesen(inhalt);
    if (!v)
        return {unlesbarmeldung(pfad, QStringLiteral("sie ist unvollständig oder beschädigt")), true};
    v->pfad = pfad;
    if (const QString fremd = Ersetzungsvermerk::fremdgrund(*v); !fremd.isEmpty())
        return {fremdmeldung(pfad, fremd), true};
    return entscheiden(*v);
}

bool Gesamtersetzung::laeuft(const QString& ordner)
{
    const Dateiersetzung::Markensperre sperre(vermerkpfad(Dateiersetzung::ordnerort(ordner)));
    return sperre.vorhanden() && !sperre.belegt();
}
