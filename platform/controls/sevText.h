#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QComboBox;
class QGridLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;

// The edit field of every window: a caption label above the field, the
// field, and an optional unit label after it. The field is a plain text
// field, a drop-down list to choose from, or a text field with a drop-down
// list of proposals. The list's chosen entry is a 0-based index, -1 for none.
class sevText : public QWidget
{
    Q_OBJECT

public:
    enum class Art { Textfeld, Auswahlliste, Kombifeld };
    // The input formats the windows give by number.
    enum class Format { Text = 0, Dezimal = 1, Datum = 2, Ganzzahl = 7 };
    // Sees the code of every typed character (8 backspace, 13 return) and
    // gives 0 to drop the key, another code to type that character instead.
    using Tastenfilter = std::function<int(int)>;

    explicit sevText(QWidget* parent = nullptr);
    explicit sevText(const QString& beschriftung, Art art = Art::Textfeld, QWidget* parent = nullptr);
    ~sevText() override;

    Art art() const { return m_art; }
    void setArt(Art art); // while the window is built: builds the field anew, empty
    QString beschriftung() const;
    void setBeschriftung(const QString& beschriftung); // empty: no caption
    QString einheit() const;
    void setEinheit(const QString& einheit);          // empty: no unit label

    // For a choose-only list the text is the chosen entry's; setting the
    // text of one of its entries chooses that entry (and raises `gewaehlt`),
    // any other text leaves no entry chosen. A field that is typed into
    // holds one line of one value: a TAB or a line break, pasted, typed or
    // set, is a blank there (Tab and Return typed as keys do their usual
    // work and type nothing).
    QString text() const;
    void setText(const QString& text);
    // A field whose value is itself a separator (a table's column
    // separator) keeps a TAB pasted or set there; a line break is still a
    // blank.
    bool tabulatorBehalten() const { return m_tabulatorBehalten; }
    void setTabulatorBehalten(bool an) { m_tabulatorBehalten = an; }

    int maxLaenge() const { return m_maxLaenge; }
    // 0: no limit. Counted in UTF-16 units; a character that does not fit
    // whole is left out, never cut in half.
    void setMaxLaenge(int zeichen);
    // A field whose text goes to a side file takes only what Windows-1252
    // can hold: typed or pasted text with other characters (emoji, "✓",
    // "Ω") is refused with a message that names them. Text the program
    // sets is taken as it is, and the user may go on editing it.
    bool nurWindows1252() const { return m_nurWindows1252; }
    void setNurWindows1252(bool an) { m_nurWindows1252 = an; }
    QString erlaubteZeichen() const { return m_erlaubteZeichen; }
    void setErlaubteZeichen(const QString& zeichen); // empty: all characters
    void setTastenfilter(Tastenfilter filter);
    Format format() const { return m_format; }
    void setFormat(Format format);
    // "dd.mm.yyyy" makes a date field of ten characters, never too narrow
    // to show a whole date; the window completes and checks the date itself.
    QString maske() const;
    void setMaske(const QString& maske);
    // How a date field completes what the user typed when he leaves it
    // ("15112020" to "15.11.2020"); the empty text leaves it as typed. Set
    // once by the program's start; without it a date stays as typed.
    using Datumsergaenzung = std::function<QString(const QString&)>;
    static void setDatumsergaenzung(Datumsergaenzung ergaenzung);
    // A whole-number field refuses a key that would take it above `hoechstens`.
    void setBereich(int mindestens, int hoechstens);
    bool rechtsbuendig() const { return m_rechtsbuendig; }
    void setRechtsbuendig(bool an);
    bool nurLesen() const { return m_nurLesen; }
    void setNurLesen(bool an);

    // The drop-down list (nothing happens without one).
    void eintragHinzufuegen(const QString& eintrag); // sorted lists place it in order
    // Many entries in one change of the list, which fills a list of
    // thousands in a fraction of the time one entry after another takes.
    // `geordnet`: the caller has them in German order, none of them before
    // an entry already there; a sorted list then takes them as they come.
    // Without it a sorted list places each as `eintragHinzufuegen` does and
    // any other list appends them.
    void eintraegeHinzufuegen(const QStringList& eintraege, bool geordnet = false);
    void eintragEntfernen(int index);                // removing the chosen entry leaves none chosen
    void eintraegeLeeren();
    int eintragsanzahl() const;
    QString eintrag(int index) const;
    int index() const;
    // Chooses an entry; raises `gewaehlt` as a user's choice does. An index
    // outside the list leaves no entry chosen. A text field with proposals
    // keeps its text when no entry is chosen.
    void setIndex(int index);
    // Rows of one height: the open list lays out only the rows it shows,
    // which a list of thousands of entries needs to open at once.
    void setGleichhoheZeilen(bool an);
    // A sorted list places every entry added later in German order.
    bool sortiert() const { return m_sortiert; }
    void setSortiert(bool an) { m_sortiert = an; }

    // A short list is as wide as its widest entry, and never narrower, also
    // when its entries are read after the window was built. (A long one, of
    // members say, is not measured: its open list shows them whole.)
    void setBreiteNachEintraegen();

    // A starting width; the field never shrinks below what its content needs.
    void setStartbreiteTwips(int twips);
    QSize sizeHint() const override;

    // Whether the user changed the text (typing, pasting, choosing an entry)
    // since the field got the focus; text the program sets is no change.
    // While `fokusVerloren` and `geaendertVerlassen` are raised it still
    // speaks of the visit that ends.
    bool textSeitFokusGeaendert() const;

    QLineEdit* eingabefeld() const { return m_feld; }  // none for a choose-only list
    QComboBox* auswahlfeld() const { return m_liste; } // none for a plain field

signals:
    void textGeaendert(const QString& text);
    void gewaehlt(int index);
    // The user enters and leaves the field. Opening its drop-down list or a
    // message box in front of the window neither leaves nor enters it.
    void fokusErhalten();
    void fokusVerloren();
    // Raised after `fokusVerloren` when the user changed the text during the
    // visit: the moment for completions, which must never run on browsing.
    void geaendertVerlassen();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void hideEvent(QHideEvent* ereignis) override;

private:
    void feldAufbauen();
    void feldVerbinden();
    void einstellungenAnwenden();
    void mindestbreiteAnpassen();
    bool tasteBehandeln(QObject* empfaenger, const QKeyEvent& taste);
    void ersatzTippen(QObject* empfaenger, int code);
    bool nurLesenSperrt(QObject* objekt, QEvent* ereignis) const;
    QWidget* fokusfeld() const;
    int tasteFiltern(int code) const;
    bool zeichenErlaubt(int code) const;
    bool bleibtImBereich(int code) const;
    void indexSetzen(int index);
    void indexNachTextAbgleichen();
    void listeAendern(bool ohneWahl, const std::function<void()>& aenderung);
    int sortierteStelle(const QString& eintrag) const;
    bool listeGeordnet() const;
    void vorDemAufklappen();
    void listenbreiteAnpassen();
    void fokusBetreten(Qt::FocusReason grund);
    void fokusVerlassen(Qt::FocusReason grund);
    void besuchBeenden();
    void programmtextUebernehmen();
    friend class Zeichenpruefer;
    void zeichenpruefungEinrichten();
    bool eingabeAnnehmen(const QString& text);
    void ablehnungVormerken(const QStringList& zeichen);
    void ablehnungMelden();
    void merktextSetzen(QLabel*& merktext, const QString& text, int zeile, int spalte, int spalten);

    Art m_art = Art::Textfeld;
    QGridLayout* m_anordnung;
    // Made when they first get a text: most fields have neither, and two
    // labels more cost a field as much again to build and to destroy.
    QLabel* m_beschriftung = nullptr;
    QLabel* m_einheit = nullptr;
    QLineEdit* m_feld = nullptr;
    QComboBox* m_liste = nullptr;
    Tastenfilter m_tastenfilter;
    QString m_erlaubteZeichen;
    Format m_format = Format::Text;
    int m_mindestens = 0;
    int m_hoechstens = 0;
    bool m_mitBereich = false;
    int m_maxLaenge = 0;
    bool m_rechtsbuendig = false;
    bool m_nurLesen = false;
    bool m_sortiert = false;
    bool m_gleichhoheZeilen = false;
    int m_geordneteAnzahl = 0;  // entries while the list is known to be ordered; -1 unknown
    QStringList m_ungemessen;   // entries whose width the open list has not yet taken
    int m_startbreiteTwips = 0;
    bool m_ersatzWirdGetippt = false;
    // The visit of the user in the field.
    bool m_imFeld = false;
    bool m_nutzerHatGeaendert = false;
    QString m_textBeiFokus;
    bool m_nurWindows1252 = false;
    bool m_tabulatorBehalten = false;
    bool m_programmSetztText = false;
    QStringList m_abgelehnt; // refused characters not yet reported
    QString m_textVorAenderung; // what the line edit held before the change it checks
};
