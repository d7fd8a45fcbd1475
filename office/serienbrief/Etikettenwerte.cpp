/*
 * Keeps the settings of a label sheet as dialog texts and turns them into numbers only when a rule
 * or the print position needs them. Text comes in from the label file, a list of lines or a single
 * field; feldVerlassen() and schliessenPruefen() correct it in place. The label edges are worked
 * out from the same texts, and etikettweiterschalten() writes the next start label back into them,
 * so the edges of a label have to be read before moving on.
 */
#include "office/serienbrief/Etikettenwerte.h"

#include "core/Textdatei.h"
#include "core/Zeilendatei.h"

namespace {

// In the order of Feld, as vorgabe() looks them up by field number: margins 1, label 60 by 40,
// distances 70 and 50, 2 columns by 5 rows, start at 1/1, no shift.
const std::array<const char*, Etikettenwerte::anzahl> vorgaben{"1", "1", "60", "40", "70", "50",
                                                               "2", "5", "1", "1", "0", "0"};

bool leer(const QString& text)
{
    return text.trimmed().isEmpty();
}

} // namespace

Etikettenwerte::Etikettenwerte()
{
    for (int i = 0; i < anzahl; ++i)
        m_texte[i] = vorgabe(i);
}

QString Etikettenwerte::vorgabe(int feld)
{
    return QString::fromLatin1(vorgaben.at(feld));
}

int Etikettenwerte::zahl(int feld) const
{
    // A whole number as the field holds it: leading blanks, a sign, digits.
    const QString text = m_texte.at(feld).trimmed();
    // Reading stops at the first other character or after ten, sign included: "12,5" gives 12. An
    // empty text, a lone sign or a number beyond int gives 0.
    qsizetype ende = 0;
    if (ende < text.size() && (text[ende] == QLatin1Char('-') || text[ende] == QLatin1Char('+')))
        ++ende;
    while (ende < text.size() && text[ende].isDigit() && ende < 10)
        ++ende;
    return text.left(ende).toInt();
}

void Etikettenwerte::feldVerlassen(int feld)
{
    QString& text = m_texte.at(feld);
    const auto setzen = [&text](int wert) { text = QString::number(wert); };
    switch (feld) {
    case randlinks:
    case randoben:
        if (leer(text))
            text = QStringLiteral("1");
        break;
    case etikettbreite:
    case etiketthoehe:
    case spaltenabstand:
    case zeilenabstand:
        // A blank first becomes 1 and then falls under the lower limit, so it ends as 20.
        if (leer(text))
            text = QStringLiteral("1");
        if (zahl(feld) < 20)
            setzen(20);
        else if (zahl(feld) > 200)
            setzen(200);
        break;
    case spaltenzahl:
    case zeilenzahl:
        if (leer(text) || zahl(feld) == 0)
            text = QStringLiteral("1");
        else if (zahl(feld) > 30)
            setzen(30);
        break;
    case startspalte:
    case startzeile:
        // The limit is the column or row count as stored at this moment: with 3 columns, a start
        // column of 5 becomes 3.
        if (leer(text) || zahl(feld) == 0)
            text = QStringLiteral("1");
        else if (const int grenze = feld == startspalte ? spaltenzahl : zeilenzahl; zahl(feld) > zahl(grenze))
            text = m_texte.at(grenze);
        break;
    case verschiebunglinks:
    case verschiebungoben:
        if (leer(text))
            text = QStringLiteral("1");
        else if (zahl(feld) < 0)
            setzen(0);
        else if (zahl(feld) > 30)
            setzen(30);
        break;
    default:
        break;
    }
}

bool Etikettenwerte::schliessenPruefen()
{
    bool gekuerzt = false;
    for (const int feld : {etiketthoehe, spaltenabstand})
        if (!leer(m_texte[feld]) && zahl(feld) > 200) {
            m_texte[feld] = QStringLiteral("200");
            gekuerzt = true;
        }
    return gekuerzt;
}

bool Etikettenwerte::dateiLesen(const QString& pfad)
{
    QStringList zeilen;
    const bool gelesen = Textdatei::lesen(pfad, zeilen);
    // A file of 11 lines has no complete pair of shifts: they keep their defaults.
    if (zeilen.size() == 11)
        zeilen.removeLast();
    // value(i) gives an empty text past the end of the list, so a short file is filled up with
    // defaults.
    for (int i = 0; i < anzahl; ++i) {
        m_texte[i] = zeilen.value(i);
        if (leer(m_texte[i]))
            m_texte[i] = vorgabe(i);
    }
    return gelesen;
}

QStringList Etikettenwerte::zeilen() const
{
    return QStringList(m_texte.begin(), m_texte.end());
}

bool Etikettenwerte::dateiSchreiben(const QString& pfad, QString* fehler) const
{
    return zeilendateischreiben(pfad, zeilen(), fehler);
}

void Etikettenwerte::zeilenUebernehmen(const QStringList& zeilen)
{
    for (int i = 0; i < anzahl && i < zeilen.size(); ++i)
        m_texte[i] = zeilen[i];
}

double Etikettenwerte::etikettlinks() const
{
    // Second column, distance 70, margin 1, no shift: 1 * 70 + 1 = 71 mm, which is 4025.7 twips.
    return ((zahl(startspalte) - 1) * zahl(spaltenabstand) + zahl(randlinks) - zahl(verschiebunglinks))
           * twipsProMillimeter;
}

double Etikettenwerte::etikettoben() const
{
    return ((zahl(startzeile) - 1) * zahl(zeilenabstand) + zahl(randoben) - zahl(verschiebungoben))
           * twipsProMillimeter;
}

bool Etikettenwerte::etikettweiterschalten()
{
    // On a sheet of 2 columns by 5 rows, column 2 of row 1 is followed by column 1 of row 2;
    // column 2 of row 5 goes back to 1/1 and reports a new page.
    int spalte = zahl(startspalte);
    int zeile = zahl(startzeile);
    if (spalte + 1 > zahl(spaltenzahl)) {
        spalte = 1;
        ++zeile;
    } else {
        ++spalte;
    }
    bool neueSeite = false;
    if (zeile > zahl(zeilenzahl)) {
        spalte = 1;
        zeile = 1;
        neueSeite = true;
    }
    m_texte[startspalte] = QString::number(spalte);
    m_texte[startzeile] = QString::number(zeile);
    return neueSeite;
}
