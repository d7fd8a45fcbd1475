/*
 * Decides by character and structure checks alone whether a typed mail address is well-formed. The
 * trimmed text is cut at its single "@": the front goes to the name check, the rest to the domain
 * check, which hands each label on to the label check. No state is kept between calls.
 */
#include "core/Mailadresse.h"

#include <QList>

#include <algorithm>

namespace {

// Compares plain ASCII ranges because QChar::isLetter would also accept letters such as "ü".
bool istBuchstabe(QChar z)
{
    const char16_t c = z.unicode();
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

bool istZiffer(QChar z)
{
    return z.unicode() >= u'0' && z.unicode() <= u'9';
}

// The name before the "@": parts of letters, digits, "-" and "_" between
// single dots.
bool nameWohlgeformt(QStringView name)
{
    const auto erlaubt = [](QChar z) { return istBuchstabe(z) || istZiffer(z) || z == u'-' || z == u'_'; };
    // The split keeps empty parts, so "a..b" yields "a", "" and "b" and fails on the middle one;
    // an empty name yields one empty part and fails too.
    const QList<QStringView> teile = name.split(u'.');
    return std::all_of(teile.cbegin(), teile.cend(), [&](QStringView teil) {
        return !teil.isEmpty() && std::all_of(teil.cbegin(), teil.cend(), erlaubt);
    });
}

bool labelWohlgeformt(QStringView label)
{
    const auto erlaubt = [](QChar z) { return istBuchstabe(z) || istZiffer(z) || z == u'-'; };
    return !label.isEmpty() && label.front() != u'-' && label.back() != u'-'
        && std::all_of(label.cbegin(), label.cend(), erlaubt);
}

bool domainWohlgeformt(QStringView domain)
{
    const QList<QStringView> labels = domain.split(u'.');
    if (labels.size() < 2 || !std::all_of(labels.cbegin(), labels.cend(), labelWohlgeformt))
        return false;
    const QStringView endung = labels.back();
    // Stricter than the label check: "c1" is a valid label but no valid ending.
    return endung.size() >= 2 && std::all_of(endung.cbegin(), endung.cend(), istBuchstabe);
}

} // namespace

bool mailadresseWohlgeformt(QStringView getippt)
{
    const QStringView adresse = getippt.trimmed();
    const qsizetype at = adresse.indexOf(u'@');
    if (at < 0 || adresse.indexOf(u'@', at + 1) >= 0)
        return false;
    return nameWohlgeformt(adresse.first(at)) && domainWohlgeformt(adresse.sliced(at + 1));
}

QString mailadresseBereinigt(QStringView adresse)
{
    return adresse.trimmed().toString();
}
