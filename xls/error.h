#pragma once

#include <QString>
#include <stdexcept>

namespace xls {

// Whatever the writer refuses (a bad sheet name, a formula it cannot compile, a cell outside
// the sheet) or fails to do (write the file). The message is Polish: it reaches the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace xls
