#pragma once

#include "baza.h"

#include <QString>
#include <QStringList>

// The statements of an SQL script, split at the semicolons that stand outside strings,
// quoted names and comments; comments and empty statements are dropped.
QStringList InstrukcjeSkryptu(const QString &skrypt);

// The program's schema (db/schema.sql, built into the program).
QString SkryptSchematu();

// Creates a new local database file with the schema; leaves `baza` connected to it.
// Throws BladBazy.
void UtworzBazeZeSchematem(Baza &baza, const ParametryPolaczenia &parametry);
