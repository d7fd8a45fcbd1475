#include "finance/sepa/kosten/Kostenabrechnung.h"

#include "core/Datumprozeduren.h"
#include "core/Einstellslots.h"
#include "core/Mitgliederlistenzugriff.h"
#include "core/Mitgliederverzeichnis.h"
#include "core/Tabellenzeilen.h"
#include "core/Datenordner.h"
#include "core/Einstellwerte.h"
#include "core/Textdatei.h"
#include "core/Textprozeduren.h"
#include "core/Zeilendatei.h"
#include "finance/Mitgliederauswahl.h"
#include "platform/Datenbank.h"

#include <QFile>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

using I = Kostenoptionen::Inhalt;

constexpr int betragsbreite = 8;
constexpr int labelbreite = 30;
constexpr int kopfzeilenMindestens = 8;

bool einerVon(const Kostenoptionen& o, std::initializer_list<I> felder)
{
    for (const I f : felder)
        if (o.inhalt[f])
            return true;
    return false;
}

void alleSetzen(Kostenoptionen& o, std::initializer_list<I> felder)
{
    for (const I f : felder)
        o.inhalt[f] = true;
}

QStringList kopfblock(const QString& kopftext)
{
    QStringList kopf = textzeilen(kopftext);
    // A header of fewer than seven lines is filled up to eight, with the
    // empty line the report adds after it.
    if (kopf.size() < 7)
        for (int i = int(kopf.size()); i < kopfzeilenMindestens; ++i)
            kopf << QString();
    return kopf;
}

QStringList adressblock(const Kostenmitglied& m, const Kostenoptionen& o)
{
    QStringList zeilen;
    if (o.inhalt[I::anrede])
        zeilen << m.anrede;
    if (o.inhalt[I::name])
        zeilen << m.vorname + QLatin1Char(' ') + m.nachname;
    if (o.inhalt[I::strasse])
        zeilen << m.strasse;
    zeilen << QString();
    if (o.inhalt[I::ort])
        zeilen << m.plz + QLatin1Char(' ') + m.ort;
    zeilen << QString() << QString() << QString();
    return zeilen;
}

// An amount as the statements write it ("-12.50"); aligned by the caller,
// once its column's width is known.
QString betragstext(Betrag betrag)
{
    return betrag.text(2, QLatin1Char('.'));
}

QStringList betragsblock(const Kostenmitglied& m, const Kostenoptionen& o)
{
    QVector<std::pair<QString, Betrag>> posten;
    if (o.inhalt[I::beitraege])
        posten.push_back({QStringLiteral("Offene Beiträge"), m.beitragOffen});
    if (o.inhalt[I::stunden])
        posten.push_back({QStringLiteral("Stunden-Ersatzleistung"), m.stundenersatz()});
    if (o.inhalt[I::kosten])
        posten.push_back({QStringLiteral("Offene Kosten"), m.kostenOffen});
    Betrag gesamt;
    for (const auto& p : posten)
        gesamt += p.second;
    // An amount wider than its column widens the column of all amounts,
    // the rule and the total with it, so that nothing is cut and the
    // figures stay in line.
    QStringList texte;
    for (const auto& p : posten)
        texte << betragstext(p.second);
    const QString gesamttext = betragstext(gesamt);
    int breite = std::max(betragsbreite, int(gesamttext.size()));
    for (const QString& t : texte)
        breite = std::max(breite, int(t.size()));
    QStringList zeilen;
    for (qsizetype i = 0; i < posten.size(); ++i)
        zeilen << textlinksausrichten(posten[i].first, labelbreite) + texte[i].rightJustified(breite);
    zeilen << QString(labelbreite + breite, QLatin1Char('-'));
    zeilen << textlinksausrichten(QStringLiteral("Gesamt"), labelbreite) + gesamttext.rightJustified(breite);
    zeilen << QString();
    return zeilen;
}

QStringList buchungsblock(const Kostenoptionen& o, const QVector<Kostenbuchung>& buchungen)
{
    if (!o.inhalt[I::buchungen] || !o.inhalt[I::beitraege])
        return {};
    const QString kopf = QStringLiteral("BEITRÄGE (Einzelbuchungen)  ") + o.von + QStringLiteral(" bis ") + o.bis;
    QStringList zeilen{QString(), kopf, QString(kopf.size(), QLatin1Char('-'))};
    // Both amount columns widen with their widest amount, as above.
    QVector<std::pair<QString, QString>> texte;
    texte.reserve(buchungen.size());
    int zugangsbreite = 8;
    int abgangsbreite = 9;
    for (const Kostenbuchung& b : buchungen) {
        texte.push_back({betragstext(b.zugang), betragstext(b.abgang)});
        zugangsbreite = std::max(zugangsbreite, int(texte.back().first.size()));
        // one blank at least between the two amounts
        abgangsbreite = std::max(abgangsbreite, int(texte.back().second.size()) + 1);
    }
    for (qsizetype i = 0; i < buchungen.size(); ++i)
        zeilen << textlinksausrichten(buchungen[i].datum, 12) + texte[i].first.rightJustified(zugangsbreite)
                      + texte[i].second.rightJustified(abgangsbreite) + QStringLiteral("  ") + buchungen[i].bemerkung;
    return zeilen;
}

bool statuspasst(const Kostenoptionen& o, const QString& aktiv)
{
    return Mitgliederauswahl{o.selektierte, o.status}.statuspasst(aktiv);
}

// The message of a run whose rows could not be read, with the engine's
// reason; none when they were read.
std::optional<QString> lesefehler(const Tabellenzeilen& zeilen)
{
    if (zeilen.ok())
        return std::nullopt;
    return QStringLiteral("Die Mitgliederdaten konnten nicht gelesen werden: ") + zeilen.fehler();
}

const QStringList mitgliedsspalten{
    QStringLiteral("ID"),       QStringLiteral("Aktiv"),         QStringLiteral("Mail"),
    QStringLiteral("Anrede"),   QStringLiteral("Vorname"),       QStringLiteral("Nachname"),
    QStringLiteral("Strasse"),  QStringLiteral("PLZ"),           QStringLiteral("Ort"),
    QStringLiteral("Beitrag_offen"), QStringLiteral("Stunden_offen"), QStringLiteral("Ersatzleistung"),
    QStringLiteral("Kosten_offen")};

// The members who may be stated, whatever the list and its selection:
// their status is chosen and something is open. The others are neither
// kept nor their texts read.
std::optional<QString> moeglichegelesen(Datenbank& db, const Kostenoptionen& o,
                                        Mitgliederverzeichnis<Kostenmitglied>& mitglieder)
{
    // The fields by their place in `mitgliedsspalten`.
    Tabellenzeilen zeilen(db, QStringLiteral("Mitglieder"), mitgliedsspalten);
    while (zeilen.naechste()) {
        Kostenmitglied m;
        m.aktiv = zeilen.text(1);
        Betrag* betraege[] = {&m.beitragOffen, &m.stundenOffen, &m.ersatzleistung, &m.kostenOffen};
        for (int i = 0; i < 4; ++i)
            *betraege[i] = zeilen.betrag(i + 9);
        if (!statuspasst(o, m.aktiv) || !m.hatOffenes())
            continue;
        m.id = zeilen.ganz(0);
        QString* texte[] = {&m.mail, &m.anrede, &m.vorname, &m.nachname, &m.strasse, &m.plz, &m.ort};
        for (int i = 0; i < 7; ++i)
            *texte[i] = zeilen.text(i + 2);
        const int id = m.id;
        mitglieder.einfuegen(id, std::move(m));
    }
    mitglieder.ordnen();
    return lesefehler(zeilen);
}

// A fee booking as it is read, with what orders it among its member's:
// the date as the engine orders it, then the row number.
struct GeleseneBuchung
{
    Sortierwert datum;
    qint64 id = 0;
    Kostenbuchung buchung;
};

bool frueherGebucht(const GeleseneBuchung& a, const GeleseneBuchung& b)
{
    if (const int r = vergleichen(a.datum, b.datum); r != 0)
        return r < 0;
    return a.id < b.id;
}

// The single fee bookings of the range of the stated members, by their
// place among the stated (`stelleVon`), each member's in date order (the
// row number breaking ties): one query instead of one per member, only the
// stated members' rows turned into texts, and each member's few bookings
// ordered here, so the work grows with their number and not with its
// logarithm as one sort of all of them by the engine would. Kept by place,
// the statements then take them front to back from memory.
std::optional<QString> buchungenlesen(Datenbank& db, const Kostenoptionen& o, const Mitgliederverzeichnis<int>& stelleVon,
                                      std::vector<QVector<Kostenbuchung>>& buchungen)
{
    if (!o.inhalt[I::buchungen] || !o.inhalt[I::beitraege])
        return std::nullopt;
    Tabellenzeilen zeilen(db, QStringLiteral("Finanzen"),
                          {QStringLiteral("Kennung"), QStringLiteral("Datum"), QStringLiteral("Zugang"),
                           QStringLiteral("Abgang"), QStringLiteral("Bemerkung"), QStringLiteral("ID")},
                          QStringLiteral(" where Art = 'B' and Datum >= ? and Datum <= ?"),
                          {regionaldatumlesen(o.von), regionaldatumlesen(o.bis)});
    std::vector<std::vector<GeleseneBuchung>> gelesen(buchungen.size());
    while (zeilen.naechste()) {
        if (const int* stelle = stelleVon.finden(zeilen.ganz(0)))
            gelesen[std::size_t(*stelle)].push_back({zeilen.sortierwert(1), zeilen.ganz(5),
                                                     {zeilen.text(1), zeilen.betrag(2), zeilen.betrag(3), zeilen.text(4)}});
    }
    if (const auto fehler = lesefehler(zeilen))
        return fehler;
    for (std::size_t i = 0; i < gelesen.size(); ++i) {
        std::sort(gelesen[i].begin(), gelesen[i].end(), frueherGebucht);
        QVector<Kostenbuchung>& eigene = buchungen[i];
        eigene.reserve(qsizetype(gelesen[i].size()));
        for (GeleseneBuchung& b : gelesen[i])
            eigene.push_back(std::move(b.buchung));
    }
    return std::nullopt;
}

// What every statement of a run shares, its texts split into lines once.
struct Briefvorlage
{
    explicit Briefvorlage(const Kostenoptionen& o)
        : kopftext(textzeilen(o.kopftext)), kopf(kopfblock(o.kopftext)), brieftext(textzeilen(o.brieftext))
    {
    }
    QStringList kopftext; // the header as typed
    QStringList kopf;     // the same filled up
    QStringList brieftext;
};

Kostenbrief briefbilden(const Kostenmitglied& m, const Kostenoptionen& o, const Briefvorlage& vorlage,
                        const QVector<Kostenbuchung>& buchungen)
{
    Kostenbrief brief;
    brief.kopf = vorlage.kopf;
    brief.rest << adressblock(m, o) << vorlage.brieftext << QString() << QString() << betragsblock(m, o)
               << buchungsblock(o, buchungen);
    return brief;
}

} // namespace

QString kostenoptionenpruefen(Kostenoptionen& o)
{
    if (Mitgliederauswahl{o.selektierte, o.status}.ohneStatus())
        return QStringLiteral("Die gewünschten Daten können nicht gelistet werden. Bitte überprüfen Sie, ob Sie "
                              "die Daten der aktiven/passiven/verstorbenen Mitglieder listen möchten!");
    if (!einerVon(o, {I::name, I::strasse, I::ort}))
        alleSetzen(o, {I::name, I::strasse, I::ort});
    if (!einerVon(o, {I::beitraege, I::stunden, I::kosten}))
        alleSetzen(o, {I::beitraege, I::stunden, I::kosten});
    if (o.inhalt[I::buchungen] && (!regionaldatumlesen(o.von).isValid() || !regionaldatumlesen(o.bis).isValid()))
        return QStringLiteral("Die Datumangaben (Zeitraum von...bis) nicht korrekt ist!");
    return {};
}

bool Kostenmitglied::hatOffenes() const
{
    return !beitragOffen.istNull() || !kostenOffen.istNull() || !stundenOffen.istNull();
}

Betrag Kostenmitglied::stundenersatz() const
{
    const std::int64_t produkt = stundenOffen.einheiten() * ersatzleistung.einheiten();
    const std::int64_t halb = Betrag::einheitenJeWaehrung / 2;
    const std::int64_t gerundet = (produkt >= 0 ? produkt + halb : produkt - halb) / Betrag::einheitenJeWaehrung;
    return Betrag::ausEinheiten(gerundet);
}

Kostenbrief kostenbriefbilden(const Kostenmitglied& m, const Kostenoptionen& o, const QVector<Kostenbuchung>& buchungen)
{
    return briefbilden(m, o, Briefvorlage(o), buchungen);
}

Kostenlauf kostenabrechnungausgeben(Datenbank& db, const Mitgliederlistenzugriff& liste, const Kostenoptionen& o,
                                    Kostenmodus modus, const Kostenziel& ziel)
{
    Kostenlauf lauf;
    if (!liste.selektionsspalteVorhanden())
        return lauf;
    lauf.gelaufen = true;
    Mitgliederverzeichnis<Kostenmitglied> moegliche;
    if (const auto fehler = moeglichegelesen(db, o, moegliche)) {
        lauf.fehler = *fehler;
        return lauf;
    }
    // The stated members in the list's order, and each one's place there.
    std::vector<const Kostenmitglied*> gestellte;
    Mitgliederverzeichnis<int> stelleVon;
    inListenfolge(liste, o.selektierte, moegliche, {}, [&](const Kostenmitglied& m) {
        stelleVon.einfuegen(m.id, int(gestellte.size()));
        gestellte.push_back(&m);
    });
    stelleVon.ordnen();
    std::vector<QVector<Kostenbuchung>> buchungen(gestellte.size());
    if (const auto fehler = buchungenlesen(db, o, stelleVon, buchungen)) {
        lauf.fehler = *fehler;
        return lauf;
    }
    const Briefvorlage vorlage(o);
    for (std::size_t stelle = 0; stelle < gestellte.size(); ++stelle) {
        const Kostenmitglied* m = gestellte[stelle];
        const Kostenbrief brief = briefbilden(*m, o, vorlage, buchungen[stelle]);
        ++lauf.gestellt;
        bool abgegeben = false;
        if (modus == Kostenmodus::Mail && !m->mail.isEmpty()) {
            // The report keeps its one empty line for this member; the
            // statement itself goes to the member alone.
            abgegeben = ziel.bericht({QString()})
                        && ziel.mail({m->nachname + QLatin1Char(' ') + m->vorname, m->mail, brief.kopf + brief.rest, m->id});
            ++lauf.mails;
        } else {
            abgegeben = ziel.bericht(vorlage.kopftext + QStringList{QString()} + brief.kopf.mid(vorlage.kopftext.size())
                                     + brief.rest + QStringList{QStringLiteral("#")});
            lauf.berichtBenutzt = true;
        }
        if (!abgegeben) {
            lauf.abgebrochen = true;
            break;
        }
    }
    return lauf;
}

Kostenschreiblauf kostenabrechnungschreiben(Datenbank& db, const Mitgliederlistenzugriff& liste,
                                            const Kostenoptionen& o, Kostenmodus modus, const QString& berichtspfad)
{
    Kostenschreiblauf lauf;
    QString berichtsfehler;
    QString mailfehler;
    // The hand-over is complete only when the report is: a report that
    // cannot be written leaves both files as they were.
    const bool geschrieben = mailuebergabeschreibenNachUndNach(
        [&](const Blockabgabe& mailAbgeben) {
            return Textdatei::schreibenNachUndNach(
                berichtspfad,
                [&](const Textdatei::Zeilenabgabe& berichtAbgeben) {
                    static_cast<Kostenlauf&>(lauf) =
                        kostenabrechnungausgeben(db, liste, o, modus, {berichtAbgeben, mailAbgeben});
                    return lauf.gelaufen && lauf.fehler.isEmpty() && !lauf.abgebrochen;
                },
                &berichtsfehler, Textdatei::Kodierung::utf8);
        },
        &mailfehler);
    if (!geschrieben && lauf.gelaufen && lauf.fehler.isEmpty())
        lauf.schreibfehler = berichtsfehler.isEmpty() ? mailfehler : berichtsfehler;
    return lauf;
}

Kostenausgabe kostenabrechnungerstellen(Datenbank& db, const Mitgliederlistenzugriff& liste,
                                        const Kostenoptionen& o, Kostenmodus modus)
{
    Kostenausgabe ausgabe;
    const Kostenlauf lauf = kostenabrechnungausgeben(db, liste, o, modus,
                                                     {[&ausgabe](const QStringList& zeilen) {
                                                          ausgabe.bericht << zeilen;
                                                          return true;
                                                      },
                                                      [&ausgabe](const Mailinfoblock& block) {
                                                          ausgabe.mails.push_back(block);
                                                          return true;
                                                      }});
    ausgabe.gelaufen = lauf.gelaufen;
    ausgabe.fehler = lauf.fehler;
    ausgabe.berichtBenutzt = lauf.berichtBenutzt;
    ausgabe.gestellt = lauf.gestellt;
    return ausgabe;
}

QString kostentextpfad(int nummer)
{
    return datenordner + QStringLiteral("F_Kostenrechnungt%1.txt").arg(nummer);
}

bool kostentextspeichern(int nummer, const QString& text, QString* fehler)
{
    return zeilendateischreiben(kostentextpfad(nummer), textzeilen(text), fehler, Textdatei::Kodierung::utf8);
}

QString kostentextladen(int nummer, QString* fehler)
{
    QStringList zeilen;
    if (!Textdatei::lesenfallsvorhanden(kostentextpfad(nummer), zeilen, fehler))
        return {};
    return zeilen.join(QLatin1Char('\n'));
}

Kostenoptionen kostenoptionenlesen(std::array<QString, 2>* lesefehler)
{
    Kostenoptionen o;
    const Mitgliederauswahl auswahl = Mitgliederauswahl::gemerkte();
    o.selektierte = auswahl.selektierte;
    o.status = auswahl.status;
    for (std::size_t i = 0; i < o.inhalt.size(); ++i)
        o.inhalt[i] = einstellwerte[Einstellslot::kostenrechnungsinhalt + int(i)] != 0;
    o.von = einstelltexte[Einstelltextslot::kostenrechnungvon];
    o.bis = einstelltexte[Einstelltextslot::kostenrechnungbis];
    std::array<QString, 2> fehler;
    o.kopftext = kostentextladen(0, &fehler[0]);
    o.brieftext = kostentextladen(1, &fehler[1]);
    if (lesefehler)
        *lesefehler = fehler;
    return o;
}

void kostenoptionenmerken(const Kostenoptionen& o)
{
    Mitgliederauswahl{o.selektierte, o.status}.merken();
    for (std::size_t i = 0; i < o.inhalt.size(); ++i)
        einstellwerte[Einstellslot::kostenrechnungsinhalt + int(i)] = o.inhalt[i] ? 1 : 0;
    einstelltexte[Einstelltextslot::kostenrechnungvon] = o.von;
    einstelltexte[Einstelltextslot::kostenrechnungbis] = o.bis;
}
