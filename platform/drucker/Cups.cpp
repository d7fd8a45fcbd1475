#include "platform/drucker/Cups.h"

#include <QFile>
#include <QLibrary>

#include <vector>

#include <sys/socket.h>

namespace {

// The layout of CUPS's cups_option_t and cups_dest_t.
struct Option
{
    char* name;
    char* wert;
};

struct Ziel
{
    char* name;
    char* instanz;
    int standard;
    int optionen;
    Option* option;
};

// The few calls of the library the program makes, each null where the
// library or the call is missing.
class Bibliothek
{
public:
    using Zielholen = Ziel* (*)(void* verbindung, const char* name, const char* instanz);
    using Optionholen = const char* (*)(const char* name, int anzahl, Option* optionen);
    using Zielefreigeben = void (*)(int anzahl, Ziel* ziele);
    using Dateidrucken = int (*)(const char* drucker, const char* datei, const char* titel, int anzahl,
                                 Option* optionen);
    using Fehlertext = const char* (*)();
    using Servername = const char* (*)();
    using Portnummer = int (*)();
    using Verschluesselung = int (*)();
    using Verbinden = void* (*)(const char* server, int port, void* adressen, int familie, int verschluesselung,
                                int blockierend, int wartezeitMs, int* abbruch);
    using Trennen = void (*)(void* verbindung);

private:
    // Declared first: the calls below are looked up in it as it is made.
    QLibrary m_cups{QStringLiteral("cups"), 2};

    template <typename Funktion>
    Funktion aufloesen(const char* name)
    {
        return reinterpret_cast<Funktion>(m_cups.resolve(name));
    }

public:
    Zielholen zielholen = aufloesen<Zielholen>("cupsGetNamedDest");
    Optionholen optionholen = aufloesen<Optionholen>("cupsGetOption");
    Zielefreigeben zielefreigeben = aufloesen<Zielefreigeben>("cupsFreeDests");
    Dateidrucken dateidrucken = aufloesen<Dateidrucken>("cupsPrintFile");
    Fehlertext fehlertext = aufloesen<Fehlertext>("cupsLastErrorString");
    Servername servername = aufloesen<Servername>("cupsServer");
    Portnummer portnummer = aufloesen<Portnummer>("ippPort");
    Verschluesselung verschluesselung = aufloesen<Verschluesselung>("cupsEncryption");
    Verbinden verbinden = aufloesen<Verbinden>("httpConnect2");
    Trennen trennen = aufloesen<Trennen>("httpClose");
};

Bibliothek& cups()
{
    static Bibliothek bibliothek;
    return bibliothek;
}

// A service that takes no connection within this time counts as one that
// does not answer.
constexpr int verbindungswartezeitMs = 5000;

} // namespace

namespace Cups {

bool antwortet()
{
    const Bibliothek& b = cups();
    if (!b.servername || !b.portnummer || !b.verschluesselung || !b.verbinden || !b.trennen)
        return false;
    void* verbindung = b.verbinden(b.servername(), b.portnummer(), nullptr, AF_UNSPEC, b.verschluesselung(), 1,
                                   verbindungswartezeitMs, nullptr);
    if (!verbindung)
        return false;
    b.trennen(verbindung);
    return true;
}

bool nimmtan(const QString& name)
{
    const Bibliothek& b = cups();
    if (!b.zielholen || !b.optionholen || !b.zielefreigeben)
        return true;
    const QByteArray drucker = name.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const QByteArray instanz = name.section(QLatin1Char('/'), 1).toLocal8Bit();
    Ziel* ziel = b.zielholen(nullptr, drucker.constData(), instanz.isEmpty() ? nullptr : instanz.constData());
    if (!ziel)
        return true;
    const char* annahme = b.optionholen("printer-is-accepting-jobs", ziel->optionen, ziel->option);
    const bool nimmt = !annahme || qstrcmp(annahme, "false") != 0;
    b.zielefreigeben(1, ziel);
    return nimmt;
}

Druckuebergabe drucken(const Druckauftrag& auftrag)
{
    const Bibliothek& b = cups();
    if (!b.dateidrucken || !b.fehlertext)
        return {0, Druckerabweisung::keinDienst, {}};
    // The library takes the options by non-const pointer and changes none.
    std::vector<Option> optionen;
    for (const auto& [name, wert] : auftrag.optionen)
        optionen.push_back({const_cast<char*>(name.constData()), const_cast<char*>(wert.constData())});
    // A job goes to the printer; an instance only names a set of options,
    // which the job carries (so Qt hands its jobs over, too).
    const QByteArray drucker = auftrag.drucker.section(QLatin1Char('/'), 0, 0).toLocal8Bit();
    const int nummer = b.dateidrucken(drucker.constData(), QFile::encodeName(auftrag.datei).constData(),
                                      auftrag.titel.toUtf8().constData(), int(optionen.size()), optionen.data());
    if (nummer > 0)
        return {nummer, Druckerabweisung::keine, {}};
    const QString grund = QString::fromUtf8(b.fehlertext()).trimmed();
    return {0, antwortet() ? Druckerabweisung::verweigert : Druckerabweisung::keinDienst, grund};
}

} // namespace Cups
