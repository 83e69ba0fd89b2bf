#pragma once

#include <QString>
#include <QStringList>

// A FILE row keeps a path relative to its root folder ("RootDir" parameter line); the
// open dialog starts at the file the row names, with the row's "Filter".
struct StartWyboruPliku {
    QString katalog;
    QString plik;
    QString filtr; // in the form QFileDialog takes
};

StartWyboruPliku StartWyboru(const QStringList &parametry, const QString &wartosc);
// The chosen file relative to the root folder.
QString SciezkaWzgledna(const QString &katalogGlowny, const QString &wybrany);
// "Opis|*.a;*.b|Opis2|*.c" (description and pattern pairs) as "Opis (*.a *.b);;Opis2 (*.c)".
QString FiltrDialogu(const QString &filtr);
