#include "platform/bank/Bankleitzahlendatei.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// Columns of a record, counted from 0.
struct Spalte
{
    qsizetype anfang;
    qsizetype laenge;
};
constexpr Spalte spalteBlz{0, 8};
constexpr Spalte spalteMerkmal{8, 1};
constexpr Spalte spalteName{9, 58};
constexpr Spalte spalteBic{139, 11};
constexpr Spalte spaltePruefmethode{150, 2};

// The field's text, decoded from Latin-1, without surrounding blanks; empty
// when the line ends before the field.
QString feld(QByteArrayView zeile, Spalte spalte)
{
    if (zeile.size() <= spalte.anfang)
        return {};
    const qsizetype laenge = std::min(spalte.laenge, zeile.size() - spalte.anfang);
    return QString::fromLatin1(zeile.sliced(spalte.anfang, laenge)).trimmed();
}

bool nurZiffernbytes(QByteArrayView text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

Bankleitzahlendatei Bankleitzahlendatei::lesen(const QString& pfad)
{
    Bankleitzahlendatei datei;
    if (pfad.isEmpty()) // a folder without any bank code file
        return datei;
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return datei;
    const QByteArray inhalt = f.readAll();
    datei.m_eintraege.reserve(4000);
    QByteArrayView rest(inhalt);
    while (!rest.isEmpty()) {
        qsizetype ende = rest.indexOf('\n');
        if (ende < 0)
            ende = rest.size();
        QByteArrayView zeile = rest.first(ende);
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        datei.aufnehmen(zeile);
        rest = rest.sliced(std::min(ende + 1, rest.size()));
    }
    return datei;
}

// The main record gives the bank's name, check method and BIC. Branches only
// fill in what no earlier record gave: a bank whose main record lacks a BIC
// takes the first branch BIC, so every call that yields a BIC for a bank
// code yields the same one.
void Bankleitzahlendatei::aufnehmen(QByteArrayView zeile)
{
    const QByteArrayView blz = zeile.first(std::min<qsizetype>(zeile.size(), spalteBlz.laenge));
    if (blz.size() != spalteBlz.laenge || !nurZiffernbytes(blz))
        return;
    const bool hauptsatz = feld(zeile, spalteMerkmal) == QLatin1String("1");
    Bankeintrag& eintrag = m_eintraege[QString::fromLatin1(blz)];
    const auto uebernehmen = [hauptsatz](QString& ziel, const QString& wert) {
        if (!wert.isEmpty() && (hauptsatz || ziel.isEmpty()))
            ziel = wert;
    };
    uebernehmen(eintrag.name, feld(zeile, spalteName));
    uebernehmen(eintrag.bic, feld(zeile, spalteBic));
    uebernehmen(eintrag.pruefmethode, feld(zeile, spaltePruefmethode));
}

QString Bankleitzahlendatei::neuesteIn(const QString& ordner)
{
    const QStringList dateien = QDir(ordner).entryList({QStringLiteral("blz_*.txt")},
                                                       QDir::Files | QDir::Readable, QDir::Name);
    return dateien.isEmpty() ? QString() : QDir(ordner).filePath(dateien.last());
}

std::optional<Bankeintrag> Bankleitzahlendatei::finden(const QString& blz) const
{
    const auto it = m_eintraege.constFind(blz);
    if (it == m_eintraege.constEnd())
        return std::nullopt;
    return *it;
}
