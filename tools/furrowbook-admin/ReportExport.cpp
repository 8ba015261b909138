/*
 * Exports one named report of an embedded file to PDF, CSV or both, without a window. exportReport
 * reads the words after FILE and NAME as option-value pairs and checks them against the level
 * options, pdf, csv, printed-at and the report's own options. It may fix the clock, opens the data
 * module, and resolves the selection texts into a launch context. It then launches the report
 * through ReportBook while a CapturingPreview collects the pages, and writes the outputs all or
 * none. Usage errors give 2; a missing file or a refused launch gives 1.
 */
#include "ReportExport.h"

#include "data/EmbeddedConnection.h"
#include "data/MainDataModule.h"
#include "platform/report/CapturingPreview.h"
#include "platform/report/CsvWriter.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportFileError.h"
#include "platform/rtl/Clock.h"
#include "reporting/ContextResolver.h"
#include "reporting/ReportBook.h"
#include "reporting/ReportLauncher.h"
#include "reporting/ReportRegistry.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>

#include <array>
#include <iostream>
#include <memory>
#include <vector>

namespace fb::admin {

// The continuation lines of the usage, printed after "usage:" with their indentation kept.
const char* const ReportUsage =
    "       furrowbook-admin report FILE NAME [--season TEXT] [--business TEXT] [--farm TEXT]\n"
    "                        [--field TEXT] [--crop TEXT] [--printed-at YYYY-MM-DDTHH:MM:SS]\n"
    "                        [--pdf OUT] [--csv OUT] [--OPTION TEXT ...]\n";

namespace {

constexpr int ExitRefused = 1;
constexpr int ExitUsage = 2;

// The order matters: index i here fills texts[i] for resolveLaunchContext.
const std::array<QString, 5> LevelOptions{QStringLiteral("season"), QStringLiteral("business"),
                                          QStringLiteral("farm"), QStringLiteral("field"),
                                          QStringLiteral("crop")};

int complain(const QString& message, int code)
{
    std::cerr << "furrowbook-admin: " << message.toStdString() << '\n';
    return code;
}

struct Output
{
    QString path;
    QByteArray bytes;
};

/**
 * Writes every output or none: each goes to a temporary file beside its own first, and they
 * take their names only when all are written. ReportFileError naming the file that failed.
 */
void writeAllOrNone(const std::vector<Output>& outputs)
{
    // Every file is written before any is committed; if a write fails, the throw destroys the
    // uncommitted QSaveFiles, which discard their contents, so no target changes.
    std::vector<std::unique_ptr<QSaveFile>> files;
    for (const Output& output : outputs) {
        auto file = std::make_unique<QSaveFile>(output.path);
        if (!file->open(QIODevice::WriteOnly) || file->write(output.bytes) != output.bytes.size())
            throw report::ReportFileError(
                QStringLiteral("Could not write %1: %2").arg(output.path, file->errorString()));
        files.push_back(std::move(file));
    }
    // If a later commit fails, the outputs already committed are removed; with pdf then csv, a
    // failed csv commit deletes the new PDF.
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i]->commit())
            continue;
        const QString reason = files[i]->errorString();
        for (std::size_t done = 0; done < i; ++done)
            QFile::remove(outputs[done].path);
        throw report::ReportFileError(
            QStringLiteral("Could not write %1: %2").arg(outputs[i].path, reason));
    }
}

} // namespace

int exportReport(const QStringList& args)
{
    // report FILE NAME, then --option value pairs.
    if (args.size() < 3 || args.size() % 2 == 0)
        return complain(QStringLiteral("usage:\n") + QLatin1String(ReportUsage), ExitUsage);
    const QString file = args[1];
    const QString name = args[2];
    const reporting::ReportDefinition* report = reporting::findReport(name);
    if (!report)
        return complain(QStringLiteral("no report \"%1\"; known: %2")
                            .arg(name, reporting::reportNames().join(u", ")),
                        ExitUsage);

    QStringList known(LevelOptions.begin(), LevelOptions.end());
    known << QStringLiteral("pdf") << QStringLiteral("csv") << QStringLiteral("printed-at")
          << report->options;
    QMap<QString, QString> options;
    for (qsizetype i = 3; i + 1 < args.size(); i += 2) {
        // A word without -- becomes the empty option, which is never in known, so it is refused.
        const QString option = args[i].startsWith(QLatin1String("--")) ? args[i].mid(2) : QString();
        if (!known.contains(option))
            return complain(QStringLiteral("%1 takes no option \"%2\"; it takes --%3")
                                .arg(name, args[i], known.join(QStringLiteral(", --"))),
                            ExitUsage);
        // A repeated option keeps its last value, since insert replaces.
        options.insert(option, args[i + 1]);
    }
    const QString pdf = options.value(QStringLiteral("pdf"));
    const QString csv = options.value(QStringLiteral("csv"));
    if (pdf.isEmpty() && csv.isEmpty())
        return complain(QStringLiteral("say where the report goes: --pdf OUT, --csv OUT or both"),
                        ExitUsage);
    // Compared as absolute paths so one file cannot receive both outputs.
    if (!pdf.isEmpty() && QFileInfo(pdf).absoluteFilePath() == QFileInfo(csv).absoluteFilePath())
        return complain(QStringLiteral("--pdf and --csv name the same file"), ExitUsage);
    if (options.contains(QStringLiteral("printed-at"))) {
        const QDateTime at =
            QDateTime::fromString(options.value(QStringLiteral("printed-at")), Qt::ISODate);
        if (!at.isValid())
            return complain(QStringLiteral("--printed-at takes YYYY-MM-DDTHH:MM:SS"), ExitUsage);
        // The clock is set to return the parsed moment, so the export can use a fixed printed time
        // instead of the current one.
        Clock::setNow([at] { return at; });
    }
    // Checked after the options, so usage errors are reported before a missing file.
    if (!QFileInfo::exists(file))
        return complain(QStringLiteral("%1 does not exist").arg(file), ExitRefused);

    data::TMainDataModule dm;
    data::openEmbeddedForAdministration(*dm.FurrowbookConnection, file);
    // A level that was not given stays an empty text.
    std::array<QString, 5> texts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        texts[i] = options.value(LevelOptions[i]);
    reporting::LaunchContext context;
    try {
        context = reporting::resolveLaunchContext(dm, texts);
    } catch (const reporting::UnknownChoice& unknown) {
        return complain(unknown.message(), ExitUsage);
    }
    for (const QString& option : report->options)
        context.setOption(option, options.value(option));

    reporting::ReportBook book;
    // The capture exists before the launch, and its last pages are read after it.
    report::CapturingPreview capture;
    const reporting::LaunchResult result = book.launch(name, dm, context);
    if (!result.shown)
        return complain(result.message, ExitRefused);
    const report::PageModel pages = capture.last();
    std::vector<Output> outputs;
    if (!pdf.isEmpty())
        outputs.push_back({pdf, report::pdfDocument(pages)});
    if (!csv.isEmpty())
        outputs.push_back({csv, report::csvText(pages.rows)});
    // A ReportFileError from writing is not caught here and propagates to the caller.
    writeAllOrNone(outputs);
    return 0;
}

} // namespace fb::admin
