#pragma once

class QDialogButtonBox;
class QPushButton;

// The "OK" (default) and "Anuluj" buttons of the program's dialogs, named btnOK and
// btnAnuluj for the tests; the caller connects them.
struct PrzyciskiDialogu {
    QDialogButtonBox *pudelko;
    QPushButton *ok;
    QPushButton *anuluj;
};
PrzyciskiDialogu UtworzPrzyciskiOkAnuluj();
