#pragma once

#include <QStringList>

namespace fb::admin {

/** The usage lines of the report export. */
extern const char* const ReportUsage;

/**
 * furrowbook-admin report FILE NAME --season TEXT --business TEXT --farm TEXT --field TEXT
 * --crop TEXT [--printed-at YYYY-MM-DDTHH:MM:SS] [--pdf OUT] [--csv OUT], plus the options a
 * report takes: the report laid out as the client's launcher does it, written as PDF and CSV,
 * both or neither. Exit codes: 0 written; 1 the launch refused (its message printed) or failed,
 * or a file could not be written, nothing written; 2 a wrong command line, an unknown report or a
 * text that names no record or more than one.
 */
int exportReport(const QStringList& args);

} // namespace fb::admin
