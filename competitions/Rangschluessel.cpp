/*
 * Builds and compares ranking keys and turns ranked key texts into ranks. felder and werte grow in
 * step: the numbers decide the order, the joined text decides whether two rows share a rank.
 */
#include "competitions/Rangschluessel.h"

#include "core/Textprozeduren.h"

void Rangschluessel::feldAnhaengen(const QString& text, int breite, double wert)
{
    felder << (text.size() > breite ? text : textrechtsausrichten(text, breite));
    werte << wert;
}

int rangvergleich(const Rangschluessel& a, const Rangschluessel& b)
{
    const qsizetype gemeinsam = std::min(a.werte.size(), b.werte.size());
    for (qsizetype i = 0; i < gemeinsam; ++i) {
        if (a.werte[i] < b.werte[i])
            return -1;
        if (a.werte[i] > b.werte[i])
            return 1;
    }
    return a.werte.size() < b.werte.size() ? -1 : (a.werte.size() > b.werte.size() ? 1 : 0);
}

QString einestelle(double wert)
{
    QString text = QString::number(wert, 'f', 1);
    // A value such as -0.04 rounds to "-0.0"; without this step it would show as "-0,0".
    if (text == QStringLiteral("-0.0"))
        text = QStringLiteral("0.0");
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

QVector<int> raengeBilden(const QStringList& schluesseltexte)
{
    QVector<int> raenge;
    // Looks only at the row above, so equal keys must already stand together.
    for (int i = 0; i < schluesseltexte.size(); ++i)
        raenge << ((i > 0 && schluesseltexte[i] == schluesseltexte[i - 1]) ? raenge.back() : i + 1);
    return raenge;
}
