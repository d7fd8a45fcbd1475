#include "lists/Jubilartabelle.h"

#include "core/Datumprozeduren.h"
#include "lists/Tabellenleser.h"
#include "platform/Datenbank.h"
#include "platform/Deutschfolge.h"
#include "platform/Vorwaertsabfrage.h"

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

Jubilartag jubilartag(const QString& zelle)
{
    Jubilartag tag;
    tag.vorhanden = std::any_of(zelle.cbegin(), zelle.cend(), [](QChar c) { return !c.isSpace(); });
    if (!tag.vorhanden)
        return tag;
    const QDate datum = jubilardatum(zelle);
    if (datum.isValid()) {
        tag.nummer = datum.toJulianDay();
        tag.jahr = datum.year();
    }
    return tag;
}

bool Jubilartabelle::lesen(Datenbank& db, QString& fehler)
{
    // Each member once, front to back, each column by its place.
    QVector<Feldinfo> info;
    QVector<Zeile> zeilen;
    if (felderfinden(db, QStringLiteral("Mitglieder"), felder, info, fehler)) {
        Vorwaertsabfrage abfrage(
            db, QStringLiteral("select ") + felder.join(QStringLiteral(", ")) + QStringLiteral(" from Mitglieder"));
        while (abfrage.naechste()) {
            Zeile zeile;
            int feld = 0;
            for (int spalte = 1; spalte <= spaltenanzahl; ++spalte)
                if (spalte != Sortiervariante) {
                    zeile[std::size_t(spalte - 1)] = zellentextlesen(abfrage, feld, info[feld]);
                    ++feld;
                }
            zeilen.append(std::move(zeile));
        }
        if (abfrage.ok()) {
            setzeZeilen(std::move(zeilen));
            return true;
        }
        fehler = abfrage.fehler();
    }
    setzeZeilen({});
    return false;
}

void Jubilartabelle::setzeZeilen(QVector<Zeile> zeilen)
{
    m_zeilen = std::move(zeilen);
    m_folge.resize(std::size_t(m_zeilen.size()));
    std::iota(m_folge.begin(), m_folge.end(), 0);
    m_reihenfolge = Reihenfolge::Keine;
    for (int spalte = 1; spalte <= spaltenanzahl; ++spalte) {
        schluesselVergessen(spalte);
        tageLesen(spalte);
    }
}

bool Jubilartabelle::istDatumsspalte(int spalte)
{
    return spalte == Geburtsdatum || spalte == Eintrittsdatum || spalte == Austrittsdatum || spalte == Hochzeitsdatum
           || spalte == Wiedereintritt;
}

void Jubilartabelle::tageLesen(int spalte)
{
    std::vector<Jubilartag>& tage = m_tage[std::size_t(spalte - 1)];
    tage.clear();
    if (!istDatumsspalte(spalte))
        return;
    tage.reserve(std::size_t(m_zeilen.size()));
    for (const Zeile& z : std::as_const(m_zeilen))
        tage.push_back(jubilartag(z[std::size_t(spalte - 1)]));
}

const QString& Jubilartabelle::zelle(int zeile, int spalte) const
{
    if (zeile < 1 || zeile > m_zeilen.size() || spalte < 1 || spalte > spaltenanzahl)
        return leer;
    return zeilenwerte(zeile)[std::size_t(spalte - 1)];
}

void Jubilartabelle::setZelle(int zeile, int spalte, const QString& text)
{
    if (zeile >= 1 && zeile <= m_zeilen.size() && spalte >= 1 && spalte <= spaltenanzahl)
    {
        const std::size_t ablage = std::size_t(m_folge[std::size_t(zeile - 1)]);
        m_zeilen[qsizetype(ablage)][std::size_t(spalte - 1)] = text;
        schluesselVergessen(spalte);
        if (istDatumsspalte(spalte))
            m_tage[std::size_t(spalte - 1)][ablage] = jubilartag(text);
    }
}

void Jubilartabelle::sortieren(Reihenfolge reihenfolge)
{
    if (reihenfolge == m_reihenfolge)
        return;
    m_reihenfolge = reihenfolge;
    switch (reihenfolge) {
    case Reihenfolge::Keine: return;
    // One stable sort by surname, then first name: the same as sorting by
    // first name and then, stable, by surname.
    case Reihenfolge::Name: nachRaengenOrdnen(namensraenge()); return;
    case Reihenfolge::Geburtsdatum: nachRaengenOrdnen(tagesraenge(Geburtsdatum)); return;
    case Reihenfolge::Eintrittsdatum: nachRaengenOrdnen(tagesraenge(Eintrittsdatum)); return;
    case Reihenfolge::Austrittsdatum: nachRaengenOrdnen(tagesraenge(Austrittsdatum)); return;
    case Reihenfolge::Hochzeitsdatum: nachRaengenOrdnen(tagesraenge(Hochzeitsdatum)); return;
    }
}

void Jubilartabelle::nachTextSortieren(int spalte)
{
    nachRaengenOrdnen(textraenge(spalte));
    m_reihenfolge = Reihenfolge::Keine;
}

void Jubilartabelle::schluesselVergessen(int spalte)
{
    m_textraenge[std::size_t(spalte - 1)] = {};
    m_tagesraenge[std::size_t(spalte - 1)] = {};
    if (spalte == Nachname || spalte == Vorname)
        m_namensraenge = {};
}

// Only the places move, never the rows: counted out by rank, each rank
// taking its rows in the order they stand.
void Jubilartabelle::nachRaengenOrdnen(const Raenge& raenge)
{
    if (raenge.rang.size() != m_folge.size())
        return;
    std::vector<int> beginn(std::size_t(raenge.anzahl) + 1, 0);
    for (const int ablage : m_folge)
        ++beginn[std::size_t(raenge.rang[std::size_t(ablage)]) + 1];
    std::partial_sum(beginn.begin(), beginn.end(), beginn.begin());
    std::vector<int> neu(m_folge.size());
    for (const int ablage : m_folge)
        neu[std::size_t(beginn[std::size_t(raenge.rang[std::size_t(ablage)])]++)] = ablage;
    m_folge.swap(neu);
}

const Jubilartabelle::Raenge& Jubilartabelle::textraenge(int spalte)
{
    Raenge& raenge = m_textraenge[std::size_t(spalte - 1)];
    if (raenge.rang.empty()) {
        std::vector<qint64> zahlen;
        raenge = ziffernwerte(spalte, zahlen) ? verdichten(zahlen) : raengeBilden({spalte});
    }
    return raenge;
}

const Jubilartabelle::Raenge& Jubilartabelle::tagesraenge(int spalte)
{
    Raenge& raenge = m_tagesraenge[std::size_t(spalte - 1)];
    if (raenge.rang.empty()) {
        const std::vector<Jubilartag>& tage = m_tage[std::size_t(spalte - 1)];
        std::vector<qint64> nummern;
        nummern.reserve(tage.size());
        for (const Jubilartag& tag : tage)
            nummern.push_back(tag.nummer);
        raenge = verdichten(nummern);
    }
    return raenge;
}

const Jubilartabelle::Raenge& Jubilartabelle::namensraenge()
{
    if (m_namensraenge.rang.empty())
        m_namensraenge = raengeBilden({Nachname, Vorname});
    return m_namensraenge;
}

Jubilartabelle::Raenge Jubilartabelle::verdichten(const std::vector<qint64>& werte)
{
    std::vector<int> folge(werte.size());
    std::iota(folge.begin(), folge.end(), 0);
    std::sort(folge.begin(), folge.end(), [&](int a, int b) { return werte[std::size_t(a)] < werte[std::size_t(b)]; });
    Raenge raenge{std::vector<int>(werte.size(), 0), 0};
    for (std::size_t k = 0; k < folge.size(); ++k) {
        if (k > 0 && werte[std::size_t(folge[k - 1])] != werte[std::size_t(folge[k])])
            ++raenge.anzahl;
        raenge.rang[std::size_t(folge[k])] = raenge.anzahl;
    }
    if (!folge.empty())
        ++raenge.anzahl;
    return raenge;
}

// The German order of the texts in `spalten`, the first column deciding,
// the next one among equal texts of the first.
Jubilartabelle::Raenge Jubilartabelle::raengeBilden(std::initializer_list<int> spalten) const
{
    const std::size_t n = std::size_t(m_zeilen.size());
    std::vector<std::vector<QString>> schluessel;
    for (const int spalte : spalten) {
        std::vector<QString>& texte = schluessel.emplace_back();
        texte.reserve(n);
        for (const Zeile& z : std::as_const(m_zeilen))
            texte.push_back(Deutschfolge::schluessel(z[std::size_t(spalte - 1)]));
    }
    const auto vergleich = [&](int a, int b) {
        for (const std::vector<QString>& texte : schluessel)
            if (const int c = texte[std::size_t(a)].compare(texte[std::size_t(b)]))
                return c;
        return 0;
    };
    std::vector<int> folge(n);
    std::iota(folge.begin(), folge.end(), 0);
    std::sort(folge.begin(), folge.end(), [&](int a, int b) { return vergleich(a, b) < 0; });
    Raenge raenge{std::vector<int>(n, 0), 0};
    for (std::size_t k = 0; k < n; ++k) {
        if (k > 0 && vergleich(folge[k - 1], folge[k]) != 0)
            ++raenge.anzahl;
        raenge.rang[std::size_t(folge[k])] = raenge.anzahl;
    }
    if (n > 0)
        ++raenge.anzahl;
    return raenge;
}

// A column of digits only, all of one length, or empty (the month keys of
// the birthdays): the German order of such texts is that of their numbers,
// an empty text first, so the numbers serve as keys without folding the
// texts. False for any other column.
bool Jubilartabelle::ziffernwerte(int spalte, std::vector<qint64>& werte) const
{
    werte.clear();
    werte.reserve(std::size_t(m_zeilen.size()));
    qsizetype laenge = -1;
    for (const Zeile& z : std::as_const(m_zeilen)) {
        const QString& text = z[std::size_t(spalte - 1)];
        if (text.isEmpty()) {
            werte.push_back(-1);
            continue;
        }
        if ((laenge >= 0 && text.size() != laenge) || text.size() > 18)
            return false;
        laenge = text.size();
        qint64 zahl = 0;
        for (const QChar c : text) {
            if (c < u'0' || c > u'9')
                return false;
            zahl = zahl * 10 + (c.unicode() - u'0');
        }
        werte.push_back(zahl);
    }
    return true;
}
