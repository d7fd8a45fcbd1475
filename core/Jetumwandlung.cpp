#include "core/Jetumwandlung.h"

#include "core/Datenbankaktualisierung.h"
#include "core/Datenbankschema.h"
#include "platform/Dateiersetzung.h"
#include "platform/Datenbank.h"
#include "platform/Jetdatei.h"

#include <QDir>
#include <QFileInfo>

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

Tabellenplan planen(const Tabelle& neu, const QString& jetname, const QVector<Jetspalte>& alt, QStringList* hinweise)
{
    Tabellenplan plan{neu, jetname, {}};
    const QString tabelle = QString::fromUtf8(neu.name);
    plan.tabelle.spalten.clear();
    for (const Datenbankschema::Spalte& s : neu.spalten) {
        const QString name = QString::fromUtf8(s.name);
        if (jetname.isEmpty() || !auslassen(tabelle, name, alt)) {
            plan.tabelle.spalten.push_back(s);
            plan.quelle.append(spaltenstelle(alt, name));
        }
    }
    for (const Jetspalte& a : alt)
        if (!std::any_of(plan.tabelle.spalten.begin(), plan.tabelle.spalten.end(), [&](const auto& s) {
                return a.name.compare(QString::fromUtf8(s.name), Qt::CaseInsensitive) == 0;
            }))
            *hinweise << QStringLiteral("Die Spalte \"%1\" der Tabelle \"%2\" gibt es in ZEB 7.0 nicht; ihre Werte "
                                        "wurden nicht übernommen.")
                             .arg(a.name, tabelle);
    std::erase_if(plan.tabelle.indexe, [&](const Datenbankschema::Index& i) {
        return std::none_of(plan.tabelle.spalten.begin(), plan.tabelle.spalten.end(),
                            [&](const auto& s) { return qstrcmp(s.name, i.spalte) == 0; });
    });
    return plan;
}

enum class Stand { Uebertragen, Lesefehler, Schreibfehler };

QString datenbankfehler(Datenbank& db)
{
    const auto fehler = db.letzterFehler();
    return fehler ? fehler->meldung : QStringLiteral("unbekannter Fehler");
}

Stand tabellefuellen(Datenbank& db, Jetdatei& jet, const Tabellenplan& plan, int* zeilen, QString* fehler)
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
        for (int stelle : plan.quelle)
            werte << (stelle >= 0 ? alt.value(stelle) : QVariant());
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

Stand tabelleanlegen(Datenbank& db, Jetdatei& jet, const Tabellenplan& plan, int* zeilen, QString* fehler)
{
    QStringList anweisungen{Datenbankschema::tabellenanweisung(plan.tabelle)};
    for (const Datenbankschema::Index& index : plan.tabelle.indexe)
        anweisungen << Datenbankschema::indexanweisung(plan.tabelle, index);
    for (const QString& anweisung : anweisungen)
        if (!db.ausfuehren(anweisung)) {
            *fehler = datenbankfehler(db);
            return Stand::Schreibfehler;
        }
    return plan.jetname.isEmpty() ? Stand::Uebertragen : tabellefuellen(db, jet, plan, zeilen, fehler);
}

Stand planenundanlegen(Datenbank& db, Jetdatei& jet, const QString& jetname, const Tabelle& ziel, int* zeilen,
                       QStringList* hinweise, QString* fehler)
{
    QVector<Jetspalte> alt;
    if (!jetname.isEmpty() && !jet.spaltenlesen(jetname, &alt)) {
        *fehler = jet.grund();
        return Stand::Lesefehler;
    }
    return tabelleanlegen(db, jet, planen(ziel, jetname, alt, hinweise), zeilen, fehler);
}

// Creates the tables and fills them, in the one transaction of `db`.
Stand alleuebertragen(Datenbank& db, Jetdatei& jet, Ergebnis* ergebnis)
{
    const QStringList jettabellen = jet.tabellen();
    QStringList bekannt;
    for (const Tabelle& neu : Datenbankschema::tabellen()) {
        const QString name = QString::fromUtf8(neu.name);
        const QString jetname = gleichnamig(jettabellen, name);
        bekannt << jetname;
        if (jetname.isEmpty())
            ergebnis->hinweise << QStringLiteral("Die Tabelle \"%1\" fehlt in der alten Datenbank; sie bleibt leer.")
                                      .arg(name);
        int zeilen = 0;
        const Stand stand = planenundanlegen(db, jet, jetname, neu, &zeilen, &ergebnis->hinweise, &ergebnis->fehler);
        if (stand != Stand::Uebertragen)
            return stand;
        if (name == QLatin1String("Mitglieder"))
            ergebnis->mitglieder = zeilen;
    }
    for (const QString& name : jettabellen)
        if (!bekannt.contains(name))
            ergebnis->hinweise << QStringLiteral("Die Tabelle \"%1\" gibt es in ZEB 7.0 nicht; sie wurde nicht "
                                                 "übernommen.")
                                      .arg(name);
    return Stand::Uebertragen;
}

} // namespace

Ergebnis umwandeln(Jetdatei& jet, const QString& ziel)
{
    Ergebnis ergebnis;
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
    ergebnis.hinweise.clear();
    ergebnis.mitglieder = 0;
    return ergebnis;
}

bool tabelleuebertragen(Datenbank& db, Jetdatei& jet, const QString& jetname, const Datenbankschema::Tabelle& ziel,
                        QStringList* hinweise, QString* fehler)
{
    int zeilen = 0;
    return planenundanlegen(db, jet, jetname, ziel, &zeilen, hinweise, fehler) == Stand::Uebertragen;
}

Ergebnis umwandeln(const QString& quelle, const QString& ziel)
{
    Jetdatei jet;
    if (!jet.oeffnen(quelle)) {
        Ergebnis ergebnis;
        ergebnis.fehler = jet.grund();
        return ergebnis;
    }
    return umwandeln(jet, ziel);
}

} // namespace Jetumwandlung
