#pragma once

#include "estimates/engine/skoroszyt.h"

// A small hand-made estimate, opened and with its quantities typed in (margin 5, VAT 23):
//
//   Etap 1, Grupa 10, OBMIAR 10:  Cement (Hurtownia Łęg)   12,50 × 2,00   [material]
//                                 Murowanie (Ekipa Nowak)  30,00 × 0,50   [work]
//   Etap 1, Grupa 11, OBMIAR 8:   Cement (Hurtownia Łęg)   12,50 × 1,50
//                                 Bloczek (Alfa Hurt)       4,00 × 0,25
//                                 Cement (Beta)            13,00 × 1,00
//   Etap 2, Grupa 20, no OBMIAR:  Piasek (Hurtownia Łęg)    0,25 × 0,50
//
// Group rates 40,00 and 32,75; costs 400,00 and 262,00; no fixed costs.
Skoroszyt MalyKosztorys();
