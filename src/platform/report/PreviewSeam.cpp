/*
 * Keeps two process-wide pointers, which it does not own: an installed seam, which takes
 * precedence, and a fallback. current() picks between them and throws std::logic_error when
 * neither is set.
 */
#include "platform/report/PreviewSeam.h"

#include <stdexcept>

namespace fb::report {

namespace {

PreviewSeam* installedSeam = nullptr;
PreviewSeam* fallback = nullptr;

} // namespace

PreviewSeam& PreviewSeam::current()
{
    if (installedSeam)
        return *installedSeam;
    if (fallback)
        return *fallback;
    throw std::logic_error("no report preview is installed");
}

void PreviewSeam::install(PreviewSeam* seam)
{
    installedSeam = seam;
}

PreviewSeam* PreviewSeam::installed()
{
    return installedSeam;
}

void PreviewSeam::setFallback(PreviewSeam* seam)
{
    fallback = seam;
}

} // namespace fb::report
