#pragma once

class QLineEdit;

// A password field, its characters shown as "•".
QLineEdit *PoleHasla();
