#pragma once

#include <QString>

#include <stdexcept>

namespace fb::report {

/** A report file that could not be written or read; the text names the file. */
class ReportFileError : public std::runtime_error
{
public:
    explicit ReportFileError(const QString& message)
        : std::runtime_error(message.toStdString())
    {}
};

} // namespace fb::report
