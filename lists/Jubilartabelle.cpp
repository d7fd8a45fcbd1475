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
        m_zeilen[m_folge[std::size_t(zeile - 1)]][std::size_t(spalte - 1)] = text;
}

void Jubilartabelle::sortieren(Reihenfolge reihenfolge)
{
    if (reihenfolge == m_reihenfolge)
        return;
    m_reihenfolge = reihenfolge;
    switch (reihenfolge) {
    case Reihenfolge::Keine: return;
    case Reihenfolge::Name:
        // Two stable sorts: the first name orders the rows within a surname.
        nachSpalteSortieren(Vorname, false);
        nachSpalteSortieren(Nachname, false);
        return;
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

// Each key is built once per row, not once per comparison: a date as its
// day number (an empty or unreadable cell before every date), a text as its
// German sort key. Only the places move, never the rows.
void Jubilartabelle::nachSpalteSortieren(int spalte, bool alsDatum)
{
    const std::size_t i = std::size_t(spalte - 1);
    if (alsDatum) {
        std::vector<qint64> tage;
        tage.reserve(m_folge.size());
        for (const Zeile& z : m_zeilen) {
            const QDate d = jubilardatum(z[i]);
            tage.push_back(d.isValid() ? d.toJulianDay() : std::numeric_limits<qint64>::min());
        }
        std::stable_sort(m_folge.begin(), m_folge.end(),
                         [&](int a, int b) { return tage[std::size_t(a)] < tage[std::size_t(b)]; });
    } else {
        std::vector<QString> schluessel;
        schluessel.reserve(m_folge.size());
        for (const Zeile& z : m_zeilen)
            schluessel.push_back(Deutschfolge::schluessel(z[i]));
        std::stable_sort(m_folge.begin(), m_folge.end(), [&](int a, int b) {
            return schluessel[std::size_t(a)].compare(schluessel[std::size_t(b)]) < 0;
        });
    }
}
