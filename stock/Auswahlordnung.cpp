#include "stock/Auswahlordnung.h"

#include "platform/Deutschfolge.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace Auswahlordnung {

namespace {

struct Folge
{
    std::vector<QString> schluessel; // each text's key, by the text's place
    std::vector<qsizetype> stellen;  // the texts' places in order
};

Folge ordnen(const QStringList& texte)
{
    Folge f;
    f.schluessel.reserve(std::size_t(texte.size()));
    for (const QString& t : texte)
        f.schluessel.push_back(Deutschfolge::schluessel(t));
    f.stellen.resize(std::size_t(texte.size()));
    std::iota(f.stellen.begin(), f.stellen.end(), qsizetype(0));
    std::stable_sort(f.stellen.begin(), f.stellen.end(), [&f](qsizetype a, qsizetype b) {
        return f.schluessel[std::size_t(a)] < f.schluessel[std::size_t(b)];
    });
    return f;
}

} // namespace

QStringList geordnet(const QStringList& texte)
{
    QStringList ergebnis;
    ergebnis.reserve(texte.size());
    for (const qsizetype i : ordnen(texte).stellen)
        ergebnis.append(texte[i]);
    return ergebnis;
}

QStringList einmalGeordnet(const QStringList& texte)
{
    const Folge f = ordnen(texte);
    QStringList ergebnis;
    // Texts of one key stand together; a text is new when none of its run
    // is the same text.
    qsizetype laufanfang = 0;
    const QString* laufschluessel = nullptr;
    for (const qsizetype i : f.stellen) {
        const QString& schluessel = f.schluessel[std::size_t(i)];
        if (!laufschluessel || schluessel != *laufschluessel) {
            laufanfang = ergebnis.size();
            laufschluessel = &schluessel;
        } else if (std::find(ergebnis.cbegin() + laufanfang, ergebnis.cend(), texte[i]) != ergebnis.cend()) {
            continue;
        }
        ergebnis.append(texte[i]);
    }
    return ergebnis;
}

} // namespace Auswahlordnung
