#pragma once

#include "estimates/engine/skoroszyt.h"
#include "estimates/engine/wierszekatalogu.h"

#include <QByteArray>
#include <array>

// Estimates built in memory from a synthetic catalogue: ten positions per group, ten groups
// per stage, priced materials and works, ten fixed costs.
DaneKatalogu KatalogSyntetyczny(int pozycji);
// The seven sheets read from their streams and derived, as opening an estimate does.
Skoroszyt Wczytaj(const std::array<QByteArray, LiczbaArkuszy> &strumienie);
std::array<QByteArray, LiczbaArkuszy> Zapisz(const Skoroszyt &s);
// Every group of sheet 5 gets a quantity, every fixed cost a quantity of 2, and the
// workbook is recalculated.
void WpiszObmiary(Skoroszyt &s);
// A stored estimate whose quantities are all entered.
std::array<QByteArray, LiczbaArkuszy> ZapisanyKosztorys(int pozycji);
