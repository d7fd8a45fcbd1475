/*
 * Collects two names per query row and returns the row numbers sorted by them. Taking a row
 * appends its texts and folded keys to two shared buffers and keeps only offsets and lengths;
 * sorting then moves plain row numbers and compares through those offsets.
 */
#include "core/Namensfolge.h"

#include "platform/DatenbankKollation.h"
#include "platform/Deutschfolge.h"
#include "platform/Vorwaertsabfrage.h"

#include <algorithm>
#include <numeric>
#include <string_view>

void Namensfolge::aufnehmen(const Vorwaertsabfrage& abfrage, int nachname, int vorname)
{
    m_zeilen.push_back({name(abfrage, nachname), name(abfrage, vorname)});
}

bool Namensfolge::vor(int a, int b) const
{
    const auto& x = m_zeilen[size_t(a)];
    const auto& y = m_zeilen[size_t(b)];
    const int c = vergleichen(x[0], y[0]);
    return c != 0 ? c < 0 : vergleichen(x[1], y[1]) < 0;
}

std::vector<int> Namensfolge::folge() const
{
    std::vector<int> reihe(m_zeilen.size());
    std::iota(reihe.begin(), reihe.end(), 0);
    // The stable sort is what leaves rows with equal names in the order they were read.
    std::stable_sort(reihe.begin(), reihe.end(), [this](int a, int b) { return vor(a, b); });
    return reihe;
}

Namensfolge::Name Namensfolge::name(const Vorwaertsabfrage& abfrage, int spalte)
{
    Name n;
    // Null leaves the mark off, whereas an empty text counts as present with length 0 and so sorts
    // after it.
    n.da = abfrage.art(spalte) != Vorwaertsabfrage::Art::Null;
    if (!n.da)
        return n;
    const std::string_view text = abfrage.text(spalte);
    // The offset must be taken before the append. After "Abt" the name "Maier" gets offset 3 and
    // length 5, counted in bytes. Offsets stay valid when the buffer moves as it grows, which
    // pointers would not.
    n.text = uint32_t(m_texte.size());
    n.textlaenge = uint32_t(text.size());
    m_texte.append(text);
    const QString schluessel = Deutschfolge::schluessel(QString::fromUtf8(text.data(), qsizetype(text.size())));
    n.schluessel = uint32_t(m_schluessel.size());
    n.schluessellaenge = uint32_t(schluessel.size());
    m_schluessel.append(reinterpret_cast<const char16_t*>(schluessel.utf16()), size_t(schluessel.size()));
    return n;
}

int Namensfolge::vergleichen(const Name& a, const Name& b) const
{
    // Two absent names pass this test with lengths of 0 and end as equal below.
    if (a.da != b.da)
        return a.da ? 1 : -1;
    const std::u16string_view sa(m_schluessel.data() + a.schluessel, a.schluessellaenge);
    const std::u16string_view sb(m_schluessel.data() + b.schluessel, b.schluessellaenge);
    if (const int c = sa.compare(sb); c != 0)
        return c;
    const std::string_view ta(m_texte.data() + a.text, a.textlaenge);
    const std::string_view tb(m_texte.data() + b.text, b.textlaenge);
    if (ta == tb)
        return 0;
    return deutschVergleichenUtf8(ta.data(), int(ta.size()), tb.data(), int(tb.size()));
}
