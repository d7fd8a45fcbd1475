#include "stock/Abschreibung.h"

#include "core/Berichtsdatei.h"
#include "core/Betragseingabe.h"
#include "core/Textprozeduren.h"
#include "stock/Seitendatei.h"

#include <cmath>
#include <cstdlib>

namespace Abschreibung {

namespace {

const QString waehrung = QStringLiteral("€");
constexpr std::int64_t einheit = Betrag::einheitenJeWaehrung;

Betrag wert(const QString& text)
{
    return betraglesen(QVariant(text));
}

// Price and yearly amount are money typed by hand: read as every money
// field reads it; nothing for a text that is no amount.
std::optional<Betrag> geld(const QString& text)
{
    return Betragseingabe::betragvon(text);
}

// a / b, a counted in 1/10000 of a unit, rounded once, half away from zero,
// to whole cents: the two decimals the fields show. Rounding first to 1/10000 and
// then to cents would turn 100 / 113 = 0,884955... into 0,89.
Betrag aufcent(std::int64_t zaehler, std::int64_t nenner)
{
    const bool negativ = (zaehler < 0) != (nenner < 0);
    const std::int64_t a = std::llabs(zaehler), b = std::llabs(nenner) * (einheit / 100);
    const std::int64_t cent = (a + b / 2) / b;
    return Betrag::ausCent(negativ ? -cent : cent);
}

Betrag hundert()
{
    return Betrag::ausEinheiten(100 * einheit);
}

// The years field holds three digits: a derivation that gives more years
// is refused rather than stored cut (and its end year with it).
constexpr std::int64_t hoechstjahre = 999;

QString zuvielejahre(const QString& quelle)
{
    return quelle + QStringLiteral(" ergibt mehr als 999 Abschreibungsjahre; so viele faßt das Feld \"Absch.Jahre\" "
                                   "nicht. Es wird nichts berechnet.");
}

// The values derived from an earlier value no longer belong to the one just
// refused: they go back to their start, so the screen shows that nothing
// stands derived and the object cannot be stored until a value derives again.
void abgeleitetesZuruecksetzen(int feld, Werte& w)
{
    if (feld != 1)
        w.prozent = QStringLiteral("0,00");
    if (feld != 2)
        w.jahre = QStringLiteral("0");
    if (feld != 3)
        w.jahresbetrag = QStringLiteral("0,00");
    w.ende = QStringLiteral("0");
}

void ablehnen(int feld, Werte& w, QString& meldung, const QString& grund)
{
    meldung = grund;
    abgeleitetesZuruecksetzen(feld, w);
}

} // namespace

QString dateiname()
{
    return QStringLiteral("Abschreibungen_ZEB7.ZEB");
}

void endjahrsetzen(const QString& kaufdatum, Werte& w)
{
    if (!Seitendatei::datumgueltig(kaufdatum))
        return;
    const int jahr = kaufdatum.trimmed().right(4).toInt();
    w.ende = QString::number(jahr + int(wert(w.jahre).einheiten() / einheit) - 1);
}

void ableiten(int feld, const QString& kaufdatum, Werte& w, QString& meldung)
{
    const Betrag preis = geld(w.preis).value_or(Betrag());
    if (feld == 1) {
        const Betrag prozent = wert(w.prozent);
        if (!(prozent > Betrag())) {
            abgeleitetesZuruecksetzen(feld, w);
            return;
        }
        if (prozent > hundert()) {
            ablehnen(feld, w, meldung, QStringLiteral("Ein Abschreibungssatz über 100 % ergibt kein ganzes "
                                                      "Abschreibungsjahr. Es wird nichts berechnet."));
            return;
        }
        const std::int64_t jahre = hundert().einheiten() / prozent.einheiten();
        if (jahre > hoechstjahre) {
            ablehnen(feld, w, meldung,
                     zuvielejahre(QStringLiteral("Ein Abschreibungssatz von ") + prozent.text(2) + QStringLiteral(" %")));
            return;
        }
        w.jahre = QString::number(jahre);
        w.jahresbetrag = aufcent(preis.einheiten(), jahre).text(2);
    } else if (feld == 2) {
        const std::int64_t jahre = wert(w.jahre).einheiten() / einheit;
        if (!(wert(w.jahre) > Betrag())) {
            abgeleitetesZuruecksetzen(feld, w);
            return;
        }
        if (jahre < 1) {
            ablehnen(feld, w, meldung, QStringLiteral("Die Abschreibungsjahre müssen eine ganze Zahl über 0 sein. Es "
                                                      "wird nichts berechnet."));
            return;
        }
        w.prozent = aufcent(hundert().einheiten(), jahre).text(2);
        w.jahresbetrag = aufcent(preis.einheiten(), jahre).text(2);
    } else if (feld == 3) {
        if (!(preis > Betrag()))
            return;
        const std::optional<Betrag> gelesen = geld(w.jahresbetrag);
        if (!gelesen) {
            ablehnen(feld, w, meldung, QStringLiteral("Der Abschreibungsbetrag je Jahr \"") + w.jahresbetrag.trimmed()
                                           + QStringLiteral("\" ist kein gültiger Betrag. Es wird nichts berechnet."));
            return;
        }
        const Betrag betrag = *gelesen;
        // Only the percentage follows from the amount alone; the years and
        // the end year typed or derived before stay.
        if (!(betrag > Betrag())) {
            w.prozent = QStringLiteral("0,00");
            return;
        }
        if (betrag > preis) {
            ablehnen(feld, w, meldung, QStringLiteral("Ein Abschreibungsbetrag je Jahr über dem Kaufpreis ergibt kein "
                                                      "ganzes Abschreibungsjahr. Es wird nichts berechnet."));
            return;
        }
        if (preis.einheiten() / betrag.einheiten() > hoechstjahre) {
            ablehnen(feld, w, meldung,
                     zuvielejahre(QStringLiteral("Ein Abschreibungsbetrag je Jahr von ") + betrag.text(2)));
            return;
        }
        w.prozent = aufcent(betrag.einheiten() * 100 * einheit, preis.einheiten()).text(2);
        w.jahre = QString::number(preis.einheiten() / betrag.einheiten());
    } else {
        return;
    }
    endjahrsetzen(kaufdatum, w);
}

QStringList fehler(const QString& objekt, const QString& kaufdatum, const Werte& w)
{
    QStringList f;
    if (objekt.trimmed().isEmpty())
        f << QStringLiteral("...das Abschreibungs-Objekt fehlt.");
    const bool datum = Seitendatei::datumgueltig(kaufdatum);
    if (!datum)
        f << QStringLiteral("...das Kaufdatum nicht korrekt ist.");
    // A price that is no amount ("1.0000,00") is named as such, never read
    // as another one.
    const std::optional<Betrag> preis = geld(w.preis);
    if (!preis)
        f << Betragseingabe::keinbetrag(QStringLiteral("der Kaufpreis"));
    else if (preis->istNull())
        f << QStringLiteral("...ein Kaufpreis angegeben werden muß.");
    if (!geld(w.jahresbetrag))
        f << QStringLiteral("...der Abschreibungsbetrag je Jahr keine gültige Zahl ist.");
    // An object without whole years, or ending before it was bought, would
    // never appear in the yearly table: it is not stored.
    const Betrag jahre = wert(w.jahre);
    if (jahre.einheiten() % einheit != 0 || jahre < Betrag::ausEinheiten(einheit)
        || jahre > Betrag::ausEinheiten(hoechstjahre * einheit))
        f << QStringLiteral("...keine Abschreibungsjahre (1 bis 999) angegeben sind.");
    else if (datum && wert(w.ende) < Betrag::ausEinheiten(kaufdatum.trimmed().right(4).toInt() * einheit))
        f << QStringLiteral("...das Abschreibungsende vor dem Kaufjahr liegt.");
    return f;
}

QStringList zeile(const QString& objekt, const QString& kaufdatum, const Werte& w)
{
    // An amount stands as typed unless the file's own reading would take
    // it for another ("1.000" reads as 1,00 there): then as read.
    const auto betragstext = [](const QString& text) {
        const std::optional<Betrag> gelesen = geld(text);
        return !gelesen || *gelesen == wert(text) ? text : gelesen->text(2);
    };
    return {objekt.trimmed(), kaufdatum.trimmed(), betragstext(w.preis), w.prozent, w.jahre,
            betragstext(w.jahresbetrag), w.ende};
}

QStringList tabellenfehler(const QString& von, const QString& bis)
{
    QStringList f;
    if (von.trimmed().size() != 4 || bis.trimmed().size() != 4)
        f << QStringLiteral("...bei den Jahresangaben sind nur 4-stellige Werte erlaubt sind.");
    const Betrag v = wert(von), b = wert(bis);
    if (b < v)
        f << QStringLiteral("...das 'Jahr von' nicht größer sein darf als das 'Jahr bis'.");
    if (b - v > Betrag::ausEinheiten(20 * einheit))
        f << QStringLiteral("...die Berechnung für max. 20 Jahre erstellt werden darf.");
    return f;
}

void objektlisteschreiben(Berichtsdatei& d, const QVector<QStringList>& zeilen)
{
    d.zeile(QStringLiteral("#t#"));
    d.zeile(QStringLiteral("<Abschreibungs-Objekt|<Kaufdatum|>Kaufpreis|>Absch%|>Jahre|>AbschjeJahr|>AbschrEnde|"));
    d.zeile(QStringLiteral("#s#"));
    for (const QStringList& z : zeilen)
        d.zeile(z.join(QLatin1Char('|')) + QLatin1Char('|'));
    d.zeile(QStringLiteral("#e#"));
}

void tabelleschreiben(Berichtsdatei& d, const QVector<QStringList>& zeilen, const QString& von, const QString& bis)
{
    const int erstes = int(std::lround(zahllesen(QVariant(von))));
    const int letztes = int(std::lround(zahllesen(QVariant(bis))));
    d.zeile(QStringLiteral("#t#"));
    QString kopf = QStringLiteral("<Abschreibungs-Objekt|<Kaufdatum|>Kaufpreis|>Abschr%|");
    for (int jahr = erstes; jahr <= letztes; ++jahr)
        kopf += QLatin1Char('>') + QString::number(jahr) + QLatin1Char('|');
    d.zeile(kopf);
    d.zeile(QStringLiteral("#s#"));
    QVector<Betrag> summen(std::max(0, letztes - erstes + 1));
    const QString null = Betrag().anzeige(waehrung);
    for (const QStringList& z : zeilen) {
        QString zeile;
        for (int i = 0; i < 4; ++i)
            zeile += z[i] + QLatin1Char('|');
        const QString kaufjahr = z[1].mid(6, 4);
        for (int jahr = erstes; jahr <= letztes; ++jahr) {
            const QString j = QString::number(jahr);
            QString betrag = j >= kaufjahr && j <= z[6] ? z[5] : null;
            summen[jahr - erstes] += wert(betrag);
            const qsizetype komma = betrag.indexOf(QLatin1Char(','));
            if (komma >= 0)
                betrag[komma] = QLatin1Char('.');
            zeile += betrag + QLatin1Char('|');
        }
        d.zeile(zeile);
    }
    d.zeile(QStringLiteral("#s#"));
    QString summenzeile = QStringLiteral("Jahres-Summen||||");
    for (const Betrag& s : summen)
        summenzeile += s.anzeige(waehrung) + QLatin1Char('|');
    d.zeile(summenzeile);
    d.zeile(QStringLiteral("#e#"));
}

} // namespace Abschreibung
