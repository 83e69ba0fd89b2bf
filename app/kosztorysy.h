#pragma once

class TForm_Trambel;

// Installs on the main window how an estimate's workbook is made for its page, with what
// it works with: the connection, the session, the shared parameters, and the windows it
// asks for the header dialog, the merged-cost picker and the list's row.
void UstawKosztorysy(TForm_Trambel &okno);
