#pragma once

class QTabWidget;
class QWidget;

// The page control's scroll, page-list and close buttons drawn flat.
void UstawPrzyciskiZakladek(QTabWidget *zakladki);

// Shows a window's content inside a page: the window becomes the page's only child and
// fills it.
void PrzeniesKontrolki(QWidget *okno, QWidget *strona);
