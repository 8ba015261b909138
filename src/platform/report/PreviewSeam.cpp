#include "platform/report/PreviewSeam.h"

#include "platform/report/PreviewWindow.h"

namespace fb::report {

namespace {

PreviewSeam* installed = nullptr;

} // namespace

PreviewSeam& PreviewSeam::current()
{
    if (installed)
        return *installed;
    static WindowPreview fallback;
    return fallback;
}

void PreviewSeam::install(PreviewSeam* seam)
{
    installed = seam;
}

} // namespace fb::report
