/*
 * Carries out the chosen year-end steps in one transaction and collects the report lines on the
 * way. The members are read once into a list; the charging steps change that list and write
 * journal rows at once, while the new open amounts reach the member table together afterwards. The
 * remaining steps clear and delete directly by SQL. The steps share a Lauf, whose `gut` flag turns
 * false at the first failed statement, blocks the statements after it and makes ausfuehren() leave
 * before the commit. The checks of criteria, code and date belong before ausfuehren(), which does
 * not repeat them.
 */
#include "finance/Jahresabschluss.h"

#include "core/Berichtsdatei.h"
#include "core/Datumprozeduren.h"
#include "core/Finanzkonto.h"
#include "core/Zeilenzeichen.h"
#include "core/Textprozeduren.h"
#include "platform/Betrag.h"
#include "platform/Datenbank.h"

#include <QDate>

#include <algorithm>

namespace Jahresabschluss {

namespace {

// A member as the charging steps need it. The open amounts are taken as
// stored: values taken over from an older version, imported or typed have
// no journal rows behind them and must be charged all the same.
struct Mitglied
{
    int id = 0;
    QString nachname;
    QString vorname;
    QString mitgliedsnr;
    bool belastet = false; // status neither "V" nor "Z" nor empty
    Betrag beitrag;
    Betrag beitragOffen;
    Betrag pflichtstunden;
    Betrag stundenOffen;
    Betrag ersatzleistung;
    Betrag kostenOffen;
};

// A value of a money or hours field brought to two decimals, as booked.
Betrag zweistellig(const QVariant& wert)
{
    // A field without a value counts as zero, so a member without a fee or rate is still charged,
    // with 0.00.
    if (!wert.isValid() || wert.isNull())
        return Betrag();
    if (wert.canConvert<Betrag>() && wert.userType() == qMetaTypeId<Betrag>())
        return wert.value<Betrag>().gerundet(2);
    // Other types go through double, and the rounding removes the remainder of the binary
    // fraction: 12.3 held in single precision reads as 12.30000019 and becomes 12.30.
    return Betrag::ausDouble(wert.toDouble()).gerundet(2);
}

// Like zweistellig(), but without the rounding, for the open amounts: they are added to and
// written back, so digits after the second decimal must not get lost on reading.
Betrag genau(const QVariant& wert)
{
    if (!wert.isValid() || wert.isNull())
        return Betrag();
    if (wert.userType() == qMetaTypeId<Betrag>())
        return wert.value<Betrag>();
    return Betrag::ausDouble(wert.toDouble());
}

} // namespace

// Works in whole numbers to avoid binary fractions. Hours count in 1/10000 and the rate, after the
// division, in 1/100, so the product is in 1/1000000 and dividing by 100 leads back to 1/10000.
// For 2.5 hours at 7.50 that is 25000 * 750 = 18750000, then 187500, which is 18.75.
Betrag stundenkosten(Betrag stunden, Betrag satz)
{
    const std::int64_t produkt = stunden.einheiten() * (satz.gerundet(2).einheiten() / 100);
    std::int64_t q = produkt / 100;
    const std::int64_t r = produkt % 100;
    // The remainder has the sign of the product, hence the absolute value. 1.2345 hours at 0.50
    // give 12345 * 50 = 617250, so q is 6172 and r is 50; twice 50 reaches 100 and the result is
    // 6173. The negative case gives -6173.
    if (2 * (r < 0 ? -r : r) >= 100)
        q += produkt < 0 ? -1 : 1;
    return Betrag::ausEinheiten(q);
}

namespace {

// Gives nothing when the query fails, but an empty list when there are no members; the caller
// treats only the first as an error. The fields are read by position, so the column list and the
// indexes below must change together. The name order is also the order of the rows in the report.
std::optional<QVector<Mitglied>> mitgliederlesen(Datenbank& db)
{
    auto rs = db.oeffnenRecordset(QStringLiteral(
        "select ID, Nachname, Vorname, Mitgliedsnr, Aktiv, Beitrag, Beitrag_offen, Pflichtstunden, Stunden_offen, "
        "Ersatzleistung, Kosten_offen from Mitglieder order by Nachname, Vorname"));
    if (!rs)
        return std::nullopt;
    QVector<Mitglied> liste;
    liste.reserve(rs->recordCount());
    for (; !rs->eof(); rs->moveNext()) {
        Mitglied m;
        m.id = rs->feld(0).toInt();
        m.nachname = feldtextlesen(rs->feld(1));
        m.vorname = feldtextlesen(rs->feld(2));
        m.mitgliedsnr = feldtextlesen(rs->feld(3));
        const QVariant aktiv = rs->feld(4);
        // A missing or empty status means the member is not charged. The comparison is exact, so a
        // lower-case "v" would count as charged. The flag matters to the charging steps only; the
        // clearing steps take in members of any status.
        m.belastet = aktiv.isValid() && !aktiv.isNull() && aktiv.toString() != QLatin1String("V")
                     && aktiv.toString() != QLatin1String("Z") && !aktiv.toString().isEmpty();
        // Fee, duty hours and rate are rounded because they are booked that way; the open amounts
        // between them keep their full precision.
        m.beitrag = zweistellig(rs->feld(5));
        m.beitragOffen = genau(rs->feld(6));
        m.pflichtstunden = zweistellig(rs->feld(7));
        m.stundenOffen = genau(rs->feld(8));
        m.ersatzleistung = zweistellig(rs->feld(9));
        m.kostenOffen = genau(rs->feld(10));
        liste << m;
    }
    return liste;
}

QString zelle(const QString& text)
{
    return berichtszeile({text});
}

// The three leading cells of each row in the charging tables. The column headings passed to
// abschnitt() have to start with the same three columns.
QString namenszellen(const Mitglied& m)
{
    return zelle(m.nachname) + zelle(m.vorname) + zelle(m.mitgliedsnr);
}

// The run in progress: the statements prepared once, the change list.
class Lauf
{
public:
    // `stichtag` must have the form dd.MM.yyyy, as any other text gives an invalid date for the
    // journal rows. The object keeps a reference to the database, which therefore has to outlive
    // it.
    Lauf(Datenbank& db, const QString& stichtag)
        : m_db(db)
        , m_datum(QDate::fromString(stichtag, QStringLiteral("dd.MM.yyyy")))
        , m_buchung(db, QStringLiteral("insert into Finanzen (Datum, Zugang, Abgang, ART, Bemerkung, Kennung) "
                                       "values (?, ?, ?, ?, ?, ?)"))
        , m_stichtag(stichtag)
    {
    }

    QStringList zeilen;
    // Once false it stays false: buchen() and ausfuehren() test it first and then skip their
    // statement. The steps can therefore run on without checking each result, and the caller looks
    // at the flag after each step.
    bool gut = true;

    // Adds one journal row for the member. `zugang` is what raises the open amount, `abgang` what
    // lowers it; the steps pass zero for the other side. The values must follow the column order
    // of the prepared insert, with the member's ID last as Kennung.
    bool buchen(const Mitglied& m, Betrag zugang, Betrag abgang, const char* art, const QString& bemerkung)
    {
        return gut = gut
                     && m_buchung.ausfuehren({m_datum, QVariant::fromValue(zugang), QVariant::fromValue(abgang),
                                             QString::fromLatin1(art), bemerkung, m.id});
    }

    // A charging step changed this open amount of every charged member in
    // memory; offeneBetraegeschreiben() stores it.
    void offenGeaendert(Finanzkonto::Art art) { m_offenGeaendert[std::size_t(art)] = true; }

    void offeneBetraegeschreiben(const QVector<Mitglied>& mitglieder);

    bool ausfuehren(const QString& sql, const QVariantList& parameter = {})
    {
        return gut = gut && m_db.ausfuehren(sql, parameter);
    }

    // Adds a table to the report: title, heading and rows, with marker lines between them and at
    // the end. The markers are written even when there are no rows.
    void abschnitt(const QString& titel, const QString& kopf, const QStringList& reihen)
    {
        zeilen << titel << QStringLiteral("#t#") << kopf << QStringLiteral("#s#") << reihen << QStringLiteral("#e#");
        leerzeilen();
    }
    void satz(const QString& text)
    {
        zeilen << text;
        leerzeilen();
    }
    void leerzeilen() { zeilen << QString() << QString(); }

    const QString& stichtag() const { return m_stichtag; }

private:
    Datenbank& m_db;
    QDate m_datum;
    Serienanweisung m_buchung;
    QString m_stichtag;
    // One flag per kind of open amount, indexed by Finanzkonto::Art and false at the start.
    std::array<bool, Finanzkonto::artenanzahl> m_offenGeaendert{};
};

QVariant stunden(Betrag b)
{
    return b.alsDouble();
}

// Hours are kept in single precision, money exactly.
QVariant offenwert(const Mitglied& m, Finanzkonto::Art art)
{
    // There is no default branch, so a compiler that warns about unhandled enumerators points here
    // when a kind is added. Hours leave the switch and are converted below.
    switch (art) {
    case Finanzkonto::beitraege:
        return QVariant::fromValue(m.beitragOffen);
    case Finanzkonto::kosten:
        return QVariant::fromValue(m.kostenOffen);
    case Finanzkonto::stunden:
        break;
    }
    return stunden(m.stundenOffen);
}

// The charged members' changed open amounts, each member's row written
// once with its final values, and the rows in the order they lie in the
// table. The steps go through the members in name order; writing each
// step's amount as it goes would visit the member table's pages in that
// scattered order once per step, and a big club's table does not stay in
// the engine's page cache.
void Lauf::offeneBetraegeschreiben(const QVector<Mitglied>& mitglieder)
{
    QStringList zuweisungen;
    std::vector<Finanzkonto::Art> arten;
    // Columns and kinds are gathered in the same pass, so the placeholders and the values bound
    // later have the same order. If only the fee step ran, the statement sets one column and each
    // member binds two values, the amount and the ID.
    for (int art = 0; art < Finanzkonto::artenanzahl; ++art) {
        if (!m_offenGeaendert[std::size_t(art)])
            continue;
        arten.push_back(Finanzkonto::Art(art));
        zuweisungen << Finanzkonto::offenspalte(art) + QStringLiteral(" = ?");
    }
    // Without a changed kind the update would have an empty set list, so this return also covers a
    // run in which no charging step was ticked.
    if (arten.empty() || !gut)
        return;
    std::vector<const Mitglied*> belastete;
    for (const Mitglied& m : mitglieder)
        if (m.belastet)
            belastete.push_back(&m);
    // Sorts pointers, not members: the list itself keeps its name order. The pointers stay valid
    // because the list is not changed here.
    std::sort(belastete.begin(), belastete.end(), [](const Mitglied* x, const Mitglied* y) { return x->id < y->id; });
    Serienanweisung aenderung(
        m_db, QStringLiteral("update Mitglieder set %1 where ID = ?").arg(zuweisungen.join(QStringLiteral(", "))));
    QVariantList werte;
    for (const Mitglied* m : belastete) {
        werte.clear();
        for (const Finanzkonto::Art art : arten)
            werte << offenwert(*m, art);
        werte << m->id;
        // The assignment is intended: a failed update is recorded in `gut`, which makes
        // ausfuehren() give up the run.
        if (!(gut = aenderung.ausfuehren(werte)))
            return;
    }
    m_offenGeaendert.fill(false);
}

// Adds the yearly fee to the open fee of each charged member and books it as "B". With 30.00 open
// and a fee of 120.00 the report shows 150.00 as the new open fee. The sum exists only in memory
// until offeneBetraegeschreiben(), which is why the kind is flagged after the loop.
void beitraegebuchen(Lauf& lauf, QVector<Mitglied>& mitglieder)
{
    QStringList reihen;
    const QString bemerkung = QStringLiteral("Mitgliedsbeitrag ") + lauf.stichtag();
    for (Mitglied& m : mitglieder) {
        if (!m.belastet)
            continue;
        m.beitragOffen += m.beitrag;
        lauf.buchen(m, m.beitrag, Betrag(), "B", bemerkung);
        reihen << namenszellen(m) + zelle(m.beitrag.text(2)) + zelle(m.beitragOffen.text(2));
    }
    lauf.offenGeaendert(Finanzkonto::beitraege);
    lauf.abschnitt(QStringLiteral("Es wurden folgende Beiträge dazugebucht:"),
                   QStringLiteral("<Nachname|<Vorname|<Mitgliedsnr|>Beitrag|>Neu Offener Beitrag|"), reihen);
}

// Turns the open hours of each charged member into costs at the member's own rate. Two journal
// rows keep both accounts in step: the hours leave "S" and the amount enters "K". With 4 open
// hours at 10.00 and 5.00 of open costs, 40.00 is booked, the open costs become 45.00 and the open
// hours 0.
void stundenumwandeln(Lauf& lauf, QVector<Mitglied>& mitglieder)
{
    QStringList reihen;
    const QString bemerkung = QStringLiteral("Umwandlung Stunden in Kosten");
    for (Mitglied& m : mitglieder) {
        if (!m.belastet)
            continue;
        // Kept before the field is set to zero, because the journal row and the report still need
        // the old number of hours.
        const Betrag offen = m.stundenOffen;
        const Betrag betrag = stundenkosten(offen, m.ersatzleistung);
        m.kostenOffen += betrag;
        m.stundenOffen = Betrag();
        lauf.buchen(m, Betrag(), offen, "S", bemerkung);
        lauf.buchen(m, betrag, Betrag(), "K", bemerkung);
        reihen << namenszellen(m) + zelle(offen.text(2)) + zelle(m.ersatzleistung.text(2)) + zelle(betrag.text(2))
                      + zelle(m.kostenOffen.text(2));
    }
    lauf.offenGeaendert(Finanzkonto::kosten);
    lauf.offenGeaendert(Finanzkonto::stunden);
    lauf.abschnitt(QStringLiteral("Es wurden folgende offene Pflichtstunden in Kosten umgewandelt:"),
                   QStringLiteral("<Nachname|<Vorname|<Mitgliedsnr|>Offene Std|>Std-Ersatz|>Kosten|>Off.Kost.Gesamt|"),
                   reihen);
}

// Adds the year's duty hours to what is open at this point. With 4 hours open and 10 due the
// result is 14, or 10 if stundenumwandeln() ran before and cleared the old hours.
void pflichtstundenbuchen(Lauf& lauf, QVector<Mitglied>& mitglieder)
{
    QStringList reihen;
    for (Mitglied& m : mitglieder) {
        if (!m.belastet)
            continue;
        m.stundenOffen += m.pflichtstunden;
        lauf.buchen(m, m.pflichtstunden, Betrag(), "S", QStringLiteral("Jahrespflichtstd. dazubuchen"));
        reihen << namenszellen(m) + zelle(m.pflichtstunden.text(2)) + zelle(m.stundenOffen.text(2));
    }
    lauf.offenGeaendert(Finanzkonto::stunden);
    lauf.abschnitt(QStringLiteral("Es wurden folgende Pflichtstunden dazugebucht:"),
                   QStringLiteral("<Nachname|<Vorname|<Mitgliedsnr|>PflichtStd|>Neu Offene Std.|"), reihen);
}

// Clears one kind of booking for the whole club, not just the charged members, and without regard
// to the limit date. The first letter of `art` picks the amount in memory. `spalte` becomes part
// of the SQL text and must name the column of that same kind; `art` itself is bound as a value.
void buchungenloeschen(Lauf& lauf, QVector<Mitglied>& mitglieder, const char* art, const char* spalte,
                       const char* text)
{
    for (Mitglied& m : mitglieder) {
        if (*art == 'B')
            m.beitragOffen = Betrag();
        else if (*art == 'K')
            m.kostenOffen = Betrag();
        else
            m.stundenOffen = Betrag();
    }
    // The charged amounts have already been stored when this runs, so the zero is the last value
    // written. In the other order the update by member would bring the old amounts back.
    lauf.ausfuehren(QStringLiteral("update Mitglieder set %1 = 0").arg(QString::fromLatin1(spalte)));
    lauf.ausfuehren(QStringLiteral("delete from Finanzen where ART = ?"), {QString::fromLatin1(art)});
    lauf.satz(QString::fromUtf8(text));
}

// Deletes the rows of each kind, matched by its stored value; an empty kind
// by "is null" (and the empty text).
void artenloeschen(Lauf& lauf, const QString& tabelle, const QVector<Art>& arten, const QString& grenze,
                   const QString& satzanfang)
{
    for (const Art& art : arten) {
        const bool leer = !art.gespeichert.isValid() || art.gespeichert.isNull()
                          || art.gespeichert.toString().isEmpty();
        // The brackets are needed because "and" binds tighter than "or": without them the limit
        // date would apply only to the empty texts, and rows with a null kind would go whatever
        // their date.
        if (leer)
            lauf.ausfuehren(QStringLiteral("delete from %1 where (Art is null or Art = '')%2").arg(tabelle, grenze));
        else
            lauf.ausfuehren(QStringLiteral("delete from %1 where Art = ?%2").arg(tabelle, grenze), {art.gespeichert});
        // `satzanfang` ends with an opening quote that is closed here. The line is added for each
        // chosen kind, even if no row fell within the limit date.
        lauf.zeilen << satzanfang + art.anzeige + QStringLiteral("' wurden gelöscht.");
    }
    lauf.leerzeilen();
}

} // namespace

const QString kriterienmeldung = QStringLiteral(
    "Bitte legen Sie die Jahresabschluß-Kriterien fest, bevor Sie die Jahresabschluß starten");
const QString codemeldung = QStringLiteral(
    "Der Jahresabschluß wird nicht gestartet, weil der Jahresabschluß-Code nicht korrekt ist. Als Sicherheitsgründen "
    "gegen versehentliches ausführen des Jahresabschlusses geben Sie bitte das Codewort 'ZEB' ein.");
const QString datummeldung = QStringLiteral(
    "Bei einer zeitlichen Lösch-Begrenzung muss auch ein Datum eingegeben werden!");

QString frage()
{
    return QStringLiteral("Durch den Jahresabschluß werden die von Ihnen ausgewählten Kriterien bei allen Mitgliedern "
                          "ausgeführt und sind nicht mehr rückgängig zu machen!")
           + zeilenumbruch + zeilenumbruch + QStringLiteral("Soll der Jahresabschluß wirklich ausgeführt werden?");
}

// Keeps the stored value for the later delete and the text for display. A failed query gives an
// empty list, just like a table without rows. Null and the empty text can appear as two entries,
// although artenloeschen() handles both the same way.
QVector<Art> artenlesen(Datenbank& db, const QString& tabelle)
{
    QVector<Art> arten;
    auto rs = db.oeffnenRecordset(QStringLiteral("select distinct Art from %1 order by Art").arg(tabelle));
    for (; rs && !rs->eof(); rs->moveNext())
        arten.push_back({rs->feld(0), feldtextlesen(rs->feld(0))});
    return arten;
}

// The limit date, box 13, is not counted, as it only narrows other steps and does nothing alone.
// Missing criteria are reported before a wrong code. Spaces around the code are ignored, but upper
// and lower case matter.
Pruefung kriterienpruefen(const Auswahl& a, const QString& code)
{
    bool kriterium = false;
    for (int i = 0; i <= 12; ++i)
        kriterium = kriterium || a.kon[std::size_t(i)];
    if (!kriterium)
        return Pruefung::keineKriterien;
    if (code.trimmed() != QLatin1String("ZEB"))
        return Pruefung::falscherCode;
    return Pruefung::gut;
}

// Without the limit box any text passes, since the date is then not used. With it, the text is
// read by the same function that ausfuehren() uses for its SQL condition.
bool datumpruefen(const Auswahl& a)
{
    return !a.kon[13] || regionaldatumlesen(a.grenzdatum).isValid();
}

std::optional<QStringList> ausfuehren(Datenbank& db, const Auswahl& a, const QString& stichtag,
                                      const std::function<void(int)>& fortschritt)
{
    // The same limit in two forms: `und` continues an existing where clause, `wo` starts one. Both
    // stay empty without a limit. The limit day itself is included, and rows without a date
    // remain, because a comparison with null does not match. Results, honours, careers and pins
    // observe the limit; the other steps do not.
    QString und;
    QString wo;
    if (a.kon[13]) {
        const QString literal = sqldatumbilden(datumtextbilden(regionaldatumlesen(a.grenzdatum)));
        und = QStringLiteral(" and Datum <= ") + literal;
        wo = QStringLiteral(" where Datum <= ") + literal;
    }
    // Declared before the transaction and so destroyed after it, which keeps the larger cache in
    // place through the commit or the rollback.
    const Seitenspeichervorgabe seitenspeicher(db, seitenspeicherKiB);
    Transaktion tx(db);
    if (!tx.istAktiv())
        return std::nullopt;
    auto mitglieder = mitgliederlesen(db);
    if (!mitglieder)
        return std::nullopt;
    Lauf lauf(db, stichtag);
    // The order matters: open hours are turned into costs before the new duty hours are added,
    // otherwise the new hours would be charged as costs at once. Clearing comes after charging, so
    // with both ticked the amounts end at zero. The lambdas refer to local variables and must not
    // outlive this call.
    const std::array<std::function<void()>, 13> schritte{
        [&] { beitraegebuchen(lauf, *mitglieder); },
        [&] { stundenumwandeln(lauf, *mitglieder); },
        [&] { pflichtstundenbuchen(lauf, *mitglieder); },
        [&] { buchungenloeschen(lauf, *mitglieder, "B", "Beitrag_offen", "Es wurden alle Mitgliedsbeitragsbuchungen gelöscht."); },
        [&] { buchungenloeschen(lauf, *mitglieder, "K", "Kosten_offen", "Es wurden alle Kostenbuchungen gelöscht."); },
        [&] { buchungenloeschen(lauf, *mitglieder, "S", "Stunden_offen", "Es wurden alle Stundenbuchungen gelöscht."); },
        [&] { artenloeschen(lauf, QStringLiteral("Ergebnisse"), a.ergebnisarten, und, QStringLiteral("Die Trainingsdaten der Art '")); },
        [&] {
            lauf.ausfuehren(QStringLiteral("delete from Waffen"));
            lauf.satz(QStringLiteral("Es wurden alle Sportgeräte (Waffen) gelöscht."));
        },
        [&] {
            // Empties the note of each member and sets its date to the booking date of the run.
            lauf.ausfuehren(QStringLiteral("update Mitglieder set Notizdatum = ?, Notiz = ?"),
                            {QDate::fromString(stichtag, QStringLiteral("dd.MM.yyyy")), QString()});
            lauf.satz(QStringLiteral("Es wurden alle Notizen gelöscht."));
        },
        [&] { artenloeschen(lauf, QStringLiteral("Ehrungen"), a.ehrungsarten, und, QStringLiteral("Die Ehrungen der Art '")); },
        [&] {
            lauf.ausfuehren(QStringLiteral("delete from Laufbahnen") + wo);
            lauf.satz(QStringLiteral("Es wurden alle Laufbahnen/Funktionen gelöscht."));
        },
        [&] {
            lauf.ausfuehren(QStringLiteral("delete from Leistungsnadeln") + wo);
            lauf.satz(QStringLiteral("Es wurden alle Leistungsnadeln gelöscht."));
        },
        [&] {
            lauf.ausfuehren(QStringLiteral("delete from Mannschaften"));
            lauf.satz(QStringLiteral("Es wurden alle Mannschaftseinträge gelöscht."));
        },
    };
    // The window's boxes in the order of the steps.
    static constexpr std::array<int, 13> kaesten{0, 3, 4, 5, 6, 7, 1, 9, 10, 8, 12, 2, 11};
    // The first three steps charge the members in memory; their open
    // amounts are stored after the last of them, before the steps that
    // clear them.
    constexpr std::size_t belastungsschritte = 3;
    for (std::size_t i = 0; i < schritte.size(); ++i) {
        // The step number and the box number differ: step 1, hours into costs, looks at box 3, and
        // step 3, clearing the fee bookings, at box 5. A new step needs its entry at the same
        // position in both arrays.
        if (a.kon[std::size_t(kaesten[i])])
            schritte[i]();
        // Runs after the third step whether or not that one was ticked, so that amounts changed by
        // the first two are stored as well.
        if (i + 1 == belastungsschritte)
            lauf.offeneBetraegeschreiben(*mitglieder);
        if (!lauf.gut)
            return std::nullopt;
        // Unticked steps are reported too, so a progress bar moves evenly from 1 to 13. The last
        // report comes before the commit and does not yet mean that the changes are stored.
        if (fortschritt)
            fortschritt(int(i) + 1);
    }
    // If the commit fails, the collected lines are dropped, so the caller gets no list of changes
    // that did not take place.
    if (!tx.bestaetigen())
        return std::nullopt;
    return lauf.zeilen;
}

// Passes the body on line by line, including the marker lines that Lauf::abschnitt() put around
// the tables.
void aenderungslisteschreiben(Berichtsdatei& datei, const QStringList& zeilen)
{
    listenkopfschreiben(datei);
    datei.zeile(QStringLiteral("Informationsliste der durch den Jahresabschluß getätigten Änderungen"));
    datei.zeile();
    datei.zeile();
    for (const QString& zeile : zeilen)
        datei.zeile(zeile);
}

} // namespace Jahresabschluss
