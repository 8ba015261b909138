// Feeds saved report-pages files to their reader, as the preview opens one, and paints what
// it reads as the preview would.
//
// Properties: a file is read or refused with a report-file error that names it; what is read
// paints without fault, is saved again and reads back as the same pages.

#include "platform/report/PageModel.h"
#include "platform/report/PageModelFile.h"
#include "platform/report/PagePainter.h"
#include "platform/report/ReportFileError.h"
#include "support/FuzzCheck.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

using namespace fb::report;

const QTemporaryDir& folder()
{
    static const QTemporaryDir dir;
    return dir;
}

std::optional<PageModel> load(const QString& path)
{
    try {
        return loadPageModel(path);
    } catch (const ReportFileError& e) {
        FUZZ_CHECK(QString::fromUtf8(e.what()).contains(path), QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Never destroyed: the font caches it holds stay reachable, not leaks, at exit.
    new QGuiApplication(*argc, *argv);
    installReportFontSubstitutes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = folder().filePath(QStringLiteral("pages.json"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fb::fuzz::fail("the input can be written", path);
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const std::optional<PageModel> model = load(path);
    if (!model)
        return 0;

    // The preview paints a page scaled to its view; a small image clips the rest.
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (const Page& page : model->pages) {
        QPainter painter(&image);
        paintPage(painter, page, 0.3);
    }

    const QString again = folder().filePath(QStringLiteral("saved.json"));
    savePageModel(*model, again);
    const std::optional<PageModel> reread = load(again);
    FUZZ_CHECK(reread.has_value(), fb::fuzz::text(data, size));
    FUZZ_CHECK(*reread == *model, fb::fuzz::text(data, size));
    return 0;
}
