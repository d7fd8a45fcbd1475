/*
 * Keeps cash accounts as one database table each and carries out their creation, bookings, changes
 * and deletions. A booking arrives as typed text: pruefen collects what is wrong with it, then
 * buchen converts and stores it, with a swapped counter-booking if one is wanted, and hands back
 * the row as the database holds it. Saldenliste keeps running balances in memory, apart from the
 * database, so its owner must tell it of rows added or removed. Gemerktebuchungen holds booking
 * templates as sorted text lines that are loaded from and saved to a file.
 */
#include "finance/Kontobuch.h"

#include "core/Betragseingabe.h"
#include "core/Datumprozeduren.h"
#include "core/Textdatei.h"
#include "core/Zeilendatei.h"
#include "core/Textprozeduren.h"
#include "platform/Datenbank.h"
#include "platform/DatenbankNamen.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>

namespace Kontobuch {

namespace {

const QString praefix = QStringLiteral("Konto_");
constexpr int namenslaenge = 50;

// The digits of a document number as typed; nothing when they exceed a LONG.
std::optional<qint32> belegnummer(const QString& text)
{
    qint64 wert = 0;
    for (QChar c : text) {
        // Anything but 0 to 9 is skipped, so "A-12/3" gives 123 and an empty text 0. The second
        // test drops digits of other scripts, which isDigit() accepts as well.
        if (!c.isDigit() || c.unicode() > '9')
            continue;
        wert = wert * 10 + (c.unicode() - '0');
        // Tested after each digit, so wert cannot grow far enough to overflow its 64 bits however
        // long the text is.
        if (wert > std::numeric_limits<qint32>::max())
            return std::nullopt;
    }
    return qint32(wert);
}

// Gives an invalid date for text in another form or a day that does not exist, such as 31.02.2024;
// pruefen relies on this.
QDate buchungsdatum(const QString& text)
{
    return QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

Buchung gelesen(const Recordset& rs)
{
    Buchung b;
    b.belegnr = ganzzahllesen(rs.feld(QStringLiteral("Belegnr")));
    b.datum = feldtextlesen(rs.feld(QStringLiteral("Datum")));
    b.gruppe = feldtextlesen(rs.feld(QStringLiteral("Gruppe")));
    b.verwendung = feldtextlesen(rs.feld(QStringLiteral("Verwendung")));
    b.einnahme = betraglesen(rs.feld(QStringLiteral("Einnahme")));
    b.ausgabe = betraglesen(rs.feld(QStringLiteral("Ausgabe")));
    b.id = rs.feld(QStringLiteral("ID")).toInt();
    return b;
}

// Adds one row to the account; its stored form, or nothing.
std::optional<Buchung> hinzufuegen(Datenbank& db, const QString& konto, const Buchung& b)
{
    // The rows found do not matter: the recordset serves only to add a row through it.
    auto rs = db.oeffnenRecordset(QStringLiteral("select * from %1 where ID = 0").arg(tabelle(konto)));
    if (!rs || !rs->addNew())
        return std::nullopt;
    rs->setzeFeld(QStringLiteral("Belegnr"), b.belegnr);
    rs->setzeFeld(QStringLiteral("Datum"), buchungsdatum(b.datum));
    rs->setzeFeld(QStringLiteral("Gruppe"), b.gruppe);
    rs->setzeFeld(QStringLiteral("Verwendung"), b.verwendung);
    rs->setzeFeld(QStringLiteral("Einnahme"), QVariant::fromValue(b.einnahme));
    rs->setzeFeld(QStringLiteral("Ausgabe"), QVariant::fromValue(b.ausgabe));
    if (!rs->update())
        return std::nullopt;
    // After update() the new row is not yet the current one. Moving to it lets gelesen return the
    // ID the database has given it.
    rs->setBookmark(rs->lastModified());
    return gelesen(*rs);
}

// Unreadable numbers silently become 0 here. pruefen reports them, so it has to run before buchen.
Buchung ausEingabe(const Eingabe& e)
{
    Buchung b;
    b.belegnr = belegnummer(e.belegnr).value_or(0);
    b.datum = e.datum.trimmed();
    b.gruppe = e.gruppe;
    b.verwendung = e.verwendung;
    b.einnahme = Betragseingabe::betragvon(e.einnahme).value_or(Betrag());
    b.ausgabe = Betragseingabe::betragvon(e.ausgabe).value_or(Betrag());
    return b;
}

} // namespace

const QString pruefueberschrift = QStringLiteral("Die Daten können nicht übernommen werden, weil...");

bool namegueltig(const QString& name)
{
    static const QRegularExpression muster(QStringLiteral("^[A-Za-z0-9_]{1,50}$"));
    return muster.match(name).hasMatch();
}

QString tabellenname(const QString& name)
{
    return praefix + name;
}

// Does not check the name itself; anlegen, loeschen, buchen and buchungloeschen ask namegueltig
// before they build a statement with it.
QString tabelle(const QString& name)
{
    return sqlname(tabellenname(name));
}

QStringList kontenlesen(Datenbank& db)
{
    QStringList konten;
    // The size test leaves out a table called just "Konto_", which would give an account without a
    // name.
    for (const QString& t : db.tabellen())
        if (t.startsWith(praefix, Qt::CaseSensitive) && t.size() > praefix.size())
            konten << t.mid(praefix.size(), namenslaenge);
    return konten;
}

Anlage anlegen(Datenbank& db, const QString& name, Betrag anfangsbetrag)
{
    if (!namegueltig(name))
        return Anlage::ungueltig;
    const QString t = tabelle(name);
    // Compared with the plain name, since t is already quoted for use in statements.
    for (const QString& vorhanden : db.tabellen())
        if (vorhanden.compare(praefix + name, Qt::CaseInsensitive) == 0)
            return Anlage::vorhanden;
    Transaktion tx(db);
    bool gut = tx.istAktiv()
        && db.ausfuehren(QStringLiteral("create table %1(Belegnr LONG, Datum DATETIME, Gruppe TEXT (30), "
                                        "Verwendung TEXT (50), Einnahme CURRENCY, Ausgabe CURRENCY, ID COUNTER)")
                             .arg(t));
    // Once a step has failed, gut keeps the remaining statements from running. Each index is named
    // after its column in lower case.
    for (const char* spalte : {"Datum", "Gruppe", "Verwendung", "ID", "Belegnr"})
        gut = gut
            && db.ausfuehren(QStringLiteral("create index %1 on %2(%3)")
                                 .arg(QString::fromLatin1(spalte).toLower(), t, QString::fromLatin1(spalte)));
    // The early date puts this row first in a list ordered by date, where Saldenliste::statistik
    // takes the opening amount from. A negative amount is stored as negative income, as pruefen is
    // not asked here.
    if (gut && !anfangsbetrag.istNull()) {
        Buchung anfang;
        anfang.datum = QStringLiteral("01.01.1900");
        anfang.gruppe = QStringLiteral("Neues Konto");
        anfang.verwendung = QStringLiteral("Anfangskontostand");
        anfang.einnahme = anfangsbetrag;
        gut = hinzufuegen(db, name, anfang).has_value();
    }
    // The transaction is confirmed only when table, indexes and opening booking have all
    // succeeded.
    return gut && tx.bestaetigen() ? Anlage::angelegt : Anlage::fehler;
}

bool loeschen(Datenbank& db, const QString& name)
{
    return namegueltig(name) && db.ausfuehren(QStringLiteral("DROP TABLE %1").arg(tabelle(name)));
}

QStringList Buchung::zellen() const
{
    Listenzeilenbau bau;
    return zeileBauen(bau, nullptr).zellen();
}

Listenzeile Buchung::listenzeile(Listenzeilenbau& bau, Betrag stand) const
{
    return zeileBauen(bau, &stand);
}

// The one place that fixes the order of the eight cells, for zellen and listenzeile alike. The
// booking list in Kontoberichte reads them by position, for example income at 4 and expense at 5,
// so a change of order must be made there too.
Listenzeile Buchung::zeileBauen(Listenzeilenbau& bau, const Betrag* stand) const
{
    const auto zahl = [&bau](int wert) {
        // The longest int, -2147483648, takes 11 characters, so to_chars always has room.
        std::array<char, 12> ziffern;
        const auto ende = std::to_chars(ziffern.data(), ziffern.data() + ziffern.size(), wert).ptr;
        bau.zelleAnhaengen(std::string_view(ziffern.data(), std::size_t(ende - ziffern.data())));
    };
    const auto betrag = [&bau](Betrag wert) {
        wert.textAnhaengen(bau.zelltext(), 2, ',');
        bau.zelleBeenden();
    };
    zahl(belegnr);
    bau.zelleAnhaengen(QStringView(datum));
    bau.zelleAnhaengen(QStringView(gruppe));
    bau.zelleAnhaengen(QStringView(verwendung));
    betrag(einnahme);
    betrag(ausgabe);
    // Without a balance the cell is still closed, empty, so that the ID stays the eighth.
    if (stand)
        betrag(*stand);
    else
        bau.zelleBeenden();
    zahl(id);
    return bau.fertig();
}

// Each condition passed to f describes the fault, not the good case. All rules are tested, so one
// entry can break several.
Fehlersammlung pruefen(const Eingabe& e, bool aendern, const QString& konto, const QString& gegenkonto)
{
    Fehlersammlung f(pruefueberschrift);
    const std::optional<Betrag> gelesenEinnahme = Betragseingabe::betragvon(e.einnahme);
    const std::optional<Betrag> gelesenAusgabe = Betragseingabe::betragvon(e.ausgabe);
    // An unreadable amount counts as 0 in the tests below: "abc" as income beside an expense of 0
    // breaks both the rule on valid numbers and the one that asks for an amount.
    const Betrag einnahme = gelesenEinnahme.value_or(Betrag());
    const Betrag ausgabe = gelesenAusgabe.value_or(Betrag());
    f.pruefen(!buchungsdatum(e.datum).isValid(), QStringLiteral("...das Buchungsdatum nicht korrekt ist."));
    f.pruefen(!gelesenEinnahme || !gelesenAusgabe,
              QStringLiteral("...ein Buchungswert (Einnahme oder Ausgabe) keine gültige Zahl ist."));
    f.pruefen(e.gruppe.isEmpty() || e.verwendung.isEmpty(),
              QStringLiteral("...die Gruppe und der Verwendungszweck angegeben werden muß."));
    f.pruefen(einnahme.istNull() && ausgabe.istNull(),
              QStringLiteral("...ein Buchungswert (Einnahme oder Ausgabe) angegeben werden muß."));
    f.pruefen(einnahme < Betrag() || ausgabe < Betrag(),
              QStringLiteral("...die Buchungswerte (Einnahme und Ausgabe) nicht unter 0 sein dürfen."));
    f.pruefen(!aendern && !konto.isEmpty() && gegenkonto == konto,
              QStringLiteral("...die Buchung nicht im gleichen Konto gegengebucht werden kann."));
    f.pruefen(aendern && !gegenkonto.isEmpty(),
              QStringLiteral("...beim Ändern eine Gegenbuchung in einem anderen Konto nicht möglich ist."));
    f.pruefen(!belegnummer(e.belegnr), QStringLiteral("...die Belegnummer nicht größer als 2147483647 sein darf."));
    return f;
}

// Expects an entry that pruefen has accepted; only the account names are checked again. The result
// starts as fehler, so the early returns need not set it, and each of them leaves the transaction
// unconfirmed.
Gebucht buchen(Datenbank& db, const QString& konto, int id, const Eingabe& eingabe, const QString& gegenkonto)
{
    Gebucht ergebnis;
    if (!namegueltig(konto) || (!gegenkonto.isEmpty() && !namegueltig(gegenkonto)))
        return ergebnis;
    const Buchung neu = ausEingabe(eingabe);
    Transaktion tx(db);
    if (!tx.istAktiv())
        return ergebnis;
    std::optional<Buchung> gespeichert;
    if (id == 0) {
        gespeichert = hinzufuegen(db, konto, neu);
    } else {
        auto rs = db.oeffnenRecordset(QStringLiteral("select * from %1 where ID = ?").arg(tabelle(konto)), {id});
        if (!rs)
            return ergebnis;
        // The booking may have been deleted since the list was loaded; the caller learns this
        // apart from a database fault.
        if (rs->eof()) {
            ergebnis.ergebnis = Ergebnis::nichtgefunden;
            return ergebnis;
        }
        if (!rs->edit())
            return ergebnis;
        rs->setzeFeld(QStringLiteral("Belegnr"), neu.belegnr);
        rs->setzeFeld(QStringLiteral("Datum"), buchungsdatum(neu.datum));
        rs->setzeFeld(QStringLiteral("Gruppe"), neu.gruppe);
        rs->setzeFeld(QStringLiteral("Verwendung"), neu.verwendung);
        rs->setzeFeld(QStringLiteral("Einnahme"), QVariant::fromValue(neu.einnahme));
        rs->setzeFeld(QStringLiteral("Ausgabe"), QVariant::fromValue(neu.ausgabe));
        if (rs->update())
            gespeichert = gelesen(*rs);
    }
    if (!gespeichert)
        return ergebnis;
    if (!gegenkonto.isEmpty()) {
        Buchung gegen = neu;
        // Income of 25 in konto becomes an expense of 25 in gegenkonto. The counter-booking gets
        // an ID of its own, which is not reported back.
        std::swap(gegen.einnahme, gegen.ausgabe);
        if (!hinzufuegen(db, gegenkonto, gegen))
            return ergebnis;
    }
    // Success and the stored booking are filled in only after this, so the caller never shows a
    // row that was not kept.
    if (!tx.bestaetigen())
        return ergebnis;
    ergebnis.ergebnis = Ergebnis::erledigt;
    ergebnis.buchung = *gespeichert;
    return ergebnis;
}

Ergebnis buchungloeschen(Datenbank& db, const QString& konto, int id)
{
    if (!namegueltig(konto))
        return Ergebnis::fehler;
    // Deleting an ID that does not exist is no error in SQL, so the count is needed to tell
    // nichtgefunden from erledigt.
    const QVariant vorhanden = db.wert(QStringLiteral("select count(*) from %1 where ID = ?").arg(tabelle(konto)), {id});
    if (!vorhanden.isValid())
        return Ergebnis::fehler;
    if (vorhanden.toInt() == 0)
        return Ergebnis::nichtgefunden;
    return db.ausfuehren(QStringLiteral("delete from %1 where ID = ?").arg(tabelle(konto)), {id}) ? Ergebnis::erledigt
                                                                                                : Ergebnis::fehler;
}

void Saldenliste::setzen(const QVector<std::pair<Betrag, Betrag>>& zeilen)
{
    leeren();
    m_zeilen.reserve(zeilen.size());
    for (const auto& [einnahme, ausgabe] : zeilen)
        anhaengen(einnahme, ausgabe);
}

void Saldenliste::leeren()
{
    m_zeilen.clear();
    m_einnahmen = {};
    m_ausgaben = {};
}

// Rounds before adding, so that totals and balances agree with the cents shown. After a balance of
// 100.00, income 20.00 and expense 5.50 give 114.50.
int Saldenliste::anhaengen(Betrag einnahme, Betrag ausgabe)
{
    const Betrag e = einnahme.gerundet(2);
    const Betrag a = ausgabe.gerundet(2);
    m_einnahmen += e;
    m_ausgaben += a;
    m_zeilen.append({e, a, standVor(anzahl()) + e - a});
    return anzahl() - 1;
}

int Saldenliste::entfernen(int index)
{
    if (index < 0 || index >= anzahl())
        return anzahl();
    // A copy, because the row is gone from the list when its amounts are needed below.
    const Zeile weg = m_zeilen[index];
    m_einnahmen -= weg.einnahme;
    m_ausgaben -= weg.ausgabe;
    m_zeilen.removeAt(index);
    const Betrag differenz = weg.einnahme - weg.ausgabe;
    // Income and expense were equal, so no later balance moves.
    if (differenz.istNull())
        return anzahl();
    // After the removal, index is the row that followed. With balances 100, 130 and 120, taking
    // out the second row (+30) turns 120 into 90 and returns 1. Taking out the last row leaves
    // nothing to correct and returns anzahl().
    for (int i = index; i < anzahl(); ++i)
        m_zeilen[i].stand -= differenz;
    return index;
}

Statistik Saldenliste::statistik() const
{
    Statistik s;
    s.anzahl = anzahl();
    // An empty list has no first row; the opening amount then stays 0.
    if (!m_zeilen.isEmpty())
        s.anfang = m_zeilen.first().einnahme - m_zeilen.first().ausgabe;
    s.einnahmen = m_einnahmen;
    s.ausgaben = m_ausgaben;
    // Equals the balance of the last row, as both come from the same rounded amounts.
    s.ende = m_einnahmen - m_ausgaben;
    return s;
}

QString Gemerktebuchungen::dateiname()
{
    return QStringLiteral("Konto_gemerktebuchungen_ZEB7.ZEB");
}

void Gemerktebuchungen::merken(const QString& gruppe, const QString& verwendung, const QString& einnahme,
                               const QString& ausgabe)
{
    // The empty third cell ends the key with a separator, so the purpose "Miete" does not match a
    // row for "Miete Halle".
    const QString schluessel = zellenzeile({gruppe, verwendung, QString()});
    const QString zeile = schluessel + zellenzeile({einnahme, ausgabe});
    auto treffer = std::find_if(m_zeilen.rbegin(), m_zeilen.rend(),
                                [&](const QString& z) { return z.startsWith(schluessel, Qt::CaseSensitive); });
    if (treffer != m_zeilen.rend())
        *treffer = zeile;
    else
        m_zeilen << zeile;
    // Sorting can move rows, so an index taken from eintraege before this call may now mean
    // another template.
    ordnen();
}

void Gemerktebuchungen::vergessen(int index)
{
    if (index >= 0 && index < m_zeilen.size())
        m_zeilen.removeAt(index);
}

QStringList Gemerktebuchungen::eintraege() const
{
    QStringList liste;
    for (int i = 0; i < m_zeilen.size(); ++i)
        liste << zellen(i).join(QStringLiteral("  :  "));
    return liste;
}

QStringList Gemerktebuchungen::zellen(int index) const
{
    // Lines from a file may have too few or too many cells; they are filled up or cut to four so
    // that callers can use the indexes 0 to 3.
    QStringList z = index >= 0 && index < m_zeilen.size() ? m_zeilen[index].split(QLatin1Char('\t')) : QStringList();
    while (z.size() < 4)
        z << QString();
    return z.mid(0, 4);
}

bool Gemerktebuchungen::lesen(const QString& pfad, QString* fehler)
{
    // Cleared first, so a failed reading leaves no templates rather than the previous ones.
    m_zeilen.clear();
    QStringList zeilen;
    if (!Textdatei::lesenfallsvorhanden(pfad, zeilen, fehler))
        return false;
    m_zeilen = zeilen;
    // The file may hold its lines in any order.
    ordnen();
    return true;
}

bool Gemerktebuchungen::speichern(const QString& pfad, QString* fehler) const
{
    return zeilendateischreiben(pfad, m_zeilen, fehler, Textdatei::Kodierung::utf8);
}

// By group, then purpose, case-blind, as the list of templates shows them.
void Gemerktebuchungen::ordnen()
{
    // Whole lines are compared. The tab between cells sorts before letters, digits and blanks, so
    // the group "Bar" with all its purposes comes before "Barkasse".
    std::stable_sort(m_zeilen.begin(), m_zeilen.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

} // namespace Kontobuch
