#pragma once

// One action of a window apart from what it does: declared once in a table beside the
// rules that enable it, and taken from there by the window's tool bar, menus and keys.
template <class RodzajAkcji>
struct OpisAkcjiOkna {
    RodzajAkcji akcja;
    const char *nazwa;        // the action's object name
    const char *tytul;        // caption, UTF-8
    const char *podpowiedz;   // hint, UTF-8; empty for none
    const char *skrot = "";   // a fixed portable key text; empty when none or when the window's state decides
    bool tylkoWidok = false;  // the key works only while the tree or grid has the focus
    bool przelacznik = false; // toggles
};
