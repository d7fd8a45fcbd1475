#include "core/Jetumwandlung.h"

#include "core/Datenbankaktualisierung.h"
#include "core/Datenbankschema.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Jetdatei.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace Jetumwandlung {

namespace {

using Datenbankschema::Tabelle;

QString gleichnamig(const QStringList& namen, const QString& name)
{
    for (const QString& n : namen)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

int spaltenstelle(const QVector<Jetspalte>& spalten, const QString& name)
{
    for (int i = 0; i < spalten.size(); ++i)
        if (spalten[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// How one of this version's tables is filled from the old file.
struct Tabellenplan
{
    Tabelle tabelle;        // the columns the new table gets
    QString jetname;        // the old table's name; empty when the old file lacks it
    QVector<int> quelle;    // per column: its place in the old rows, -1 for none
    QVector<int> entfallen; // the old columns this version has no place for
};

// A column the start's upgrade adds to an older database is left out when
// the old table lacks it: the upgrade then adds it at the next start with
// what it derives (IBAN and BIC from bank code and account). The upgrade
// adds IBAN and BIC together, so BIC goes with IBAN.
bool auslassen(const QString& tabelle, const QString& spalte, const QVector<Jetspalte>& alt)
{
    if (!spaltekommtspaeter(tabelle, spalte))
        return false;
    if (spaltenstelle(alt, spalte) < 0)
        return true;
    return spalte.compare(QStringLiteral("BIC"), Qt::CaseInsensitive) == 0
           && tabelle.compare(QStringLiteral("Mitglieder"), Qt::CaseInsensitive) == 0
           && spaltenstelle(alt, QStringLiteral("IBAN")) < 0;
}

Tabellenplan planen(const Tabelle& neu, const QString& jetname, const QVector<Jetspalte>& alt)
{
    Tabellenplan plan{neu, jetname, {}, {}};
    const QString tabelle = QString::fromUtf8(neu.name);
    plan.tabelle.spalten.clear();
    for (const Datenbankschema::Spalte& s : neu.spalten) {
        const QString name = QString::fromUtf8(s.name);
        if (jetname.isEmpty() || !auslassen(tabelle, name, alt)) {
            plan.tabelle.spalten.push_back(s);
            plan.quelle.append(spaltenstelle(alt, name));
        }
    }
    for (int i = 0; i < alt.size(); ++i)
        if (!std::any_of(plan.tabelle.spalten.begin(), plan.tabelle.spalten.end(), [&](const auto& s) {
                return alt[i].name.compare(QString::fromUtf8(s.name), Qt::CaseInsensitive) == 0;
            }))
            plan.entfallen.append(i);
    std::erase_if(plan.tabelle.indexe, [&](const Datenbankschema::Index& i) {
        return std::none_of(plan.tabelle.spalten.begin(), plan.tabelle.spalten.end(),
                            [&](const auto& s) { return qstrcmp(s.name, i.spalte) == 0; });
    });
    return plan;
}

// Whether an old value is something to lose: neither missing nor an empty
// text.
bool belegt(const QVariant& wert)
{
    return !wert.isNull() && !(wert.typeId() == QMetaType::QString && wert.toString().isEmpty());
}

// An old column without a place here loses its values only where it held
// any; a column empty in every row is merely noted.
void entfalleneSpaltennennen(const Tabellenplan& plan, const QVector<Jetspalte>& alt, const QVector<bool>& mitWerten,
                             QStringList* verluste, QStringList* hinweise)
{
    const QString tabelle = QString::fromUtf8(plan.tabelle.name);
    for (int i = 0; i < plan.entfallen.size(); ++i) {
        const QString& spalte = alt[plan.entfallen[i]].name;
        if (mitWerten[i])
            *verluste << QStringLiteral("Die Spalte \"%1\" der Tabelle \"%2\" gibt es in ZEB 7.0 nicht; ihre Werte "
                                        "wurden nicht übernommen.")
                             .arg(spalte, tabelle);
        else
            *hinweise << QStringLiteral("Die Spalte \"%1\" der Tabelle \"%2\" gibt es in ZEB 7.0 nicht; sie ist in "
                                        "jeder Zeile leer und entfällt.")
                             .arg(spalte, tabelle);
    }
}

enum class Stand { Uebertragen, Lesefehler, Schreibfehler };

QString datenbankfehler(Datenbank& db)
{
    const auto fehler = db.letzterFehler();
    return fehler ? fehler->meldung : QStringLiteral("unbekannter Fehler");
}

// A value of the old row as this version stores it; a date that is no
// date is stored as none and named.
QVariant wertuebernehmen(const QVariant& wert, const Tabellenplan& plan, int spalte, int zeile, QStringList* verluste)
{
    if (wert.typeId() != qMetaTypeId<Jetkeindatum>())
        return wert;
    *verluste << QStringLiteral("In der Tabelle \"%1\" steht in der Zeile %2 in der Spalte \"%3\" kein Datum (die "
                                "Zahl %4); der Wert wurde nicht übernommen.")
                     .arg(plan.jetname)
                     .arg(zeile)
                     .arg(QString::fromUtf8(plan.tabelle.spalten[std::size_t(spalte)].name))
                     .arg(wert.value<Jetkeindatum>().zahl, 0, 'g', 17);
    return QVariant();
}

Stand tabellefuellen(Datenbank& db, Jetdatei& jet, const Tabellenplan& plan, int* zeilen, QVector<bool>* mitWerten,
                     QStringList* verluste, QString* fehler)
{
    QStringList spalten;
    for (const auto& s : plan.tabelle.spalten)
        spalten << QString::fromUtf8(s.name);
    Serienanweisung einfuegen(db, QStringLiteral("insert into %1 (%2) values (%3)")
                                      .arg(QString::fromUtf8(plan.tabelle.name), spalten.join(QStringLiteral(", ")),
                                           QStringList(spalten.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    bool ok = true;
    const bool gelesen = jet.zeilenlesen(plan.jetname, [&](const QVariantList& alt) {
        QVariantList werte;
        werte.reserve(plan.quelle.size());
        for (int i = 0; i < plan.quelle.size(); ++i) {
            const int stelle = plan.quelle[i];
            werte << (stelle >= 0 ? wertuebernehmen(alt.value(stelle), plan, i, *zeilen + 1, verluste) : QVariant());
        }
        for (int i = 0; i < plan.entfallen.size(); ++i)
            (*mitWerten)[i] = (*mitWerten)[i] || belegt(alt.value(plan.entfallen[i]));
        ok = einfuegen.ausfuehren(werte);
        if (ok)
            ++*zeilen;
        return ok;
    });
    if (!gelesen) {
        *fehler = jet.grund();
        return Stand::Lesefehler;
    }
    if (!ok) {
        *fehler = QStringLiteral("eine Zeile der Tabelle \"%1\" kann nicht gespeichert werden: %2")
                      .arg(plan.jetname, datenbankfehler(db));
        return Stand::Schreibfehler;
    }
    return Stand::Uebertragen;
}

Stand tabelleanlegen(Datenbank& db, Jetdatei& jet, const Tabellenplan& plan, int* zeilen, QVector<bool>* mitWerten,
                     QStringList* verluste, QString* fehler)
{
    QStringList anweisungen{Datenbankschema::tabellenanweisung(plan.tabelle)};
    for (const Datenbankschema::Index& index : plan.tabelle.indexe)
        anweisungen << Datenbankschema::indexanweisung(plan.tabelle, index);
    for (const QString& anweisung : anweisungen)
        if (!db.ausfuehren(anweisung)) {
            *fehler = datenbankfehler(db);
            return Stand::Schreibfehler;
        }
    return plan.jetname.isEmpty() ? Stand::Uebertragen
                                  : tabellefuellen(db, jet, plan, zeilen, mitWerten, verluste, fehler);
}

Stand planenundanlegen(Datenbank& db, Jetdatei& jet, const QString& jetname, const Tabelle& ziel, int* zeilen,
                       QStringList* verluste, QStringList* hinweise, QString* fehler)
{
    QVector<Jetspalte> alt;
    if (!jetname.isEmpty() && !jet.spaltenlesen(jetname, &alt)) {
        *fehler = jet.grund();
        return Stand::Lesefehler;
    }
    const Tabellenplan plan = planen(ziel, jetname, alt);
    QVector<bool> mitWerten(plan.entfallen.size(), false);
    const Stand stand = tabelleanlegen(db, jet, plan, zeilen, &mitWerten, verluste, fehler);
    if (stand == Stand::Uebertragen)
        entfalleneSpaltennennen(plan, alt, mitWerten, verluste, hinweise);
    return stand;
}

const QString kontopraefix = QStringLiteral("Konto_");

// A cash-book account: a table whose name begins with exactly "Konto_",
// as the account window lists them.
bool istkonto(const QString& tabelle)
{
    return tabelle.startsWith(kontopraefix, Qt::CaseSensitive) && tabelle.size() > kontopraefix.size();
}

// An account name the account window can open: what its dialog lets one
// type (the name stands unquoted in its statements).
bool kontonamegueltig(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z0-9_]{1,50}$"));
    return muster.match(name).hasMatch();
}

// A cash-book account the conversion takes over.
bool kontouebernehmbar(const QString& tabelle)
{
    return istkonto(tabelle) && kontonamegueltig(tabelle.mid(kontopraefix.size()));
}

// Whether the conversion reads the old table `name`: one of this version's
// tables or a cash-book account it takes over.
bool wirdgelesen(const QString& name)
{
    return kontouebernehmbar(name)
           || std::any_of(Datenbankschema::tabellen().begin(), Datenbankschema::tabellen().end(),
                          [&](const Tabelle& t) { return name.compare(QString::fromUtf8(t.name), Qt::CaseInsensitive) == 0; });
}

// The account table as the account window creates it: its columns and its
// five indexes.
Tabelle kontotabelle(const QByteArray& name)
{
    return Tabelle{name.constData(),
                   {{"Belegnr", "LONG"},
                    {"Datum", "DATETIME"},
                    {"Gruppe", "TEXT (30)"},
                    {"Verwendung", "TEXT (50)"},
                    {"Einnahme", "CURRENCY"},
                    {"Ausgabe", "CURRENCY"},
                    {"ID", "COUNTER"}},
                   {{"datum", "Datum"}, {"gruppe", "Gruppe"}, {"verwendung", "Verwendung"}, {"id", "ID"},
                    {"belegnr", "Belegnr"}}};
}

// Creates the tables and fills them, in the one transaction of `db`.
Stand alleuebertragen(Datenbank& db, Jetdatei& jet, Ergebnis* ergebnis)
{
    const QStringList jettabellen = jet.tabellen();
    QStringList bekannt;
    const auto uebertragen = [&](const QString& jetname, const Tabelle& neu) {
        int zeilen = 0;
        const Stand stand = planenundanlegen(db, jet, jetname, neu, &zeilen, &ergebnis->verluste, &ergebnis->hinweise,
                                             &ergebnis->fehler);
        if (stand == Stand::Uebertragen && !jetname.isEmpty())
            ergebnis->tabellen.append({QString::fromUtf8(neu.name), zeilen});
        return stand;
    };
    for (const Tabelle& neu : Datenbankschema::tabellen()) {
        const QString name = QString::fromUtf8(neu.name);
        const QString jetname = gleichnamig(jettabellen, name);
        bekannt << jetname;
        if (jetname.isEmpty())
            ergebnis->hinweise << QStringLiteral("Die Tabelle \"%1\" fehlt in der alten Datenbank; sie bleibt leer.")
                                      .arg(name);
        if (const Stand stand = uebertragen(jetname, neu); stand != Stand::Uebertragen)
            return stand;
    }
    for (const QString& name : jettabellen) {
        if (bekannt.contains(name))
            continue;
        if (kontouebernehmbar(name)) {
            const QByteArray tabellenname = name.toUtf8();
            if (const Stand stand = uebertragen(name, kontotabelle(tabellenname)); stand != Stand::Uebertragen)
                return stand;
        } else if (istkonto(name)) {
            ergebnis->verluste << QStringLiteral("Die Kontodatei \"%1\" hat einen Namen, unter dem ZEB 7.0 kein Konto "
                                                 "öffnen kann; sie wurde nicht übernommen.")
                                      .arg(name);
        } else {
            ergebnis->verluste << QStringLiteral("Die Tabelle \"%1\" gibt es in ZEB 7.0 nicht; sie wurde nicht "
                                                 "übernommen.")
                                      .arg(name);
        }
    }
    for (const Tabellenstand& t : ergebnis->tabellen)
        if (t.name == QLatin1String("Mitglieder"))
            ergebnis->mitglieder = t.zeilen;
    return Stand::Uebertragen;
}

} // namespace

QString zaehlzeile(const QString& tabelle, int zeilen)
{
    if (istkonto(tabelle))
        return QStringLiteral("Kontodatei \"%1\": %2 %3 übernommen.")
            .arg(tabelle.mid(kontopraefix.size()))
            .arg(zeilen)
            .arg(zeilen == 1 ? QStringLiteral("Buchung") : QStringLiteral("Buchungen"));
    return QStringLiteral("Tabelle \"%1\": %2 %3 übernommen.")
        .arg(tabelle)
        .arg(zeilen)
        .arg(zeilen == 1 ? QStringLiteral("Zeile") : QStringLiteral("Zeilen"));
}

QString vereinsdateipruefen(Jetdatei& jet)
{
    const QString datei = QDir::toNativeSeparators(jet.pfad());
    const QString mitglieder = gleichnamig(jet.tabellen(), QStringLiteral("Mitglieder"));
    if (mitglieder.isEmpty())
        return QStringLiteral("Die Datei \"%1\" ist keine Vereinsdatenbank von ZEB: ihr fehlt die Tabelle \"Mitglieder\".")
            .arg(datei);
    // A damaged table would stop the conversion halfway: every table it
    // reads is read whole first.
    for (const QString& tabelle : jet.tabellen()) {
        QVector<Jetspalte> spalten;
        if (wirdgelesen(tabelle) && !jet.spaltenlesen(tabelle, &spalten))
            return jet.grund();
    }
    QVector<Jetspalte> spalten;
    jet.spaltenlesen(mitglieder, &spalten);
    QStringList namen;
    for (const Jetspalte& spalte : spalten)
        namen << spalte.name;
    const QStringList fehlend = fehlendevereinsspalten(QStringLiteral("Mitglieder"), namen);
    if (fehlend.isEmpty())
        return QString();
    // Another program's table lacks nearly every column: the first few
    // tell what kind of file it is.
    constexpr qsizetype genannt = 5;
    QString liste = fehlend.mid(0, genannt).join(QStringLiteral(", "));
    if (fehlend.size() > genannt)
        liste += QStringLiteral(" und %1 weitere").arg(fehlend.size() - genannt);
    return QStringLiteral("Die Datei \"%1\" ist keine Vereinsdatenbank von ZEB: es fehlen: %2.").arg(datei, liste);
}

Ergebnis umwandeln(Jetdatei& jet, const QString& ziel)
{
    Ergebnis ergebnis;
    ergebnis.fehler = vereinsdateipruefen(jet);
    if (!ergebnis.fehler.isEmpty())
        return ergebnis;
    const QString neu = Dateiersetzung::zwischenname(ziel);
    const auto verwerfen = [&neu] {
        Dateiersetzung::entfernen(neu + QStringLiteral("-journal"));
        Dateiersetzung::entfernen(neu);
    };
    verwerfen();
    Stand stand = Stand::Schreibfehler;
    {
        Datenbank db;
        if (db.anlegen(neu)) {
            Transaktion transaktion(db);
            if (transaktion.istAktiv())
                stand = alleuebertragen(db, jet, &ergebnis);
            if (stand == Stand::Uebertragen && !transaktion.bestaetigen())
                stand = Stand::Schreibfehler;
        }
        if (stand == Stand::Schreibfehler && ergebnis.fehler.isEmpty())
            ergebnis.fehler = datenbankfehler(db);
    }
    if (stand == Stand::Uebertragen && !Dateiersetzung::einsetzen(neu, ziel, &ergebnis.fehler))
        stand = Stand::Schreibfehler;
    if (stand == Stand::Uebertragen) {
        ergebnis.ok = true;
        return ergebnis;
    }
    verwerfen();
    // A fault of the old file says itself which file it is.
    if (stand == Stand::Schreibfehler)
        ergebnis.fehler = QStringLiteral("Die Datenbank \"%1\" kann nicht angelegt werden: %2")
                              .arg(QDir::toNativeSeparators(Dateiersetzung::benutzername(ziel)), ergebnis.fehler);
    const QString fehler = ergebnis.fehler;
    ergebnis = Ergebnis();
    ergebnis.fehler = fehler;
    return ergebnis;
}

bool tabelleuebertragen(Datenbank& db, Jetdatei& jet, const QString& jetname, const Datenbankschema::Tabelle& ziel,
                        QStringList* hinweise, QString* fehler)
{
    int zeilen = 0;
    return planenundanlegen(db, jet, jetname, ziel, &zeilen, hinweise, hinweise, fehler) == Stand::Uebertragen;
}

Ergebnis umwandeln(const QString& quelle, const QString& ziel)
{
    Ergebnis ergebnis;
    // A database converted in its own place may be kept as a link (on a
    // share, say): the new file then takes the place of the file the link
    // leads to, built in that file's folder, and the link stays. Renamed
    // over the link, it would leave the shared file in the old format.
    const QString ort = quelle == ziel ? Dateiersetzung::ablageort(ziel, &ergebnis.fehler) : ziel;
    if (ort.isEmpty())
        return ergebnis;
    Jetdatei jet;
    if (!jet.oeffnen(quelle)) {
        ergebnis.fehler = jet.grund();
        return ergebnis;
    }
    return umwandeln(jet, ort);
}

} // namespace Jetumwandlung
