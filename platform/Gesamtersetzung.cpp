#include "platform/Gesamtersetzung.h"

#include "platform/Abschlussvermerk.h"
#include "platform/DateiersetzungIntern.h"
#include "platform/Ordnersperre.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

using Dateiersetzung::Art;
using Ersetzungsvermerk::Teil;
using Ersetzungsvermerk::Vermerk;
using Abschlussvermerk::inhaltskennung;
using Abschlussvermerk::markelesen;

namespace {

const QString vermerkendung = QStringLiteral(".zeb-ersetzung");
const QString leerungsvermerk = QStringLiteral("leerung.zeb-vermerk");
const QString absatz = QStringLiteral("\r\n\r\n");

// Which content the parts are to have.
enum class Richtung { neu, alt };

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

bool stehtetwas(const QString& pfad)
{
    struct stat info{};
    return ::lstat(Dateiersetzung::name(pfad).constData(), &info) == 0;
}

const QString& marke(const Vermerk& v, Richtung r)
{
    return r == Richtung::neu ? v.neumarke : v.altmarke;
}

Richtung andere(Richtung r)
{
    return r == Richtung::neu ? Richtung::alt : Richtung::neu;
}

// Where the folder content marked `k` stands: at the data folder's name,
// where it was built, or where renames put a content between; empty when
// nowhere.
QString ordnerplatz(const Vermerk& v, const QString& k)
{
    for (const QString& platz : {v.ordner, v.neupfad(), Dateiersetzung::tauschalt(v.ordner)})
        if (markelesen(platz) == k)
            return platz;
    return QString();
}

QString ordnerfehler(const QString& ordner, const QString& grund)
{
    return QStringLiteral("Der Datenordner \"%1\" kann nicht ersetzt werden: %2.").arg(nativ(ordner), grund);
}

QString ordnerfehlt(const Vermerk& v, Richtung r)
{
    return QStringLiteral("Der %1 Inhalt des Datenordners \"%2\" ist nicht mehr vorhanden.")
        .arg(QLatin1String(r == Richtung::neu ? "neue" : "bisherige"), nativ(v.ordner));
}

// Brings the folder content `r` to the data folder's name, and the other
// one to where the new content was built, from wherever an exchange killed
// midway left them.
bool ordnerstellen(const Vermerk& v, Richtung r, QString* fehler)
{
    const QString zwischen = Dateiersetzung::tauschalt(v.ordner);
    bool umbenannt = false;
    if (!stehtetwas(v.ordner)) {
        const QString platz = ordnerplatz(v, marke(v, r));
        if (platz.isEmpty())
            return scheitern(fehler, ordnerfehlt(v, r));
        if (!Dateiersetzung::ordnerumbenennen(platz, v.ordner, fehler))
            return false;
        umbenannt = true;
    }
    if (stehtetwas(zwischen) && !stehtetwas(v.neupfad())) {
        if (!Dateiersetzung::ordnerumbenennen(zwischen, v.neupfad(), fehler))
            return false;
        umbenannt = true;
    }
    if (umbenannt)
        Dateiersetzung::ordnersynchronisieren(Dateiersetzung::ordnervon(v.ordner));
    if (markelesen(v.ordner) == marke(v, r))
        return true;
    if (markelesen(v.neupfad()) != marke(v, r))
        return scheitern(fehler, ordnerfehlt(v, r));
    return Dateiersetzung::ordnerinhaltetauschen(v.neupfad(), v.ordner, fehler);
}

const QString& inhalt(const Teil& t, Richtung r)
{
    return r == Richtung::neu ? t.neu : t.alt;
}

// Where the part's content `r` is kept until it is in place.
QString quelle(const Teil& t, Richtung r)
{
    return r == Richtung::neu ? t.entwurfpfad() : t.altpfad();
}

// Why the file cannot take its content `r` now; empty when it has it or
// can. `locker`: a file that holds neither content was changed since the
// run settled, and stays as it is.
QString teilhindernis(const Teil& t, Richtung r, bool locker)
{
    const QString jetzt = inhaltskennung(t.ziel);
    if (jetzt == inhalt(t, r))
        return QString();
    if (jetzt.isEmpty())
        return QStringLiteral("Die Datei \"%1\" ist nicht erreichbar: %2.")
            .arg(nativ(t.ziel), Dateiersetzung::oeffnungsgrund(t.ziel, ENOENT));
    if (jetzt != inhalt(t, andere(r)))
        return locker ? QString()
                      : QStringLiteral("Die Datei \"%1\" hat weder ihren bisherigen noch ihren neuen Inhalt.")
                            .arg(nativ(t.ziel));
    const QString von = quelle(t, r);
    if (inhaltskennung(von) == inhalt(t, r))
        return QString();
    const QString grund = stehtetwas(von) ? QStringLiteral("an seiner Stelle steht eine andere Datei")
                                          : Dateiersetzung::oeffnungsgrund(von, ENOENT);
    return QStringLiteral("Der %1 Inhalt von \"%2\" ist nicht mehr lesbar: %3.")
        .arg(QLatin1String(r == Richtung::neu ? "vorbereitete neue" : "bisherige"), nativ(t.ziel), grund);
}

// Keeps the file's old content under a name of its own until the end,
// unless that is done: a second name where the file system allows it,
// else a copy.
bool altbehalten(const Teil& t, QString* fehler)
{
    if (inhaltskennung(t.altpfad()) == t.alt)
        return true;
    Dateiersetzung::entfernen(t.altpfad());
    Schreibpunkte::vorAenderung(Art::Verknuepfen, t.altpfad());
    if (!Dateiersetzung::vorgetaeuscht(Art::Verknuepfen, t.altpfad())
        && ::link(Dateiersetzung::name(t.ziel).constData(), Dateiersetzung::name(t.altpfad()).constData()) == 0
        && Dateiersetzung::ordnersynchronisieren(Dateiersetzung::ordnervon(t.altpfad())))
        return true;
    QString grund;
    if (Dateiersetzung::kopieren(t.ziel, t.altpfad(), &grund))
        return true;
    return scheitern(fehler, QStringLiteral("Der bisherige Inhalt von \"%1\" kann nicht aufbewahrt werden: %2.")
                                 .arg(nativ(t.ziel), grund));
}

// The file takes its content `r`, unless it has it or (changed since the
// run settled) holds neither. A new content the same as the old one is put
// in place all the same while its draft stands: it comes with the rights
// a replaced file takes.
bool teilstellen(const Teil& t, Richtung r, QString* fehler)
{
    const QString jetzt = inhaltskennung(t.ziel);
    const bool gleichneu = r == Richtung::neu && t.neu == t.alt && inhaltskennung(t.entwurfpfad()) == t.neu;
    if ((jetzt == inhalt(t, r) && !gleichneu) || jetzt != inhalt(t, andere(r)))
        return true;
    if (r == Richtung::neu && !altbehalten(t, fehler))
        return false;
    QString grund;
    if (Dateiersetzung::entwurfablegen(quelle(t, r), t.ziel, &grund))
        return true;
    const QString text = r == Richtung::neu ? QStringLiteral("Die Datei \"%1\" kann ihren neuen Inhalt nicht annehmen: %2.")
                                            : QStringLiteral("Die Datei \"%1\" kann ihren bisherigen Inhalt nicht "
                                                             "zurückerhalten: %2.");
    return scheitern(fehler, text.arg(nativ(t.ziel), grund));
}

// Why not every part can take its content `r` now; the empty text when
// each can.
QString hindernis(const Vermerk& v, Richtung r, bool locker)
{
    if (v.mitordner() && ordnerplatz(v, marke(v, r)).isEmpty())
        return ordnerfehlt(v, r);
    for (const Teil& t : v.teile)
        if (const QString grund = teilhindernis(t, r, locker); !grund.isEmpty())
            return grund;
    return QString();
}

// Every part takes its content `r`: going forward the folder first, then
// each file; going back each file first, then the folder, so that a file
// has its new content only beside the new folder.
bool stellen(const Vermerk& v, Richtung r, QString* fehler)
{
    QString grund;
    if (r == Richtung::neu && v.mitordner() && !ordnerstellen(v, r, &grund))
        return scheitern(fehler, ordnerfehler(v.ordner, grund));
    for (const Teil& t : v.teile)
        if (!teilstellen(t, r, fehler))
            return false;
    if (r == Richtung::alt && v.mitordner() && !ordnerstellen(v, r, &grund))
        return scheitern(fehler, QStringLiteral("Der Datenordner \"%1\" kann seinen bisherigen Inhalt nicht "
                                                "zurückerhalten: %2.")
                                     .arg(nativ(v.ordner), grund));
    return true;
}

// Whether every part has its content `r` already.
bool ganz(const Vermerk& v, Richtung r)
{
    if (v.mitordner() && markelesen(v.ordner) != marke(v, r))
        return false;
    return std::all_of(v.teile.cbegin(), v.teile.cend(),
                       [r](const Teil& t) { return inhaltskennung(t.ziel) == inhalt(t, r); });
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

// The accounts owning the folders in `pfad` that this account could not
// empty: only they can remove what is left.
QStringList restbesitzer(const QString& pfad)
{
    QStringList konten;
    QStringList ordner{pfad};
    QDirIterator alle(pfad, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                      QDirIterator::Subdirectories);
    while (alle.hasNext())
        ordner << alle.next();
    for (const QString& o : ordner) {
        struct stat info{};
        if (::lstat(Dateiersetzung::name(o).constData(), &info) != 0 || info.st_uid == ::geteuid())
            continue;
        if (const QString konto = Dateirechte::benutzername(info.st_uid); !konten.contains(konto))
            konten << konto;
    }
    return konten;
}

QString restmeldung(const QString& platz)
{
    const QStringList konten = restbesitzer(platz);
    QString text = QStringLiteral("Der nicht mehr gebrauchte Inhalt des Datenordners unter \"%1\" ließ sich von "
                                  "diesem Benutzerkonto („%2“) nicht ganz entfernen.")
                       .arg(nativ(platz), Dateirechte::benutzerkonto());
    if (!konten.isEmpty())
        text += QStringLiteral(" Was übrig ist, gehört dem Benutzerkonto „%1“: Es entfernt ihn beim nächsten "
                               "Programmstart. Bis dahin stört er nicht.")
                    .arg(konten.join(QStringLiteral("“, „")));
    return text;
}

// Once every part has the content `r`: the other folder content's mark
// goes first (the decision, as every later start reads it), then what is
// left of the other content: the folder content, the drafts and the old
// contents kept. The record goes once no file of the run is left beside
// the club's files; the mark in the data folder after it. What this account
// may not remove is named.
QString abschluss(const Vermerk& v, Richtung r)
{
    if (v.mitordner()) {
        if (const QString verlierer = ordnerplatz(v, marke(v, andere(r))); !verlierer.isEmpty())
            Abschlussvermerk::markeentfernen(verlierer);
    }
    bool dateienweg = true;
    for (const Teil& t : v.teile) {
        dateienweg = Dateiersetzung::entfernen(t.entwurfpfad()) && dateienweg;
        dateienweg = Dateiersetzung::entfernen(t.altpfad()) && dateienweg;
        altkopieentfernen(t.altpfad(), v.prozess);
    }
    QStringList rest;
    if (v.mitordner())
        for (const QString& platz : {v.neupfad(), Dateiersetzung::tauschalt(v.ordner)})
            if (!Dateiersetzung::ordnerentfernen(platz))
                rest << restmeldung(platz);
    if (dateienweg && Dateiersetzung::entfernen(v.pfad) && v.mitordner())
        Abschlussvermerk::markeentfernen(v.ordner);
    return rest.join(absatz);
}

QString vorgangstext(const Vermerk& v)
{
    const QString wer = v.konto.isEmpty() ? QString() : QStringLiteral(" vom Benutzerkonto „%1“").arg(v.konto);
    return QStringLiteral("%1, begonnen am %2%3,")
        .arg(v.vorgang, v.begonnen.toString(QStringLiteral("dd.MM.yyyy 'um' HH:mm 'Uhr'")), wer);
}

// The state the club's files have now, in words.
QString standsatz(const Vermerk& v, Richtung r)
{
    if (v.art == Ersetzungsvermerk::Art::leerung) {
        QStringList namen;
        for (const Teil& t : v.teile)
            namen << t.name;
        return r == Richtung::neu
                   ? QStringLiteral("Die Dateien %1 sind jetzt alle geleert.").arg(namen.join(QStringLiteral(", ")))
                   : QStringLiteral("Die Dateien %1 haben alle wieder ihren Inhalt von vorher.")
                         .arg(namen.join(QStringLiteral(", ")));
    }
    return r == Richtung::neu
               ? QStringLiteral("Alle Dateien des Vereins, die Datenbank eingeschlossen, haben jetzt den neuen Stand.")
               : QStringLiteral("Alle Dateien des Vereins, die Datenbank eingeschlossen, haben wieder den Stand von "
                                "vorher. Wiederholen Sie den Vorgang bei Bedarf.");
}

// What a start says once the club has the state `r`, also where it found
// the run settled already (killed after its decision) and only removed
// what was left.
QString abschlussmeldung(const Vermerk& v, Richtung r, bool schon, const QString& hindernis, const QString& rest)
{
    QString text = vorgangstext(v)
                   + (r == Richtung::neu ? QStringLiteral(" wurde unterbrochen und jetzt beim Programmstart zu Ende geführt.")
                                         : QStringLiteral(" wurde unterbrochen und jetzt beim Programmstart rückgängig "
                                                          "gemacht."));
    if (schon)
        text += QStringLiteral(" Die Dateien hatten diesen Stand schon; entfernt wurde nur, was vom Vorgang übrig war.");
    if (!hindernis.isEmpty())
        text += QStringLiteral(" Ein Teil davon ließ sich nicht zu Ende führen:") + absatz + hindernis;
    text += absatz + standsatz(v, r);
    return rest.isEmpty() ? text : text + absatz + rest;
}

QString wedernochmeldung(const Vermerk& v, const QString& vorwaerts, const QString& zurueck)
{
    return vorgangstext(v)
           + QStringLiteral(" wurde unterbrochen und kann beim Programmstart weder zu Ende geführt noch rückgängig "
                            "gemacht werden:")
           + absatz + (vorwaerts.isEmpty() ? zurueck : vorwaerts + absatz + zurueck) + absatz
           + QStringLiteral("Damit der Verein nicht mit Dateien verschiedener Stände arbeitet, wurde nichts verändert, "
                            "und ZEB 7.0 wird jetzt beendet. Machen Sie die genannten Dateien wieder erreichbar (zum "
                            "Beispiel ein getrenntes Netzlaufwerk) und starten Sie ZEB 7.0 dann erneut: Jeder "
                            "Programmstart versucht, den Vorgang nach der Aufzeichnung \"%1\" abzuschließen. Entfernen "
                            "Sie diese Aufzeichnung nicht; ohne sie ist nicht mehr zu erkennen, welche Dateien welchen "
                            "Stand haben.")
                 .arg(nativ(v.pfad));
}

// A record the start does not act on: where it stands, what was found,
// and what to do.
QString vermerkmeldung(const QString& pfad, const QString& befund)
{
    return QStringLiteral("Beim Datenordner steht die Aufzeichnung eines unterbrochenen Vorgangs (einer "
                          "Rückgewinnung, einer Datenübernahme oder des Leerens von Dateien nach einem Druck):")
           + absatz + nativ(pfad) + absatz + befund;
}

QString unlesbarmeldung(const QString& pfad, const QString& grund)
{
    return vermerkmeldung(pfad, QStringLiteral("Sie kann nicht gelesen werden (%1). Ohne sie ist nicht zu erkennen, "
                                               "ob alle Dateien des Vereins denselben Stand haben; darum wurde nichts "
                                               "verändert, und ZEB 7.0 wird jetzt beendet. Lassen Sie die Datenbank "
                                               "und die Dateien, zu denen Verknüpfungen im Datenordner führen, "
                                               "prüfen. Erst ohne die Aufzeichnung startet ZEB 7.0 wieder; "
                                               "wiederholen Sie dann den Vorgang.")
                                    .arg(grund));
}

QString fremdmeldung(const QString& pfad, const QString& grund)
{
    return vermerkmeldung(pfad, QStringLiteral("Sie ist nicht die dieses Datenordners: %1. Darum wurde nach ihr nichts "
                                               "verändert, und ZEB 7.0 wird jetzt beendet. So legt ZEB 7.0 sie nie an. "
                                               "Entfernen Sie sie, dann startet ZEB 7.0 wieder. War eine Rückgewinnung "
                                               "oder Datenübernahme dieses Vereins unterbrochen, wiederholen Sie sie "
                                               "danach, bevor Sie mit dem Verein arbeiten: Dann haben alle Dateien "
                                               "wieder einen Stand.")
                                    .arg(grund));
}

QString fruehermeldung(const QString& pfad)
{
    return vermerkmeldung(pfad, QStringLiteral("Eine frühere Fassung von ZEB 7.0 hat sie angelegt; sie nennt die "
                                               "Dateien so, dass nicht sicher zu erkennen ist, welchen Stand jede hat. "
                                               "Darum wurde nichts verändert, und ZEB 7.0 wird jetzt beendet. "
                                               "Entfernen Sie die Aufzeichnung und wiederholen Sie gleich danach die "
                                               "Rückgewinnung der Datensicherung oder die Datenübernahme, bevor Sie mit "
                                               "dem Verein arbeiten: Dann haben alle Dateien wieder einen Stand."));
}

QString fruehereleerungmeldung(const QString& pfad)
{
    return vermerkmeldung(pfad, QStringLiteral("Eine frühere Fassung von ZEB 7.0 hat sie beim Leeren der Dateien "
                                               "liste.txt und mail.txt nach einem Druck angelegt; sie nennt die "
                                               "Dateien so, dass nicht sicher zu erkennen ist, welche schon geleert "
                                               "ist. Darum wurde nichts verändert. Sehen Sie beide Dateien an: Ist "
                                               "eine davon leer, leeren Sie auch die andere. Entfernen Sie dann die "
                                               "Aufzeichnung."));
}

// Which content the run settled on, as what stands tells: the mark of
// the other folder content is gone. None while both stand, or for a record
// without a folder.
std::optional<Richtung> entschieden(const Vermerk& v, bool& unklar)
{
    unklar = false;
    if (!v.mitordner())
        return std::nullopt;
    const bool neu = !ordnerplatz(v, v.neumarke).isEmpty();
    const bool alt = !ordnerplatz(v, v.altmarke).isEmpty();
    unklar = !neu && !alt;
    if (neu == alt)
        return std::nullopt;
    return neu ? Richtung::neu : Richtung::alt;
}

// The club takes the content `r` if each part can; the words, or none.
// `entschieden`: the run had settled on it already.
std::optional<Gesamtersetzung::Abschluss> versuchen(const Vermerk& v, Richtung r, bool entschieden, QString& grund,
                                                    const QString& vorher = QString())
{
    grund = hindernis(v, r, entschieden || v.art == Ersetzungsvermerk::Art::leerung);
    if (!grund.isEmpty())
        return std::nullopt;
    const bool schon = entschieden || ganz(v, r);
    if (!stellen(v, r, &grund))
        return std::nullopt;
    return Gesamtersetzung::Abschluss{abschlussmeldung(v, r, schon, vorher, abschluss(v, r))};
}

// What a start makes of the record `v` of a run killed midway, from what
// stands alone: where the run settled already, every part goes that way
// and what is left of the other content goes; else, where the folder has
// its new content already (or there is none), every file follows it if
// each can; else every part takes its old content back; else nothing is
// changed.
Gesamtersetzung::Abschluss entscheiden(const Vermerk& v)
{
    bool unklar = false;
    const std::optional<Richtung> richtung = entschieden(v, unklar);
    if (unklar)
        return {wedernochmeldung(v, QString(), QStringLiteral("Weder der bisherige noch der neue Inhalt des "
                                                              "Datenordners trägt seine Kennzeichnung.")),
                true};
    QString vorwaertsgrund;
    QString rueckgrund;
    if (richtung) {
        if (auto ergebnis = versuchen(v, *richtung, true, vorwaertsgrund))
            return *ergebnis;
        return {wedernochmeldung(v, vorwaertsgrund, QString()), true};
    }
    if (!v.mitordner() || markelesen(v.ordner) == v.neumarke)
        if (auto ergebnis = versuchen(v, Richtung::neu, false, vorwaertsgrund))
            return *ergebnis;
    if (auto ergebnis = versuchen(v, Richtung::alt, false, rueckgrund, vorwaertsgrund))
        return *ergebnis;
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

// Everything the record names is on the disk before it, marked, and
// nothing of an earlier run stands at the names it uses.
bool vorbereiten(const Vermerk& v, QString* fehler)
{
    QStringList ordner;
    for (const Teil& t : v.teile) {
        Dateiersetzung::entfernen(t.altpfad());
        if (const QString o = Dateiersetzung::ordnervon(t.entwurfpfad()); !ordner.contains(o))
            ordner << o;
    }
    for (const QString& o : ordner)
        if (!Dateiersetzung::ordnersynchronisieren(o))
            return scheitern(fehler, Dateiersetzung::schrittfehler(QStringLiteral("Sichern von"), o, errno));
    if (!v.mitordner())
        return true;
    const QString zwischen = Dateiersetzung::tauschalt(v.ordner);
    if (!Dateiersetzung::ordnerentfernen(zwischen))
        return scheitern(fehler, Dateiersetzung::schrittfehler(QStringLiteral("Entfernen von"), zwischen, errno));
    return Abschlussvermerk::markesetzen(v.neupfad(), v.neumarke, fehler)
           && Abschlussvermerk::markesetzen(v.ordner, v.altmarke, fehler)
           && (Dateiersetzung::ordnersynchronisieren(v.neupfad())
               || scheitern(fehler, Dateiersetzung::schrittfehler(QStringLiteral("Sichern von"), v.neupfad(), errno)));
}

// Nothing changed before the record stood: what was built goes.
void verwerfen(const Vermerk& v)
{
    for (const Teil& t : v.teile) {
        Dateiersetzung::entfernen(t.entwurfpfad());
        Dateiersetzung::entfernen(t.altpfad());
    }
    if (v.mitordner()) {
        Dateiersetzung::ordnerentfernen(v.neupfad());
        Abschlussvermerk::markeentfernen(v.ordner);
    }
}

// A record found at `pfad`: read, checked and settled, or named.
Gesamtersetzung::Abschluss lesenundentscheiden(const QString& pfad, const QString& ordner);

// The start goes on after an emptying it cannot settle (`beenden` then
// stops the print run that empties the files next), and says so.
Gesamtersetzung::Abschluss fuerleerung(Gesamtersetzung::Abschluss abschluss)
{
    abschluss.meldung.replace(QStringLiteral("und ZEB 7.0 wird jetzt beendet"),
                              QStringLiteral("und bis sie abgeschlossen ist, druckt ZEB 7.0 keinen Serienbrief"));
    return abschluss;
}

Gesamtersetzung::Abschluss lesenundentscheiden(const QString& pfad, const QString& ordner)
{
    const Abschlussvermerk::Lesung lesung(pfad);
    switch (lesung.stand()) {
    case Abschlussvermerk::Lesung::Stand::fehlt:
    case Abschlussvermerk::Lesung::Stand::gehalten: return {}; // the run at work finishes it (laeuft())
    case Abschlussvermerk::Lesung::Stand::abgelehnt: return {fremdmeldung(pfad, lesung.grund()), true};
    case Abschlussvermerk::Lesung::Stand::gelesen: break;
    }
    Vermerk v;
    switch (Ersetzungsvermerk::vermerklesen(lesung.inhalt(), v)) {
    case Ersetzungsvermerk::Form::unlesbar:
        return {unlesbarmeldung(pfad, QStringLiteral("sie ist unvollständig oder beschädigt")), true};
    case Ersetzungsvermerk::Form::frueher:
        return {v.art == Ersetzungsvermerk::Art::leerung ? fruehereleerungmeldung(pfad) : fruehermeldung(pfad), true};
    case Ersetzungsvermerk::Form::ganz: break;
    }
    v.pfad = pfad;
    v.ordner = ordner;
    if (lesung.besitzer() != ::geteuid())
        v.konto = Dateirechte::benutzername(lesung.besitzer());
    const bool leerung = pfad == Gesamtersetzung::leerungsvermerkpfad(ordner);
    if (leerung != (v.art == Ersetzungsvermerk::Art::leerung) || (leerung && v.mitordner()))
        return {fremdmeldung(pfad, QStringLiteral("sie steht nicht dort, wo ZEB 7.0 eine solche Aufzeichnung anlegt")),
                true};
    if (const QString fremd = Ersetzungsvermerk::fremdgrund(v); !fremd.isEmpty())
        return {fremdmeldung(pfad, fremd), true};
    return entscheiden(v);
}

} // namespace

Gesamtersetzung::Gesamtersetzung(QString ordner, QString vorgang, Ersetzungsvermerk::Art art)
    : m_ordner(std::move(ordner)), m_vorgang(std::move(vorgang)), m_art(art)
{
}

QString Gesamtersetzung::vermerkpfad(const QString& ordner)
{
    return ordner + vermerkendung;
}

QString Gesamtersetzung::leerungsvermerkpfad(const QString& ordner)
{
    return ordner + QLatin1Char('/') + leerungsvermerk;
}

// The record of this run, before its first step: fresh marks for the two
// folder contents, each file by its link's name with the hashes of both
// its contents.
Ersetzungsvermerk::Vermerk Gesamtersetzung::vermerkanlegen(const QString& neu, const QVector<Datei>& dateien) const
{
    Vermerk v;
    v.art = m_art;
    v.vorgang = m_vorgang;
    v.begonnen = QDateTime::currentDateTime();
    v.prozess = ::getpid();
    v.ordner = m_ordner;
    if (!neu.isEmpty()) {
        v.neu = QFileInfo(neu).fileName();
        v.neumarke = Abschlussvermerk::neuemarke();
        v.altmarke = Abschlussvermerk::neuemarke();
    }
    for (const Datei& d : dateien)
        v.teile.append({d.name, QFileInfo(d.entwurf).fileName(), inhaltskennung(d.entwurf), inhaltskennung(d.ziel),
                        d.ziel});
    v.pfad = m_art == Ersetzungsvermerk::Art::leerung ? leerungsvermerkpfad(m_ordner) : vermerkpfad(m_ordner);
    return v;
}

Gesamtersetzung::Ergebnis Gesamtersetzung::einsetzen(const QString& neu, const QVector<Datei>& dateien, QString* fehler)
{
    QString grund;
    // Whatever follows, the new content has the rights of the folder it
    // replaces before it takes its place, so no kill leaves the club's
    // folder shared other than the club shared it.
    const bool rechte = neu.isEmpty() || inhaltsrechtegeben(neu, m_ordner, &grund);
    bool ohneaustausch = false; // the lock went with `neu` already
    if (dateien.isEmpty()) {
        if (rechte && Dateiersetzung::ordnertauschen(neu, m_ordner, &grund, &ohneaustausch))
            return Ergebnis::eingesetzt;
        if (!rechte || !ohneaustausch) {
            Dateiersetzung::ordnerentfernen(neu);
            scheitern(fehler, rechte ? ordnerfehler(m_ordner, grund) : grund);
            return Ergebnis::unveraendert;
        }
    }
    const Vermerk v = vermerkanlegen(neu, dateien);
    Dateiersetzung::entfernen(v.pfad);
    bool ok = rechte && vorbereiten(v, &grund) && Abschlussvermerk::schreiben(v.pfad, Ersetzungsvermerk::vermerktext(v), &grund);
    // Held while this run works on it: a start meanwhile leaves it alone.
    const Dateiersetzung::Markensperre sperre(v.pfad);
    if (ok && !sperre.belegt())
        ok = scheitern(&grund, Dateiersetzung::schrittfehler(QStringLiteral("Sperren von"), v.pfad, errno));
    if (ok && !neu.isEmpty() && !ohneaustausch && !Ordnersperre::mitnehmen(m_ordner, neu))
        ok = scheitern(&grund, Dateiersetzung::schrittfehler(QStringLiteral("Sperren von"), neu, errno));
    if (ok && stellen(v, Richtung::neu, &grund)) {
        abschluss(v, Richtung::neu);
        return Ergebnis::eingesetzt;
    }
    scheitern(fehler, grund);
    QString zurueckgrund;
    if (!stehtetwas(v.pfad)) {
        verwerfen(v);
        return Ergebnis::unveraendert;
    }
    if (stellen(v, Richtung::alt, &zurueckgrund)) {
        abschluss(v, Richtung::alt);
        return Ergebnis::unveraendert;
    }
    scheitern(fehler, grund + absatz + zurueckgrund);
    return Ergebnis::unvollendet;
}

Gesamtersetzung::Abschluss Gesamtersetzung::vermerkabschliessen(const QString& vermerk, const QString& ordner)
{
    const Abschluss abschluss = lesenundentscheiden(vermerk, ordner);
    return vermerk == leerungsvermerkpfad(ordner) ? fuerleerung(abschluss) : abschluss;
}

Gesamtersetzung::Abschluss Gesamtersetzung::abschliessen(const QString& ordner)
{
    const QString ort = Dateiersetzung::ordnerort(ordner);
    QString tauschgrund;
    if (!Dateiersetzung::tauschvollenden(ort, &tauschgrund))
        return {fremdmeldung(Dateiersetzung::tauschmarke(ort), tauschgrund), true};
    const QString pfad = vermerkpfad(ort);
    if (!stehtetwas(pfad)) {
        // A mark a run left in the data folder before its record stood, or
        // after the record went.
        Abschlussvermerk::markeentfernen(ort);
        return {};
    }
    return lesenundentscheiden(pfad, ort);
}

bool Gesamtersetzung::laeuft(const QString& ordner)
{
    const Dateiersetzung::Markensperre sperre(vermerkpfad(Dateiersetzung::ordnerort(ordner)));
    return sperre.vorhanden() && !sperre.belegt();
}
