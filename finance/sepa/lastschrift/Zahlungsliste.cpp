#include "finance/sepa/lastschrift/Zahlungsliste.h"

#include "core/Programmvariablen.h"
#include "core/Textdatei.h"

namespace {

const QChar trenner = QLatin1Char('|');

QString punktbetrag(Betrag b)
{
    return b.istNull() ? QString() : b.text(2, QLatin1Char('.'));
}

Betrag betragoder0(const QString& text)
{
    return text.trimmed().isEmpty() ? Betrag() : Betrag::lesen(text).value_or(Betrag());
}

} // namespace

QString Ausgleich::text() const
{
    if (leer())
        return {};
    return QStringLiteral("%1;%2;%3;%4")
        .arg(QString::number(mitglied), punktbetrag(beitrag), punktbetrag(kosten), punktbetrag(stunden));
}

Ausgleich Ausgleich::lesen(const QString& text)
{
    const QStringList teile = text.split(QLatin1Char(';'));
    Ausgleich a;
    if (teile.size() != 4)
        return a;
    bool ok = false;
    a.mitglied = teile[0].toInt(&ok);
    if (!ok || a.mitglied <= 0)
        return Ausgleich();
    a.beitrag = betragoder0(teile[1]);
    a.kosten = betragoder0(teile[2]);
    a.stunden = betragoder0(teile[3]);
    return a;
}

namespace Zahlungsliste {

QString pfad()
{
    return datenordner + QStringLiteral("SEPA.DAT");
}

QStringList spaltentitel()
{
    return {QStringLiteral("Zahlungspflichtiger"), QStringLiteral("BIC"), QStringLiteral("IBAN-KontoNr."),
            QStringLiteral("Verwendung"), QStringLiteral("Betrag"), QStringLiteral("RefId"),
            QStringLiteral("Mandant.Id."), QStringLiteral("Mandatsdat.")};
}

QString zellbereinigen(const QString& text)
{
    QString t = text;
    return t.replace(trenner, QLatin1Char(' '));
}

QString zeilentext(const Zahlungszeile& zeile)
{
    QStringList teile;
    for (const QString& zelle : zeile.zellen)
        teile.append(zellbereinigen(zelle));
    if (zeile.gebaut || !zeile.ausgleich.leer())
        teile << zeile.ausgleich.text();
    return teile.join(trenner);
}

Zahlungszeile zeilelesen(const QString& text)
{
    const QStringList teile = text.split(trenner);
    Zahlungszeile zeile;
    for (int i = 0; i < Zahlungszeile::zellenanzahl && i < teile.size(); ++i)
        zeile.zellen[size_t(i)] = teile[i];
    zeile.gebaut = teile.size() > Zahlungszeile::zellenanzahl;
    if (zeile.gebaut)
        zeile.ausgleich = Ausgleich::lesen(teile[Zahlungszeile::zellenanzahl]);
    return zeile;
}

std::optional<QVector<Zahlungszeile>> laden(const QString& datei)
{
    QStringList zeilen;
    if (!Textdatei::lesen(datei, zeilen))
        return std::nullopt;
    QVector<Zahlungszeile> liste;
    liste.reserve(zeilen.size());
    for (const QString& z : zeilen)
        if (!z.isEmpty())
            liste.append(zeilelesen(z));
    return liste;
}

bool speichern(const QVector<Zahlungszeile>& zeilen, const QString& datei)
{
    QStringList texte;
    texte.reserve(zeilen.size());
    for (const Zahlungszeile& z : zeilen)
        texte.append(zeilentext(z));
    return Textdatei::schreiben(datei, texte);
}

std::optional<Betrag> betrag(const QString& zelle)
{
    return Betrag::lesen(zelle);
}

} // namespace Zahlungsliste
