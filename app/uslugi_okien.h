#pragma once

// Installs the program's message dialog (QMessageBox, one fixed title) and the busy cursor
// (the application's override cursor). The program calls it once; tests keep their
// scripted dialogs instead.
void UstawUslugiOkien();

// While a modal dialog is open inside a busy operation, the pointer is an arrow over it.
class StrzalkaNadDialogiem {
public:
    StrzalkaNadDialogiem();
    ~StrzalkaNadDialogiem();
    StrzalkaNadDialogiem(const StrzalkaNadDialogiem &) = delete;
    StrzalkaNadDialogiem &operator=(const StrzalkaNadDialogiem &) = delete;

private:
    bool m_ustawiona;
};
