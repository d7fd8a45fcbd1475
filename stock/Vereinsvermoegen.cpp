#include "stock/Vereinsvermoegen.h"

#include "core/Berichtsdatei.h"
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
    if (!(betragswert(w) > Betrag()))
        f << QStringLiteral("...der Anschaffungswert größer 0 sein muß.");
    return f;
}

QStringList zeile(const QString& datum, const QString& artikel, const QString& w, const QString& prozent)
{
    return {datum.trimmed(), artikel.trimmed(), betragswert(w).text(2), betragswert(prozent).text(2)};
}

Betrag restwert(Betrag w, Betrag prozent, qint64 tage)
{
    constexpr std::int64_t einheit = Betrag::einheitenJeWaehrung;
    const std::int64_t verlust =
        anteil(Gross(w.einheiten()) * prozent.einheiten() * tage, Gross(100) * einheit * 365);
    const Betrag rest = w - Betrag::ausEinheiten(verlust);
    return rest < Betrag() ? Betrag() : rest;
}

Summen berechnen(QVector<QStringList>& zeilen, const QString& stichtag)
{
    Summen s;
    const QDate bis = Seitendatei::datum(stichtag);
    for (QStringList& z : zeilen) {
        while (z.size() < zellen)
            z.append(QString());
        const QDate kauf = Seitendatei::datum(z[0]);
        const qint64 tage = kauf.isValid() && bis.isValid() ? kauf.daysTo(bis) : 0;
        const Betrag w = betragswert(z[2]);
        const Betrag rest = restwert(w, betragswert(z[3]), tage).gerundet(2);
        z[4] = rest.text(2);
        s.anschaffung += w;
        s.rest += rest;
    }
    if (s.anschaffung > Betrag()) {
        constexpr std::int64_t hundert = 100 * Betrag::einheitenJeWaehrung;
        s.verlustProzent = Betrag::ausEinheiten(
            hundert - anteil(Gross(s.rest.einheiten()) * hundert, s.anschaffung.einheiten()));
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
