#include "stock/Vereinsvermoegen.h"

#include "core/Berichtsdatei.h"
#include "core/Betragseingabe.h"
#include "core/Textprozeduren.h"
#include "stock/Seitendatei.h"

namespace Vereinsvermoegen {

namespace {

__extension__ using Gross = __int128;

Betrag betragswert(const QString& text)
{
    return betraglesen(QVariant(text));
}

// zaehler / nenner rounded half away from zero; nenner > 0.
std::int64_t anteil(Gross zaehler, Gross nenner)
{
    const bool negativ = zaehler < 0;
    const Gross a = negativ ? -zaehler : zaehler;
    const Gross q = (a + nenner / 2) / nenner;
    return std::int64_t(negativ ? -q : q);
}

} // namespace

QString dateiname()
{
    return QStringLiteral("Vereinsvermögen_ZEB7.ZEB");
}

QStringList fehler(const QString& datum, const QString& artikel, const QString& w)
{
    QStringList f;
    if (!Seitendatei::datumgueltig(datum))
        f << QStringLiteral("...das Datum nicht korrekt ist.");
    if (artikel.trimmed().isEmpty())
        f << QStringLiteral("...die Planungsart eingetragen werden muß.");
    // A value that is no amount ("1.0000,00") is named as such, never read
    // as another one.
    const std::optional<Betrag> wert = Betragseingabe::betragvon(w);
    if (!wert)
        f << Betragseingabe::keinbetrag(QStringLiteral("der Anschaffungswert"));
    else if (!(*wert > Betrag()))
        f << QStringLiteral("...der Anschaffungswert größer 0 sein muß.");
    return f;
}

QStringList zeile(const QString& datum, const QString& artikel, const QString& w, const QString& prozent)
{
    return {datum.trimmed(), artikel.trimmed(), Betragseingabe::betragvon(w).value_or(Betrag()).text(2),
            betragswert(prozent).text(2)};
}

namespace {

// A residual is held exactly as a count of units over this denominator
// (100 % and 365 days a year at the unit's fineness): the loss of a value
// over days at a yearly percentage never leaves a remainder then, so each
// figure is rounded once, where it is shown.
constexpr std::int64_t restnenner = std::int64_t(100) * Betrag::einheitenJeWaehrung * 365;
constexpr std::int64_t einheitenJeCent = Betrag::einheitenJeWaehrung / 100;

Gross restzaehler(Betrag w, Betrag prozent, qint64 tage)
{
    const Gross rest = Gross(w.einheiten()) * restnenner - Gross(w.einheiten()) * prozent.einheiten() * tage;
    return rest < 0 ? Gross(0) : rest;
}

} // namespace

Betrag restwert(Betrag w, Betrag prozent, qint64 tage)
{
    return Betrag::ausCent(anteil(restzaehler(w, prozent, tage), Gross(restnenner) * einheitenJeCent));
}

Summen berechnen(QVector<QStringList>& zeilen, const QString& stichtag)
{
    Summen s;
    Gross rest = 0; // the exact sum of the residuals, over restnenner
    const QDate bis = Seitendatei::datum(stichtag);
    for (QStringList& z : zeilen) {
        while (z.size() < zellen)
            z.append(QString());
        const QDate kauf = Seitendatei::datum(z[0]);
        const qint64 tage = kauf.isValid() && bis.isValid() ? kauf.daysTo(bis) : 0;
        const Betrag w = betragswert(z[2]);
        const Betrag prozent = betragswert(z[3]);
        z[4] = restwert(w, prozent, tage).text(2);
        s.anschaffung += w;
        rest += restzaehler(w, prozent, tage);
    }
    s.rest = Betrag::ausCent(anteil(rest, Gross(restnenner) * einheitenJeCent));
    if (s.anschaffung > Betrag()) {
        // 100 - rest * 100 / anschaffung, in hundredths of a percent.
        const Gross anschaffung = Gross(s.anschaffung.einheiten()) * restnenner;
        s.verlustProzent = Betrag::ausCent(anteil((anschaffung - rest) * 100 * 100, anschaffung));
    }
    return s;
}

void berichtschreiben(Berichtsdatei& d, const QVector<QStringList>& zeilen, const Summen& s)
{
    d.zeile(QStringLiteral("#t#"));
    d.zeile(QStringLiteral("<Anschaffung|<Artikel/Bezeichnung|>Anschaff.Wert|>Wertverl/Jahr%|>Restwert|"));
    d.zeile(QStringLiteral("#s#"));
    for (const QStringList& z : zeilen)
        d.zeile(z.mid(0, zellen).join(QLatin1Char('|')) + QLatin1Char('|'));
    d.zeile(QStringLiteral("#e#"));
    d.zeile();
    d.zeile(QStringLiteral("Summe Anschaffungswert") + betragausrichten(s.anschaffung, 12));
    d.zeile(QStringLiteral("Summe Restwert        ") + betragausrichten(s.rest, 12));
    d.zeile(QStringLiteral("Wertverlust in %      ") + betragausrichten(s.verlustProzent, 12));
}

} // namespace Vereinsvermoegen
