#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// An ordered code -> text dictionary (estimate statuses, role letters).
using Slownik = std::vector<std::pair<QString, QString>>;

const Slownik &SlownikStatusow();
const Slownik &SlownikRol();

QString StatusNaTekst(const QString &kod);
QStringList ListaStatusow();
QString RoleNaTekst(const QString &kody);
// The texts of the entries whose code occurs in `kody`, in dictionary order, joined by ", ".
QString KodyNaTekst(const Slownik &slownik, const QString &kody);
// The code of the last entry with this text; the text itself when none has it.
QString TekstNaKod(const Slownik &slownik, const QString &tekst);
QString TypMRNaTekst(const QString &kod);
