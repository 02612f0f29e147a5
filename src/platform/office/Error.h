#pragma once

#include <QString>

#include <stdexcept>

namespace gv::office {

// A failed office operation. The text is Russian and meant for the user and the log.
class Error : public std::runtime_error
{
public:
    enum class Kind {
        NotInstalled,      // no office suite to start
        NotStarted,        // it would not start or answer at start
        Lost,              // it died or stopped answering; the next call starts it again
        FileMissing,       // the file to open is not there
        PasswordProtected, // the file asks for a password
        Damaged,           // the file could not be read
        WrongKind,         // the file is not a spreadsheet (or not a text document)
        Save,              // the file could not be written
        Call,              // the suite refused an operation
    };
    Error(Kind kind, const QString& message);
    Kind kind() const { return kind_; }
    QString message() const { return QString::fromUtf8(what()); }

private:
    Kind kind_;
};

} // namespace gv::office
