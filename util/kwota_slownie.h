#pragma once

#include "kwota.h"

#include <QString>

// An amount in Polish words as an offer writes it under its total: the złoty in words
// with the grammatical form that follows the number, the grosze as a fraction
// ("dwieście trzydzieści cztery złote 56/100"). The amount is first rounded to the grosz
// the way KwotaNaTekst rounds it, so the words agree with the figure printed above them.
// An amount out of range gives TekstPozaZakresem.
QString KwotaSlownie(Kwota kwota);

// A whole number in Polish words ("zero", "tysiąc dwieście", "jeden milion").
QString LiczbaSlownie(std::int64_t liczba);

// The form of a noun after a number: 1 → pojedyncza, 2–4 except 12–14 (also after 22,
// 103, …) → mnoga, everything else → dopelniacz ("1 złoty", "3 złote", "5 złotych").
const QString &FormaPoLiczbie(std::int64_t liczba, const QString &pojedyncza, const QString &mnoga, const QString &dopelniacz);
