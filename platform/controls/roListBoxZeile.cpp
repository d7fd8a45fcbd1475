#include "platform/controls/roListBoxZeile.h"

#include <cstring>

#include <algorithm>

namespace {

// Most cells are plain ASCII: copied straight into the buffer; the rest of
// a cell from its first other character is encoded whole.
void utf8Anhaengen(std::string& ziel, QStringView text)
{
    // Room for the whole cell at once: a byte pushed one at a time costs a
    // check of the room each.
    const size_t vorher = ziel.size();
    ziel.resize(vorher + size_t(text.size()));
    char* z = ziel.data() + vorher;
    qsizetype i = 0;
    for (; i < text.size() && text[i].unicode() < 0x80; ++i)
        z[i] = char(text[i].unicode());
    ziel.resize(vorher + size_t(i));
    if (i < text.size()) {
        const QByteArray rest = text.mid(i).toUtf8();
        ziel.append(rest.constData(), size_t(rest.size()));
    }
}

} // namespace

uint32_t Listenzeile::grenze(int i) const
{
    uint32_t wert = 0;
    std::memcpy(&wert, m_daten + size_t(i) * sizeof(uint32_t), sizeof(uint32_t));
    return wert;
}

Listenzeile::Listenzeile(const QStringList& zellen)
{
    Listenzeilenbau bau;
    for (const QString& zelle : zellen)
        bau.zelleAnhaengen(zelle);
    *this = bau.fertig();
}

int Listenzeile::zellenanzahl() const
{
    return m_daten == nullptr ? 0 : int(grenze(0)) - 1;
}

std::string_view Listenzeile::zelleUtf8(int spalte) const
{
    if (spalte < 0 || spalte >= zellenanzahl())
        return {};
    const int kopf = (zellenanzahl() + 1) * int(sizeof(uint32_t));
    const uint32_t anfang = spalte == 0 ? 0 : grenze(spalte);
    const uint32_t ende = grenze(spalte + 1);
    return std::string_view(m_daten + kopf + anfang, ende - anfang);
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

// A cell inside the row is spliced in: the bytes before and after it are
// copied whole and the offsets behind it move by the change in length, so
// a row of forty cells costs two copies, not forty appends.
Listenzeile Listenzeile::mitZelle(int spalte, QStringView text) const
{
    const int anzahl = zellenanzahl();
    if (spalte < 0 || spalte >= anzahl) {
        Listenzeilenbau bau;
        for (int i = 0; i < qMax(anzahl, spalte + 1); ++i) {
            if (i == spalte)
                bau.zelleAnhaengen(text);
            else
                bau.zelleAnhaengen(zelleUtf8(i));
        }
        return bau.fertig();
    }
    std::string neu;
    utf8Anhaengen(neu, text);
    const size_t kopf = size_t(anzahl + 1) * sizeof(uint32_t);
    const uint32_t anfang = spalte == 0 ? 0 : grenze(spalte);
    const uint32_t ende = grenze(spalte + 1);
    const uint32_t laenge = grenze(anzahl);
    const uint32_t neueLaenge = laenge - (ende - anfang) + uint32_t(neu.size());
    auto block = std::make_shared_for_overwrite<char[]>(kopf + neueLaenge);
    char* ziel = block.get();
    std::memcpy(ziel, m_daten, kopf);
    for (int i = spalte + 1; i <= anzahl; ++i) {
        const uint32_t verschoben = grenze(i) - (ende - anfang) + uint32_t(neu.size());
        std::memcpy(ziel + size_t(i) * sizeof(uint32_t), &verschoben, sizeof(uint32_t));
    }
    const char* text0 = m_daten + kopf;
    std::memcpy(ziel + kopf, text0, anfang);
    std::memcpy(ziel + kopf + anfang, neu.data(), neu.size());
    std::memcpy(ziel + kopf + anfang + neu.size(), text0 + ende, laenge - ende);
    Listenzeile zeile;
    zeile.m_daten = ziel;
    zeile.m_block = std::move(block);
    return zeile;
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
    utf8Anhaengen(m_text, text);
    zelleBeenden();
}

char* Listenzeilenbau::platzFuer(size_t bytes)
{
    // Offsets are read with memcpy, so rows need no alignment.
    if (!m_block || m_belegt + bytes > m_blockgroesse) {
        constexpr size_t groessterBlock = size_t(1) << 20;
        const size_t naechste = m_blockgroesse == 0 ? bytes : std::min(2 * m_blockgroesse, groessterBlock);
        m_blockgroesse = std::max(bytes, naechste);
        m_block = std::make_shared_for_overwrite<char[]>(m_blockgroesse);
        m_belegt = 0;
    }
    char* platz = m_block.get() + m_belegt;
    m_belegt += bytes;
    return platz;
}

// The first offset holds the number of offsets (cells + 1): the first
// cell always begins at 0.
Listenzeile Listenzeilenbau::fertig()
{
    Listenzeile zeile;
    const size_t kopf = m_grenzen.size() * sizeof(uint32_t);
    char* ziel = platzFuer(kopf + m_text.size());
    m_grenzen[0] = uint32_t(m_grenzen.size());
    std::memcpy(ziel, m_grenzen.data(), kopf);
    std::memcpy(ziel + kopf, m_text.data(), m_text.size());
    zeile.m_daten = ziel;
    zeile.m_block = m_block;
    m_grenzen.assign(1, 0);
    m_text.clear();
    return zeile;
}

Listenzeile Listenzeilenbau::kopieren(const Listenzeile& zeile)
{
    const int anzahl = zeile.zellenanzahl();
    if (anzahl == 0)
        return Listenzeile();
    const size_t bytes = size_t(anzahl + 1) * sizeof(uint32_t) + zeile.grenze(anzahl);
    char* ziel = platzFuer(bytes);
    std::memcpy(ziel, zeile.m_daten, bytes);
    Listenzeile kopie;
    kopie.m_daten = ziel;
    kopie.m_block = m_block;
    return kopie;
}
