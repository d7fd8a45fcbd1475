#include "platform/controls/roListBoxZeile.h"

#include <cstring>

namespace {

uint32_t grenzeLesen(const QByteArray& daten, int i)
{
    uint32_t wert = 0;
    std::memcpy(&wert, daten.constData() + size_t(i) * sizeof(uint32_t), sizeof(uint32_t));
    return wert;
}

} // namespace

Listenzeile::Listenzeile(const QStringList& zellen)
{
    Listenzeilenbau bau;
    for (const QString& zelle : zellen)
        bau.zelleAnhaengen(zelle);
    *this = bau.fertig();
}

int Listenzeile::zellenanzahl() const
{
    return m_daten.isEmpty() ? 0 : int(grenzeLesen(m_daten, 0)) - 1;
}

std::string_view Listenzeile::zelleUtf8(int spalte) const
{
    if (spalte < 0 || spalte >= zellenanzahl())
        return {};
    const int kopf = (zellenanzahl() + 1) * int(sizeof(uint32_t));
    const uint32_t anfang = spalte == 0 ? 0 : grenzeLesen(m_daten, spalte);
    const uint32_t ende = grenzeLesen(m_daten, spalte + 1);
    return std::string_view(m_daten.constData() + kopf + anfang, ende - anfang);
}

QString Listenzeile::zelle(int spalte) const
{
    const std::string_view text = zelleUtf8(spalte);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QStringList Listenzeile::zellen() const
{
    QStringList ergebnis;
    ergebnis.reserve(zellenanzahl());
    for (int spalte = 0; spalte < zellenanzahl(); ++spalte)
        ergebnis.append(zelle(spalte));
    return ergebnis;
}

Listenzeile Listenzeile::mitZelle(int spalte, QStringView text) const
{
    Listenzeilenbau bau;
    const int anzahl = qMax(zellenanzahl(), spalte + 1);
    for (int i = 0; i < anzahl; ++i) {
        if (i == spalte)
            bau.zelleAnhaengen(text);
        else
            bau.zelleAnhaengen(zelleUtf8(i));
    }
    return bau.fertig();
}

Listenzeile Listenzeile::ohneZelle(int spalte) const
{
    Listenzeilenbau bau;
    for (int i = 0; i < zellenanzahl(); ++i)
        if (i != spalte)
            bau.zelleAnhaengen(zelleUtf8(i));
    return bau.fertig();
}

void Listenzeilenbau::zelleAnhaengen(std::string_view utf8)
{
    m_text.append(utf8);
    zelleBeenden();
}

void Listenzeilenbau::zelleAnhaengen(QStringView text)
{
    const QByteArray utf8 = text.toUtf8();
    zelleAnhaengen(std::string_view(utf8.constData(), size_t(utf8.size())));
}

// The first offset holds the number of offsets (cells + 1): the first
// cell always begins at 0.
Listenzeile Listenzeilenbau::fertig()
{
    Listenzeile zeile;
    const size_t kopf = m_grenzen.size() * sizeof(uint32_t);
    zeile.m_daten.resize(qsizetype(kopf + m_text.size()));
    char* ziel = zeile.m_daten.data();
    m_grenzen[0] = uint32_t(m_grenzen.size());
    std::memcpy(ziel, m_grenzen.data(), kopf);
    std::memcpy(ziel + kopf, m_text.data(), m_text.size());
    m_grenzen.assign(1, 0);
    m_text.clear();
    return zeile;
}
