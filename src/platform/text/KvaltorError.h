#pragma once

#include <QString>
#include <stdexcept>

// An error that carries the message the user is shown. Code that can fail throws one of these;
// the handler entry points turn it into the error box.
class KvaltorError : public std::runtime_error {
public:
    explicit KvaltorError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const noexcept { return m_message; }

private:
    QString m_message;
};
