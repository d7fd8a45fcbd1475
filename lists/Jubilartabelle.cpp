#include "lists/Jubilartabelle.h"

#include "core/Datumprozeduren.h"
#include "core/Textprozeduren.h"
#include "lists/Tabellenleser.h"
#include "platform/Deutschfolge.h"

#include <QDate>

#include <algorithm>
#include <limits>
#include <numeric>
#include <vector>

namespace {

// The database fields behind the thirteen columns; the sort variant has none.
const QStringList felder{QStringLiteral("Nachname"),       QStringLiteral("Vorname"),
                         QStringLiteral("Mitgliedsnr"),    QStringLiteral("Geburtsdatum"),
                         QStringLiteral("Eintrittsdatum"), QStringLiteral("Austrittsdatum"),
                         QStringLiteral("Hochzeitsdatum"), QStringLiteral("Aktiv"),
                         QStringLiteral("Strasse"),        QStringLiteral("PLZ"),
                         QStringLiteral("Ort"),            QStringLiteral("Wiedereintrittsdatum")};

const QString leer;

} // namespace

QDate jubilardatum(const QString& zelle)
{
    // The cells hold "dd.mm.yyyy" as the database gives it: read that
    // directly, every other form by the regional rules.
    const auto ziffer = [&](int i) { return zelle[i].unicode() - u'0'; };
    const auto istZiffer = [&](int i) { return zelle[i] >= u'0' && zelle[i] <= u'9'; };
    if (zelle.size() == 10 && zelle[2] == u'.' && zelle[5] == u'.' && istZiffer(0) && istZiffer(1) && istZiffer(3)
        && istZiffer(4) && istZiffer(6) && istZiffer(7) && istZiffer(8) && istZiffer(9))
        return QDate(ziffer(6) * 1000 + ziffer(7) * 100 + ziffer(8) * 10 + ziffer(9), ziffer(3) * 10 + ziffer(4),
                     ziffer(0) * 10 + ziffer(1));
    return zelle.trimmed().isEmpty() ? QDate() : regionaldatumlesen(zelle);
}

bool Jubilartabelle::lesen(Datenbank& db, QString& fehler)
{
    Tabellenzeilen gelesen;
    if (!tabellelesen(db, QStringLiteral("Mitglieder"), felder, QString(), {}, gelesen, fehler)) {
        setzeZeilen({});
        return false;
    }
    QVector<Zeile> zeilen;
    zeilen.reserve(gelesen.zeilen.size());
    for (const auto& werte : gelesen.zeilen) {
        Zeile zeile;
        int feld = 0;
        for (int spalte = 1; spalte <= spaltenanzahl; ++spalte)
            if (spalte != Sortiervariante)
                zeile[std::size_t(spalte - 1)] = feldtextlesen(werte[feld++]);
        zeilen.append(std::move(zeile));
    }
    setzeZeilen(std::move(zeilen));
    return true;
}

void Jubilartabelle::setzeZeilen(QVector<Zeile> zeilen)
{
    m_zeilen = std::move(zeilen);
    m_folge.resize(std::size_t(m_zeilen.size()));
    std::iota(m_folge.begin(), m_folge.end(), 0);
    m_reihenfolge = Reihenfolge::Keine;
    for (int spalte = 1; spalte <= spaltenanzahl; ++spalte)
        schluesselVergessen(spalte);
}

const QString& Jubilartabelle::zelle(int zeile, int spalte) const
{
    if (zeile < 1 || zeile > m_zeilen.size() || spalte < 1 || spalte > spaltenanzahl)
        return leer;
    return zeileAn(zeile)[std::size_t(spalte - 1)];
}

void Jubilartabelle::setZelle(int zeile, int spalte, const QString& text)
{
    if (zeile >= 1 && zeile <= m_zeilen.size() && spalte >= 1 && spalte <= spaltenanzahl)
    {
        m_zeilen[m_folge[std::size_t(zeile - 1)]][std::size_t(spalte - 1)] = text;
        schluesselVergessen(spalte);
    }
}

void Jubilartabelle::sortieren(Reihenfolge reihenfolge)
{
    if (reihenfolge == m_reihenfolge)
        return;
    m_reihenfolge = reihenfolge;
    switch (reihenfolge) {
    case Reihenfolge::Keine: return;
    case Reihenfolge::Name:
    {
        // One stable sort by surname, then first name: the same as sorting
        // by first name and then, stable, by surname.
        const std::vector<qint64>& vorname = schluessel(Vorname, false);
        const std::vector<qint64>& nachname = schluessel(Nachname, false);
        std::stable_sort(m_folge.begin(), m_folge.end(), [&](int a, int b) {
            const std::size_t x = std::size_t(a), y = std::size_t(b);
            return nachname[x] != nachname[y] ? nachname[x] < nachname[y] : vorname[x] < vorname[y];
        });
        return;
    }
    case Reihenfolge::Geburtsdatum: nachSpalteSortieren(Geburtsdatum, true); return;
    case Reihenfolge::Eintrittsdatum: nachSpalteSortieren(Eintrittsdatum, true); return;
    case Reihenfolge::Austrittsdatum: nachSpalteSortieren(Austrittsdatum, true); return;
    case Reihenfolge::Hochzeitsdatum: nachSpalteSortieren(Hochzeitsdatum, true); return;
    }
}

void Jubilartabelle::nachTextSortieren(int spalte)
{
    nachSpalteSortieren(spalte, false);
    m_reihenfolge = Reihenfolge::Keine;
}

void Jubilartabelle::schluesselVergessen(int spalte)
{
    m_tage[std::size_t(spalte - 1)].clear();
    m_raenge[std::size_t(spalte - 1)].clear();
}

// A date as its day number (an empty or unreadable cell before every date),
// a text as its rank among the German sort keys of the column, equal keys
// equal ranks.
const std::vector<qint64>& Jubilartabelle::schluessel(int spalte, bool alsDatum)
{
    const std::size_t i = std::size_t(spalte - 1);
    std::vector<qint64>& werte = alsDatum ? m_tage[i] : m_raenge[i];
    if (!werte.empty() || m_zeilen.isEmpty())
        return werte;
    werte.reserve(std::size_t(m_zeilen.size()));
    if (alsDatum) {
        for (const Zeile& z : std::as_const(m_zeilen)) {
            const QDate d = jubilardatum(z[i]);
            werte.push_back(d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min());
        }
        return werte;
    }
    std::vector<QString> texte;
    texte.reserve(std::size_t(m_zeilen.size()));
    for (const Zeile& z : std::as_const(m_zeilen))
        texte.push_back(Deutschfolge::schluessel(z[i]));
    std::vector<int> folge(texte.size());
    std::iota(folge.begin(), folge.end(), 0);
    std::sort(folge.begin(), folge.end(),
              [&](int a, int b) { return texte[std::size_t(a)].compare(texte[std::size_t(b)]) < 0; });
    werte.assign(texte.size(), 0);
    qint64 rang = 0;
    for (std::size_t k = 0; k < folge.size(); ++k) {
        if (k > 0 && texte[std::size_t(folge[k - 1])].compare(texte[std::size_t(folge[k])]) != 0)
            ++rang;
        werte[std::size_t(folge[k])] = rang;
    }
    return werte;
}

// Only the places move, never the rows.
void Jubilartabelle::nachSpalteSortieren(int spalte, bool alsDatum)
{
    const std::vector<qint64>& werte = schluessel(spalte, alsDatum);
    std::stable_sort(m_folge.begin(), m_folge.end(),
                     [&](int a, int b) { return werte[std::size_t(a)] < werte[std::size_t(b)]; });
}
