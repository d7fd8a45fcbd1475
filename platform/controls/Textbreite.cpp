#include "platform/controls/Textbreite.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QString>
#include <QWidget>

namespace {

// A font's request and the resolution it is measured at (0: the screen's
// default, as QFontMetrics(font) takes it).
struct Messung
{
    QFont schrift;
    int dpi = 0;
    QString text;

    bool operator==(const Messung& andere) const
    {
        return dpi == andere.dpi && text == andere.text && schrift == andere.schrift;
    }
};

size_t qHash(const Messung& m, size_t saat = 0)
{
    return qHashMulti(saat, m.schrift, m.dpi, m.text);
}

// Texts the program measures are its own titles and samples; a cache that
// grew past this (texts from data, say) starts again.
constexpr qsizetype hoechstens = 4096;

int gemessen(Messung messung, const QFontMetrics& masse)
{
    static QHash<Messung, int> breiten;
    if (const auto it = breiten.constFind(messung); it != breiten.cend())
        return *it;
    if (breiten.size() >= hoechstens)
        breiten.clear();
    const int breite = masse.horizontalAdvance(messung.text);
    breiten.insert(std::move(messung), breite);
    return breite;
}

} // namespace

int textbreite(const QWidget& widget, const QString& text)
{
    return gemessen({widget.font(), widget.logicalDpiY(), text}, widget.fontMetrics());
}

int textbreite(const QFont& schrift, const QString& text)
{
    return gemessen({schrift, 0, text}, QFontMetrics(schrift));
}
