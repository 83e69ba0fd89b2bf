#pragma once

#include "db/kopia_bazy.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

struct OpcjeProgramu;
struct ParametryPolaczenia;

// The backup window's rules, without widgets.

// The services reach the database of the options as the account's user.
ParametryUslugi UslugiKopii(const OpcjeProgramu &opcje, const ParametryPolaczenia &konto);

// Title + "_Kopia_" + the local time as "YYYY-MM-DD_HHNN" + ".FBK".
QString DomyslnaNazwaKopii(const QString &tytul, const QDateTime &czas);

// The three labelled lines that open the log of a backup or a restore.
QStringList NaglowekKopii(const QString &serwer, const QString &baza, const QString &plik);
