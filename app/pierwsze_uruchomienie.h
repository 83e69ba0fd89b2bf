#pragma once

class Srodowisko;

// On the program's first start on a computer, makes its default database with the demo
// catalogues and tells the administrator's password once. A failure is told and the start
// goes on: the connection then fails the way it does for any missing database.
void PrzygotujPierwszeUruchomienie(const Srodowisko &srodowisko);
