#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

// The text of a printed PDF, read back with pdftotext (poppler-utils), one
// entry per page. Empty when the file cannot be read.
QStringList pdfseiten(const QString& pdfdatei);

// Every word of a printed PDF with its place on the page, in points
// (1/72 inch, 20 twips) from the paper's top left corner.
struct Pdfwort
{
    int seite = 0; // from 1
    QString text;
    double links = 0;
    double oben = 0;
    double rechts = 0;
    double unten = 0;
};
struct Pdfseitengroesse
{
    double breite = 0;
    double hoehe = 0;
};
std::vector<Pdfwort> pdfwoerter(const QString& pdfdatei, std::vector<Pdfseitengroesse>* seiten = nullptr);
// The first word that reads `text`; a word with seite 0 when there is none.
Pdfwort pdfwort(const std::vector<Pdfwort>& woerter, const QString& text);

// Page `seite` (from 1) of a printed PDF drawn as a grey image by pdftoppm
// (poppler-utils) at `dpi`: a point of the page lies at pixel
// point * dpi / 72. A null image when the page cannot be drawn.
QImage pdfseitenbild(const QString& pdfdatei, int seite = 1, int dpi = 150);
